// SPDX-License-Identifier: MIT
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

// Private to Quor; exported from the engine library for the widgets library.
#include "quor/export.h"

namespace quor {

// printf-style formatting into a std::string (g++ 12 has no std::format).
QUOR_EXPORT std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
QUOR_EXPORT std::string FormatV(const char* fmt, va_list args);

// ASCII case folding: only a-z and A-Z are mapped, every other byte stays.
QUOR_EXPORT char AsciiUpper(char c);
QUOR_EXPORT char AsciiLower(char c);
QUOR_EXPORT std::string AsciiUpperCase(std::string_view s);
QUOR_EXPORT std::string AsciiLowerCase(std::string_view s);
QUOR_EXPORT bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace quor
