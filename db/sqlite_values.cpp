// SPDX-License-Identifier: MIT
#include "db/sqlite_values.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "db/field_values.h"
#include "db/iso_dates.h"
#include "rtl/text_chars.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Maps the declared types of SQLite columns to field types, and carries values between SQLite's
// storage and Variants in both directions. Reading runs through one template, ReadCell, fed by two
// small adapters, so a column and a function argument with the same stored data give the same
// value. A column may hold any storage class whatever its declaration, so the readers go by the
// actual storage, and a value that does not suit the field becomes null rather than an error.
// Writing goes by the Variant's kind and uses the field type only to pick a date's form and to
// tell bytes from text.
struct DeclaredType {
  const char* name;
  TFieldType type;
  TFieldType typeWithSize;  // when a length follows in parentheses
};

// Declared names, compared without case after the length is taken off.
constexpr std::array<DeclaredType, 28> kDeclared = {{
    {"INTEGER", TFieldType::ftInteger, TFieldType::ftInteger},
    {"INT", TFieldType::ftInteger, TFieldType::ftInteger},
    {"LONGINT", TFieldType::ftInteger, TFieldType::ftInteger},
    {"SMALLINT", TFieldType::ftSmallint, TFieldType::ftSmallint},
    {"SHORT", TFieldType::ftSmallint, TFieldType::ftSmallint},
    {"WORD", TFieldType::ftWord, TFieldType::ftWord},
    {"AUTOINC", TFieldType::ftAutoInc, TFieldType::ftAutoInc},
    {"FLOAT", TFieldType::ftFloat, TFieldType::ftFloat},
    {"REAL", TFieldType::ftFloat, TFieldType::ftFloat},
    {"DOUBLE", TFieldType::ftFloat, TFieldType::ftFloat},
    {"NUMBER", TFieldType::ftFloat, TFieldType::ftFloat},
    {"CURRENCY", TFieldType::ftCurrency, TFieldType::ftCurrency},
    {"MONEY", TFieldType::ftCurrency, TFieldType::ftCurrency},
    {"BCD", TFieldType::ftBCD, TFieldType::ftBCD},
    {"DECIMAL", TFieldType::ftBCD, TFieldType::ftBCD},
    {"NUMERIC", TFieldType::ftBCD, TFieldType::ftBCD},
    {"BOOLEAN", TFieldType::ftBoolean, TFieldType::ftBoolean},
    {"BOOL", TFieldType::ftBoolean, TFieldType::ftBoolean},
    {"LOGICAL", TFieldType::ftBoolean, TFieldType::ftBoolean},
    {"DATE", TFieldType::ftDate, TFieldType::ftDate},
    {"TIME", TFieldType::ftTime, TFieldType::ftTime},
    {"DATETIME", TFieldType::ftDateTime, TFieldType::ftDateTime},
    {"TIMESTAMP", TFieldType::ftDateTime, TFieldType::ftDateTime},
    {"VARCHAR", TFieldType::ftMemo, TFieldType::ftString},
    {"CHAR", TFieldType::ftMemo, TFieldType::ftString},
    {"BLOB", TFieldType::ftBlob, TFieldType::ftBlob},
    {"MEMO", TFieldType::ftMemo, TFieldType::ftMemo},
    {"TEXT", TFieldType::ftString, TFieldType::ftString},
}};

constexpr int kMaxStringSize = 8192;  // a declared length beyond this is a memo in effect
constexpr int kTextSize = 255;        // the size of a TEXT column: a text field, not a memo

// Compares with case, so both the declared name and the part must be in upper case.
bool Contains(const std::string& upper, const char* part) {
  return upper.find(part) != std::string::npos;
}

// Takes off blanks and tabs only; a line break stays and makes a number unreadable.
std::string Trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

// Reads a whole text as a number; false when anything is left over.
bool WholeNumber(std::string_view text, double& value) {
  const std::string t = Trimmed(text);
  if (t.empty()) return false;
  const char* b = t.data();
  // std::from_chars accepts a minus sign but no plus sign and no leading blanks, hence the
  // trimming and this step.
  if (*b == '+') ++b;
  auto [end, ec] = std::from_chars(b, t.data() + t.size(), value);
  // "12abc" stops at the a and is refused. The last test is needed because std::from_chars also
  // reads "inf" and "nan".
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(value);
}

// Kept apart from WholeNumber so that large integers keep all their digits, which a double loses
// beyond 2^53. "12.0" fails here and is left to NumberOf.
bool WholeInteger(std::string_view text, int64_t& value) {
  const std::string t = Trimmed(text);
  if (t.empty()) return false;
  const char* b = t.data();
  if (*b == '+') ++b;
  auto [end, ec] = std::from_chars(b, t.data() + t.size(), value);
  return ec == std::errc() && end == t.data() + t.size();
}

// One stored value as SQLite hands it over: a column of a statement's current row, or an
// argument of an SQL function. Both are read alike; a text is asked for before its length,
// as SQLite requires.
struct ColumnCell {
  sqlite3_stmt* stmt;
  int column;
  int Storage() const { return sqlite3_column_type(stmt, column); }
  double Real() const { return sqlite3_column_double(stmt, column); }
  int64_t Integer() const { return sqlite3_column_int64(stmt, column); }
  std::string_view Text() const {
    // The view points into memory that SQLite owns: it ends when the statement is stepped, reset
    // or finalized, or when the column is converted to another form.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
  }
  std::string_view Bytes() const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    // SQLite gives a null pointer for a blob of length zero; it becomes an empty view, not a null
    // value.
    return std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
  }
};

// The same members as ColumnCell, over a function argument; the templates below rely on the two
// matching.
struct ArgumentCell {
  sqlite3_value* value;
  int Storage() const { return sqlite3_value_type(value); }
  double Real() const { return sqlite3_value_double(value); }
  int64_t Integer() const { return sqlite3_value_int64(value); }
  std::string_view Text() const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(value)));
  }
  std::string_view Bytes() const {
    const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
    return std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(value)));
  }
};

// The value as it is stored: an integer (a real beyond 32 bits), a real, a text, or the
// bytes of a blob as a text. What a field reads when the value does not fit its kind.
template <class Cell>
Variant ReadUntyped(const Cell& cell, int storage) {
  switch (storage) {
    case SQLITE_INTEGER: {
      const int64_t n = cell.Integer();
      if (n >= INT32_MIN && n <= INT32_MAX) return Variant::FromInteger(static_cast<int32_t>(n));
      // Beyond 32 bits the value becomes a real, exact up to 2^53.
      return Variant::FromReal(static_cast<double>(n));
    }
    case SQLITE_FLOAT:
      return Variant::FromReal(cell.Real());
    case SQLITE_TEXT:
      return Variant::FromText(cell.Text());
    default:
      return Variant::FromText(cell.Bytes());
  }
}

// The stored value as one number, when it is one.
template <class Cell>
bool NumberOf(const Cell& cell, int storage, double& value) {
  // The storage class is passed in, not asked for again, because SQLite leaves it undefined once a
  // value has been converted.
  if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
    value = cell.Real();
    return true;
  }
  return storage == SQLITE_TEXT && WholeNumber(cell.Text(), value);
}

// Brings a value read to the field's kind; a value the type cannot hold (a small integer
// out of its range) is read as `stored`, the value as the file holds it.
Variant Fitted(TFieldType type, const Variant& value, const Variant& stored) {
  try {
    return ToFieldValue(type, value, std::string());
  } catch (const Exception&) {
    return stored;
  }
}

template <class Cell>
Variant ReadInteger(const Cell& cell, int storage, TFieldType type) {
  int64_t n = 0;
  if (storage == SQLITE_INTEGER) {
    n = cell.Integer();
  } else if (storage == SQLITE_TEXT && WholeInteger(cell.Text(), n)) {
  } else {
    double x = 0;
    if (!NumberOf(cell, storage, x) || x != std::trunc(x) || std::fabs(x) > 4e9)
      return ReadUntyped(cell, storage);
    n = static_cast<int64_t>(x);
  }
  // An integer beyond 32 bits is read as the nearest real (exact up to 2^53); an
  // untouched field is never written back, so the file keeps the exact number.
  if (n < INT32_MIN || n > INT32_MAX) return Variant::FromReal(static_cast<double>(n));
  const Variant integer = Variant::FromInteger(static_cast<int32_t>(n));
  return Fitted(type, integer, integer);
}

template <class Cell>
Variant ReadCurrency(const Cell& cell, int storage) {
  // A currency holds at most about 9.2e14 with its four decimals; a bigger number is read
  // as the number stored.
  constexpr int64_t kLimit = INT64_MAX / 10000;
  if (storage == SQLITE_INTEGER) {
    const int64_t n = cell.Integer();
    if (n > kLimit || n < -kLimit) return ReadUntyped(cell, storage);
    return Variant::FromCurrency(n * 10000);
  }
  double x = 0;
  if (!NumberOf(cell, storage, x)) return ReadUntyped(cell, storage);
  if (std::fabs(x) >= 9.2e14) return Variant::FromReal(x);
  return Variant::FromCurrency(std::llround(x * 10000.0));
}

// Julian day numbers: that of 30 Dec 1899, the platform's day 0, and that of 1 Jan 0001,
// below which a number in a date column is the platform's own day count.
constexpr double kJulianDayOfDayZero = 2415018.5;
constexpr double kJulianDayOfYearOne = 1721425.5;

// 2415019.5 is read as a Julian day and gives 1, which is 31 Dec 1899; 45000 is below the limit
// and stays as it is. A platform day count as large as the limit, past the year 6600, would be
// taken for a Julian day.
TDateTime DateOfNumber(double number) {
  return number >= kJulianDayOfYearOne ? number - kJulianDayOfDayZero : number;
}

template <class Cell>
Variant ReadDate(const Cell& cell, int storage, TFieldType type) {
  TDateTime value = 0;
  double number = 0;
  if (storage == SQLITE_TEXT) {
    const std::string_view text = cell.Text();
    if (ParseIsoDateTime(text, value)) {
    } else if (WholeNumber(text, number)) {
      value = DateOfNumber(number);
    } else {
      return ReadUntyped(cell, storage);
    }
  } else if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
    number = cell.Real();
    if (!std::isfinite(number)) return ReadUntyped(cell, storage);
    value = DateOfNumber(number);
  } else {
    return ReadUntyped(cell, storage);
  }
  return Fitted(type, Variant::FromDate(value), ReadUntyped(cell, storage));
}

// Reading and binding both use this test, so that bytes go in and out unchanged, without the UTF-8
// normalizing that text gets on its way to the file.
bool IsByteType(TFieldType type) {
  return type == TFieldType::ftBlob || type == TFieldType::ftGraphic ||
         type == TFieldType::ftBytes || type == TFieldType::ftVarBytes;
}

template <class Cell>
Variant ReadCell(const Cell& cell, TFieldType type) {
  const int storage = cell.Storage();
  if (storage == SQLITE_NULL) return Variant::Null();
  // The commonest case first: a number in a real field (what NumberOf gives below).
  if (type == TFieldType::ftFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
    return Variant::FromReal(cell.Real());
  if (IsByteType(type)) return Variant::FromText(cell.Bytes());
  switch (FieldValueKind(type)) {
    case VarType::Text:
      if (storage == SQLITE_BLOB) return Variant::FromText(cell.Bytes());
      return Variant::FromText(cell.Text());
    case VarType::Integer:
    case VarType::SmallInt:
      return ReadInteger(cell, storage, type);
    case VarType::Real: {
      double x = 0;
      return NumberOf(cell, storage, x) ? Variant::FromReal(x) : ReadUntyped(cell, storage);
    }
    case VarType::Currency:
      return ReadCurrency(cell, storage);
    case VarType::Logical: {
      if (storage == SQLITE_TEXT) {
        bool b = false;
        return ParseLogicalText(Trimmed(cell.Text()), b) ? Variant::FromLogical(b)
                                                          : ReadUntyped(cell, storage);
      }
      double x = 0;
      return NumberOf(cell, storage, x) ? Variant::FromLogical(x != 0)
                                        : ReadUntyped(cell, storage);
    }
    case VarType::Date:
      return ReadDate(cell, storage, type);
    default:
      return ReadUntyped(cell, storage);
  }
}

}  // namespace

// Looks the bare name up in kDeclared and falls back on parts of the name. VARCHAR(12) gives
// ftString with size 12, VARCHAR alone gives ftMemo, and size stays 0 for every type but ftString.
TFieldType FieldTypeOfColumn(std::string_view declaredType, int& size) {
  size = 0;
  std::string upper = AsciiUpperCase(Trimmed(declaredType));
  // A length in parentheses: VARCHAR(12). A second number (NUMERIC(10,2)) is ignored.
  bool hasSize = false;
  const size_t open = upper.find('(');
  if (open != std::string::npos) {
    int n = 0;
    size_t i = open + 1;
    while (i < upper.size() && upper[i] == ' ') ++i;
    while (i < upper.size() && upper[i] >= '0' && upper[i] <= '9') {
      // Capping at 8193 stops a long row of digits from overflowing n, yet keeps it above
      // kMaxStringSize so that the column still turns into a memo.
      n = std::min(n * 10 + (upper[i] - '0'), kMaxStringSize + 1);
      hasSize = true;
      ++i;
    }
    if (hasSize) size = n;
    // Everything from the parenthesis on is dropped, so "INT(10) UNSIGNED" is looked up as "INT".
    upper = Trimmed(upper.substr(0, open));
  }
  for (const DeclaredType& d : kDeclared) {
    if (upper != d.name) continue;
    TFieldType t = hasSize ? d.typeWithSize : d.type;
    // Told apart by name, since VARCHAR and CHAR can also be ftString but become memos without a
    // usable length.
    if (t == TFieldType::ftString && upper == "TEXT") {
      // TEXT holds text of any length: a text field, so that it is offered with the others.
      size = hasSize && size > 0 && size <= kMaxStringSize ? size : kTextSize;
      return t;
    }
    // VARCHAR(0) and VARCHAR(10000) both end up as memos.
    if (t == TFieldType::ftString && (size <= 0 || size > kMaxStringSize)) t = TFieldType::ftMemo;
    if (t != TFieldType::ftString) size = 0;
    return t;
  }
  // SQLite's affinity rules for everything else.
  TFieldType t = TFieldType::ftFloat;
  // INT is tested first, as in SQLite, so "FLOATING POINT" counts as an integer type because of
  // its last word. A name that matches no part, such as "DOUBLE PRECISION", stays ftFloat.
  if (Contains(upper, "INT")) t = TFieldType::ftInteger;
  else if (Contains(upper, "CHAR") || Contains(upper, "CLOB") || Contains(upper, "TEXT"))
    t = hasSize && size > 0 && size <= kMaxStringSize ? TFieldType::ftString : TFieldType::ftMemo;
  else if (upper.empty()) t = TFieldType::ftMemo;  // untyped: shown as text
  else if (Contains(upper, "BLOB")) t = TFieldType::ftBlob;
  if (t != TFieldType::ftString) size = 0;
  return t;
}

// The statement must stand on a row, that is, its last step must have returned SQLITE_ROW.
Variant ReadColumnValue(sqlite3_stmt* stmt, int column, TFieldType type) {
  return ReadCell(ColumnCell{stmt, column}, type);
}

Variant ReadArgumentValue(sqlite3_value* value, TFieldType type) {
  return ReadCell(ArgumentCell{value}, type);
}

// Index counts from 1, as SQLite numbers its parameters. The forms chosen here are ones that
// ReadCell reads back for the same field type.
void BindFieldValue(sqlite3_stmt* stmt, int index, TFieldType type, const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
      sqlite3_bind_null(stmt, index);
      return;
    case VarType::Integer:
    case VarType::SmallInt:
    case VarType::Byte:
      sqlite3_bind_int64(stmt, index, value.RawInt());
      return;
    case VarType::Logical:
      // SQLite has no logical storage class; ReadCell takes any number but 0 as true.
      sqlite3_bind_int(stmt, index, value.RawLogical() ? 1 : 0);
      return;
    case VarType::Real:
      sqlite3_bind_double(stmt, index, value.RawReal());
      return;
    case VarType::Single:
      sqlite3_bind_double(stmt, index, value.RawSingle());
      return;
    case VarType::Currency: {
      const Currency c = value.RawCurrency();
      // Whole amounts are bound as integers and so stay exact: 120000 is stored as 12, while
      // 125000 is stored as the real 12.5.
      if (c % 10000 == 0) sqlite3_bind_int64(stmt, index, c / 10000);
      else sqlite3_bind_double(stmt, index, static_cast<double>(c) / 10000.0);
      return;
    }
    case VarType::Date: {
      const TDateTime d = value.RawReal();
      // Any type other than ftDate and ftTime gets both date and time, so nothing but a part of a
      // millisecond is lost.
      const std::string text = type == TFieldType::ftDate   ? FormatIsoDate(d)
                               : type == TFieldType::ftTime ? FormatIsoTime(d)
                                                            : FormatIsoDateTime(d);
      // SQLITE_TRANSIENT makes SQLite take its own copy; the string is gone before the statement
      // is stepped.
      sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      return;
    }
    case VarType::Text: {
      const std::string_view raw = value.RawText();
      if (IsByteType(type)) {
        sqlite3_bind_blob64(stmt, index, raw.data(), raw.size(), SQLITE_TRANSIENT);
      } else {
        const std::string utf8 = NormalizedUtf8(raw);
        sqlite3_bind_text64(stmt, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      }
      return;
    }
  }
  // Kinds without a case above are bound as null, so the parameter never keeps an earlier value.
  sqlite3_bind_null(stmt, index);
}

// Gives "" for null and, unlike ReadCell, stops at the first zero byte.
std::string ColumnString(sqlite3_stmt* stmt, int column) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return std::string(p ? p : "");
}

}  // namespace quor
