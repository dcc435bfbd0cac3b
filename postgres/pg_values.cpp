// SPDX-License-Identifier: MIT
#include "postgres/pg_values.h"

#include <cerrno>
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
  // strtoll and strtod need a terminating zero, which a string_view does not promise.
  const std::string s(text);
  switch (type) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: {
      // strtoll sets errno on overflow but does not clear it, so an old error would turn a good
      // number into null.
      errno = 0;
      char* end = nullptr;
      const long long n = std::strtoll(s.c_str(), &end, 10);
      if (errno || *end) return Variant::Null();
      // An int8 of 3000000000 becomes the real 3000000000.0; beyond 2^53 a double may round the
      // integer.
      if (n < INT32_MIN || n > INT32_MAX) return Variant::FromReal(static_cast<double>(n));
      return type == TFieldType::ftSmallint ? Variant::FromSmallInt(static_cast<int16_t>(n))
                                            : Variant::FromInteger(static_cast<int32_t>(n));
    }
    case TFieldType::ftFloat: {
      char* end = nullptr;
      const double x = std::strtod(s.c_str(), &end);
      // strtod also accepts NaN and Infinity, as the server spells them. Digits of a numeric
      // beyond a double's precision are rounded away.
      return *end ? Variant::Null() : Variant::FromReal(x);
    }
    case TFieldType::ftBoolean:
      return Variant::FromLogical(s == "t");
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime: {
      TDateTime value = 0;
      return ParseIsoDateTime(s, value) ? Variant::FromDate(value) : Variant::Null();
    }
    case TFieldType::ftBlob: {
      // The hex form: \x and two digits a byte.
      if (s.size() < 2 || s[0] != '\\' || s[1] != 'x') return Variant::Null();
      std::string bytes;
      // Each pair of digits makes one byte: \x41 gives 4 * 16 + 1 = 65. A bare \x gives an empty
      // value, not null.
      for (size_t i = 2; i + 1 < s.size(); i += 2)
        bytes += static_cast<char>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1]));
      return Variant::FromText(bytes);
    }
    default:
      (void)typeName;
      return Variant::FromText(text);  // the connection's encoding is UTF-8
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
