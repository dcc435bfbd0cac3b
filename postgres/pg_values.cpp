// SPDX-License-Identifier: MIT
#include "postgres/pg_values.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "db/iso_dates.h"
#include "rtl/text_chars.h"

namespace quor {
namespace {

// Converts between PostgreSQL's text form of values and the record store's variants. A column's
// type name and modifier choose a field type and size, and the field type then selects how a text
// from the server is parsed; numbers and dates that do not parse become null. Values going the
// other way become parameter text. The functions keep no state between calls.
struct PgType {
  const char* name;
  TFieldType type;
};

// int8 shares the 32-bit integer field, so ReadPgValue has to widen its larger values to reals. A
// type not listed here is read as text.
constexpr PgType kPgTypes[] = {
    {"int2", TFieldType::ftSmallint},   {"int4", TFieldType::ftInteger},
    {"int8", TFieldType::ftInteger},    {"float4", TFieldType::ftFloat},
    {"float8", TFieldType::ftFloat},    {"numeric", TFieldType::ftFloat},
    {"bool", TFieldType::ftBoolean},    {"date", TFieldType::ftDate},
    {"time", TFieldType::ftTime},       {"timestamp", TFieldType::ftDateTime},
    {"bytea", TFieldType::ftBlob},
};

// 2^53: every integer below it is a real exactly; from it on a real stands for more than
// one integer (2^53 + 1 reads as 2^53).
constexpr double kFirstInexactInteger = 9007199254740992.0;

// Text columns without a stated length: a text field of this size, as SQLite's TEXT.
constexpr int kTextFieldSize = 255;
constexpr int kLongestTextField = 8192;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

TFieldType FieldTypeOfPgColumn(std::string_view typeName, int typmod, int& size) {
  size = 0;
  for (const PgType& t : kPgTypes)
    if (typeName == t.name) return t.type;
  // Texts and every other type, in its text form. varchar(n) and char(n) carry n + 4.
  size = (typeName == "varchar" || typeName == "bpchar") && typmod > 4 ? typmod - 4
                                                                         : kTextFieldSize;
  // varchar(8192) has typmod 8196 and stays a string field; varchar(8193) becomes a memo, with
  // size still 8193.
  return size <= kLongestTextField ? TFieldType::ftString : TFieldType::ftMemo;
}

Variant ReadPgValue(std::string_view text, std::string_view typeName, TFieldType type) {
  const std::string s(text);
  // The connection's encoding is UTF-8: a text is read as it comes.
  const Variant stored = Variant::FromText(text);
  switch (type) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: {
      errno = 0;
      char* end = nullptr;
      const long long n = std::strtoll(s.c_str(), &end, 10);
      if (s.empty() || errno || *end) return stored;
      if (n < INT32_MIN || n > INT32_MAX) return Variant::FromReal(static_cast<double>(n));
      if (type == TFieldType::ftSmallint && n >= INT16_MIN && n <= INT16_MAX)
        return Variant::FromSmallInt(static_cast<int16_t>(n));
      return Variant::FromInteger(static_cast<int32_t>(n));
    }
    case TFieldType::ftFloat: {
      errno = 0;
      char* end = nullptr;
      const double x = std::strtod(s.c_str(), &end);
      if (s.empty() || *end) return stored;
      // A numeric beyond a real's range, or an integer part from 2^53 on that a real holds
      // only approximately, keeps its digits as text. float4 and float8 are reals already.
      if (typeName == "numeric" &&
          (errno == ERANGE || (std::isfinite(x) && std::fabs(x) >= kFirstInexactInteger)))
        return stored;
      return Variant::FromReal(x);
    }
    case TFieldType::ftBoolean:
      return s == "t" ? Variant::FromLogical(true)
             : s == "f" ? Variant::FromLogical(false)
                        : stored;
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime: {
      // 'infinity' and dates before Christ have no day count.
      TDateTime value = 0;
      return ParseIsoDateTime(s, value) ? Variant::FromDate(value) : stored;
    }
    case TFieldType::ftBlob: {
      // The hex form: \x and two digits a byte.
      if (s.size() < 2 || s[0] != '\\' || s[1] != 'x' || s.size() % 2 != 0) return stored;
      std::string bytes;
      for (size_t i = 2; i + 1 < s.size(); i += 2) {
        const int high = HexDigit(s[i]), low = HexDigit(s[i + 1]);
        if (high < 0 || low < 0) return stored;
        bytes += static_cast<char>(high * 16 + low);
      }
      return Variant::FromText(bytes);
    }
    default:
      return stored;
  }
}

std::string PgParameterText(const Variant& value) {
  switch (value.Type()) {
    case VarType::Real: {
      char buffer[32];
      // Seventeen significant digits bring a double back unchanged: 0.1 is sent as
      // 0.10000000000000001.
      std::snprintf(buffer, sizeof buffer, "%.17g", value.RawReal());
      return buffer;
    }
    case VarType::Text:
      return NormalizedUtf8(value.RawText());
    default:
      return NormalizedUtf8(value.AsText());
  }
}

}  // namespace quor
