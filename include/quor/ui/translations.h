// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// The languages of the widgets. Their texts are English in the source; the Slovak and
/// Czech translations are compiled into the widgets library (Quor::Widgets), so an
/// installed application needs no translation files of its own. An application calls
/// quor::InstallTranslations once, after it made its QApplication and before it makes its
/// windows:
///
///     QApplication app(argc, argv);
///     quor::InstallTranslations(QLocale::system());

#include <QLocale>

#include <quor/export.h>

namespace quor {

/// Installs the library's translation for the locale's language (and Qt's own, when the
/// system has it) into the application. English needs none; false when the library has no
/// translation for the language. A later call replaces the translation installed before.
QUOR_EXPORT bool InstallTranslations(const QLocale& locale);

}  // namespace quor
