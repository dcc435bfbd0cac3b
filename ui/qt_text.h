#pragma once

// Text crosses between the library (code page 1250 byte strings) and Qt (UTF-16) only
// here, so every control converts at the same place and in the same way.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "rtl/codepage.h"

namespace quor {

inline QString ToQString(std::string_view cp1250) {
  const std::string utf8 = Cp1250ToUtf8(cp1250);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string FromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Utf8ToCp1250(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace quor
