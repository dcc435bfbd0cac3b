// SPDX-License-Identifier: MIT
#include "db/field_values.h"

#include <array>
#include <climits>
#include <cmath>

#include "db/db_consts.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/numformat.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// How a type's values are shown when written as dates.
enum class DateStyle { None, Date, Time, DateTime };

// What one field type means for its values: the kind they are held in, the grid width, the range
// allowed to integers and the way dates are written. Every function below that takes a field type
// reads its row instead of switching on the type itself, apart from a date's display, which still
// goes by the row's dateStyle.
struct TypeInfo {
  TFieldType type;
  VarType kind;
  int displayWidth;      // 0: the field's size
  long long minValue;    // integer range; min > max when not an integer type
  long long maxValue;
  DateStyle dateStyle;
};

// An empty range, 1 to 0, so the test min <= max in IsIntegerType fails for every row that carries
// it.
constexpr long long kNoMin = 1, kNoMax = 0;

// One row per field type, in the order of TFieldType.
constexpr std::array<TypeInfo, 18> kTypes = {{
    {TFieldType::ftUnknown, VarType::Empty, 10, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftString, VarType::Text, 0, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftSmallint, VarType::SmallInt, 6, -32768, 32767, DateStyle::None},
    {TFieldType::ftInteger, VarType::Integer, 11, INT32_MIN, INT32_MAX, DateStyle::None},
    {TFieldType::ftWord, VarType::Integer, 5, 0, 65535, DateStyle::None},
    {TFieldType::ftBoolean, VarType::Logical, 5, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftFloat, VarType::Real, 10, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftCurrency, VarType::Currency, 10, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftBCD, VarType::Currency, 10, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftDate, VarType::Date, 10, kNoMin, kNoMax, DateStyle::Date},
    {TFieldType::ftTime, VarType::Date, 10, kNoMin, kNoMax, DateStyle::Time},
    {TFieldType::ftDateTime, VarType::Date, 18, kNoMin, kNoMax, DateStyle::DateTime},
    {TFieldType::ftBytes, VarType::Text, 0, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftVarBytes, VarType::Text, 0, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftAutoInc, VarType::Integer, 11, INT32_MIN, INT32_MAX, DateStyle::None},
    {TFieldType::ftBlob, VarType::Text, 10, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftMemo, VarType::Text, 10, kNoMin, kNoMax, DateStyle::None},
    {TFieldType::ftGraphic, VarType::Text, 10, kNoMin, kNoMax, DateStyle::None},
}};

// Indexes by the enumerator's number and never looks at the row's own type member, so a new field
// type needs its row at the matching position and a larger array. A number outside the table gets
// the ftUnknown row.
const TypeInfo& Info(TFieldType type) {
  const auto i = static_cast<size_t>(type);
  return i < kTypes.size() ? kTypes[i] : kTypes[0];
}

bool IsIntegerType(const TypeInfo& info) { return info.minValue <= info.maxValue; }

// The check is made in long long, before narrowing: 70000 for ftSmallint raises the range error
// instead of wrapping to 4464. The error carries the field's name and both bounds.
Variant IntegerValue(const TypeInfo& info, long long value, const std::string& fieldName) {
  if (value < info.minValue || value > info.maxValue)
    throw EDatabaseError(Format(SFieldRangeError, value, fieldName.c_str(), info.minValue,
                                info.maxValue));
  // Only ftSmallint has this kind. ftWord is held as Integer, because 40000 is a valid word but
  // does not fit 16 signed bits.
  if (info.kind == VarType::SmallInt) return Variant::FromSmallInt(static_cast<int16_t>(value));
  return Variant::FromInteger(static_cast<int32_t>(value));
}

// A date field keeps the day, a time field the time of day.
TDateTime Trimmed(DateStyle style, TDateTime value) {
  // Truncates toward zero, as days before day 0 need: -1.25 is day -1 at six in the morning and
  // gives -1, where rounding down would give -2.
  if (style == DateStyle::Date) return std::trunc(value);
  // The time counts away from zero on negative days, so the sign is dropped: -1.25 gives 0.25, six
  // in the morning.
  if (style == DateStyle::Time) return std::fabs(value - std::trunc(value));
  return value;
}

}  // namespace

VarType FieldValueKind(TFieldType type) { return Info(type).kind; }

int FieldDisplayWidth(TFieldType type, int size) {
  const TypeInfo& info = Info(type);
  if (info.displayWidth > 0) return info.displayWidth;
  // Reached by the types with width 0 in the table, ftString, ftBytes and ftVarBytes; without a
  // positive size they get 20.
  return size > 0 ? size : 20;
}

Variant ToFieldValue(TFieldType type, const Variant& value, const std::string& fieldName) {
  // Tested before the type, so a field of any type can be null and no conversion sees an empty
  // value.
  if (value.IsNull() || value.IsEmpty()) return Variant::Null();
  const TypeInfo& info = Info(type);
  if (IsIntegerType(info)) {
    // Integers of any kind are checked against the range before they are narrowed.
    switch (value.Type()) {
      case VarType::Integer:
      case VarType::SmallInt:
      case VarType::Byte:
      case VarType::Logical:
        return IntegerValue(info, value.RawInt(), fieldName);
      default:
        // Text, reals and the other kinds are first converted to an integer; the type's range is
        // then checked on the result.
        return IntegerValue(info, value.AsInteger(), fieldName);
    }
  }
  switch (info.kind) {
    case VarType::Text:
      return value.IsText() ? value : Variant::FromText(value.AsText());
    case VarType::Real:
      return Variant::FromReal(value.AsReal());
    case VarType::Currency:
      return Variant::FromCurrency(value.AsCurrency());
    case VarType::Logical:
      return Variant::FromLogical(value.AsLogical());
    case VarType::Date:
      // A date field loses its time here and a time field its day: 2.75 becomes 2 in the one and
      // 0.75 in the other.
      return Variant::FromDate(Trimmed(info.dateStyle, value.AsDate()));
    default:
      // Only the ftUnknown row, whose kind is Empty, gets this far; its values stay as given.
      return value;
  }
}

// Goes by the kind of the value, not of the field, so a real held in an integer field is still
// shown as a real. The field type matters only for dates, where one number can mean a day, a time
// or both.
std::string FieldDisplayText(TFieldType type, const Variant& value) {
  const FormatSettings& fs = Settings();
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
      return std::string();
    case VarType::Text:
      return std::string(value.RawText());
    case VarType::Integer:
    case VarType::SmallInt:
    case VarType::Byte:
      return IntToStr(value.RawInt());
    case VarType::Real:
      return FloatToStr(value.RawReal(), fs);
    case VarType::Single:
      return FloatToStr(value.RawSingle(), fs);
    case VarType::Currency:
      return CurrToStr(value.RawCurrency(), fs);
    case VarType::Logical:
      return value.RawLogical() ? "True" : "False";
    case VarType::Date:
      switch (Info(type).dateStyle) {
        case DateStyle::Date:
          return FormatDateTime(fs.ShortDateFormat, value.RawReal(), fs);
        case DateStyle::Time:
          return FormatDateTime(fs.LongTimeFormat, value.RawReal(), fs);
        case DateStyle::DateTime:
          return FormatDateTime(fs.ShortDateFormat + " " + fs.LongTimeFormat, value.RawReal(), fs);
        case DateStyle::None:
          break;
      }
      // A date value in a field whose type has no date style, such as a text field.
      return value.AsText();
  }
  return value.AsText();
}

// Leaves result untouched when no word matches. Blanks are not taken off here, so " yes" is
// refused unless the caller trims it first.
bool ParseLogicalText(std::string_view text, bool& result) {
  static constexpr std::array<std::pair<const char*, bool>, 10> kWords = {{
      {"true", true}, {"t", true}, {"yes", true}, {"y", true}, {"1", true},
      {"false", false}, {"f", false}, {"no", false}, {"n", false}, {"0", false},
  }};
  for (const auto& [word, value] : kWords)
    if (SameTextAscii(text, word)) {
      result = value;
      return true;
    }
  return false;
}

Variant ParseFieldText(TFieldType type, std::string_view text, const std::string& fieldName) {
  if (text.empty()) return Variant::Null();
  const TypeInfo& info = Info(type);
  const FormatSettings& fs = Settings();
  if (IsIntegerType(info)) {
    int32_t n = 0;
    // Text that is no integer raises EConvertError. A number that parses but does not suit the
    // type, such as 70000 for ftSmallint, raises EDatabaseError from IntegerValue instead.
    if (!TryStrToInt(text, n)) throw EConvertError(Format(SInvalidInteger, std::string(text).c_str()));
    return IntegerValue(info, n, fieldName);
  }
  switch (info.kind) {
    case VarType::Real:
      return Variant::FromReal(static_cast<double>(StrToFloat(text, fs)));
    case VarType::Currency:
      return Variant::FromCurrency(StrToCurr(text, fs));
    case VarType::Logical: {
      bool b = false;
      if (!ParseLogicalText(text, b))
        throw EConvertError(Format(SInvalidBoolValue, std::string(text).c_str(), fieldName.c_str()));
      return Variant::FromLogical(b);
    }
    case VarType::Date:
      switch (info.dateStyle) {
        case DateStyle::Time:
          return Variant::FromDate(StrToTime(text, fs));
        case DateStyle::DateTime:
          return Variant::FromDate(StrToDateTime(text, fs));
        default:
          // Covers ftDate, the one other type of this kind; any time of day in the parsed value is
          // cut off.
          return Variant::FromDate(Trimmed(DateStyle::Date, StrToDate(text, fs)));
      }
    default:
      // Text types and ftUnknown keep the characters as typed.
      return Variant::FromText(text);
  }
}

int64_t RecordBytes(const std::vector<Variant>& values) {
  // Counts the values in use, not the vector's spare capacity. A record of one integer and one
  // text of 10 characters costs the fixed part, two Variants and 10 + 32 bytes.
  int64_t bytes = sizeof(std::vector<Variant>) + 64 +
                  static_cast<int64_t>(values.size() * sizeof(Variant));
  for (const Variant& v : values)
    if (v.Type() == VarType::Text) bytes += static_cast<int64_t>(v.RawText().size()) + 32;
  return bytes;
}

}  // namespace quor
