// SPDX-License-Identifier: MIT
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// The translations are a resource compiled into the library; registering it by name also
// makes a static link keep it.
static void RegisterTranslationResource() { Q_INIT_RESOURCE(quor_translations); }

namespace quor {

namespace {

// The installed translators, replaced together when the language changes.
QTranslator& LibraryTranslator() {
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

// The library's messages (quor_messages_LANG): lupdate does not collect them, as the
// library keeps them as constants of its own, so they are kept in files of their own.
QTranslator& MessagesTranslator() {
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

QTranslator& QtTranslator() {
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

}  // namespace

bool InstallTranslations(const QLocale& locale) {
  static const bool registered = (RegisterTranslationResource(), true);
  (void)registered;
  QCoreApplication::removeTranslator(&LibraryTranslator());
  QCoreApplication::removeTranslator(&QtTranslator());
  QCoreApplication::removeTranslator(&MessagesTranslator());
  if (locale.language() == QLocale::English || locale.language() == QLocale::C) return true;
  // Qt's own texts (the buttons of message boxes), when the system has them.
  if (QtTranslator().load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&QtTranslator());
  if (!LibraryTranslator().load(locale, QStringLiteral("quor"), QStringLiteral("_"),
                                QStringLiteral(":/i18n")))
    return false;
  QCoreApplication::installTranslator(&LibraryTranslator());
  if (MessagesTranslator().load(locale, QStringLiteral("quor_messages"), QStringLiteral("_"),
                                QStringLiteral(":/i18n")))
    QCoreApplication::installTranslator(&MessagesTranslator());
  return true;
}

}  // namespace quor
