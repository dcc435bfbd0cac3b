// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Private to Quor; exported from the engine library for the widgets library.
#include "quor/export.h"

namespace quor {

// Conversions between UTF-8 and code page 1250, for data written in that code page (old
// history stores, texts of the locale tables). Characters that code page 1250 cannot hold
// become '?'; malformed UTF-8 bytes become U+FFFD and then '?'.
QUOR_EXPORT std::string Utf8ToCp1250(std::string_view utf8);
QUOR_EXPORT std::string Cp1250ToUtf8(std::string_view cp1250);

// Unicode code point of one code page 1250 byte (undefined bytes map to U+FFFD).
QUOR_EXPORT char32_t Cp1250ToCodePoint(unsigned char byte);

}  // namespace quor
