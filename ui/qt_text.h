// SPDX-License-Identifier: MIT
#pragma once

// Text crosses between the library (UTF-8) and Qt (UTF-16) only here, so every control
// converts at the same place and in the same way. A stray byte (text an older caller wrote
// in code page 1250) shows as its code page 1250 character.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "rtl/text_chars.h"

namespace quor {

inline QString ToQString(std::string_view text) {
  const std::string utf8 = NormalizedUtf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string FromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace quor
