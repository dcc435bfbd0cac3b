// SPDX-License-Identifier: MIT
#include "pickers/catalogue_texts.h"

#include <QCoreApplication>

#include "ui/qt_text.h"

namespace quor {

// Converts a catalogue text to Unicode and looks it up by its UTF-8 form; a text without a
// translation comes back in English.
QString TranslatedCatalogueText(const std::string& english) {
  const QString source = ToQString(english);
  const QByteArray key = source.toUtf8();
  const QString translated = QCoreApplication::translate(kCatalogueContext, key.constData());
  return translated;
}

}  // namespace quor
