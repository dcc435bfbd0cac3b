#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace quor {

// printf-style formatting into a std::string (g++ 12 has no std::format).
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, va_list args);

// ASCII case folding: only a-z and A-Z are mapped, every other byte stays.
char AsciiUpper(char c);
char AsciiLower(char c);
std::string AsciiUpperCase(std::string_view s);
std::string AsciiLowerCase(std::string_view s);
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace quor
