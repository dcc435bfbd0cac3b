// SPDX-License-Identifier: MIT
#include "rtl/variant.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "rtl/text_chars.h"

namespace quor {
namespace {

// Stores and converts the values a Variant can hold: numbers, currency, dates, logicals and
// reference-counted texts. Conversions meet in TryChangeType, which settles Null and Empty first,
// then conversion to text, then from text through the locale parsers, and last between numbers by
// way of a long double. The Try readers answer from the stored field where the kind allows it and
// otherwise go through TryChangeType; the throwing readers call them and raise the cast error on
// false. Number and date texts follow Settings(), so changed separators or formats change both
// what is written and what is accepted.
[[noreturn]] void CastError() { throw EVariantError(SInvalidVarCast); }

// The platform's date range: 1 Jan 100 to 31 Dec 9999.
constexpr double kMinDate = -657434.0;
// The fraction lets any time of the last day pass, to within about a millisecond of midnight.
constexpr double kMaxDate = 2958465.99999999;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Rounds to an integer of the given range, ties to even; false when out of range.
template <class T>
bool RoundInto(long double value, T& out) {
  // NaN has to go first: both range comparisons below are false for it, and the cast would then be
  // undefined.
  if (std::isnan(value)) return false;
  long double r = std::nearbyint(value);  // the default rounding mode: ties to even
  // The range is checked after rounding. For a byte, 255.4 becomes 255 and passes, 255.5 becomes
  // 256 and fails, and -0.5 becomes zero and passes.
  if (r < (long double)std::numeric_limits<T>::min() || r > (long double)std::numeric_limits<T>::max())
    return false;
  out = static_cast<T>(r);
  return true;
}

// Currency is a 64-bit count of ten-thousandths: 1.23456 scales to 12345.6 and is stored as 12346.
// The bounds lie just inside the 64-bit range, so the cast cannot overflow; infinities fail them,
// and NaN is tested apart because it would pass.
bool RealToCurrency(long double value, Currency& out) {
  long double scaled = value * 10000.0L;
  if (std::isnan(scaled) || scaled < -9.2233720368547758e18L || scaled > 9.2233720368547758e18L)
    return false;
  out = static_cast<Currency>(std::nearbyint(scaled));
  return true;
}

}  // namespace

// The table is indexed by the enumerator's number, so its order must follow VarType and a new kind
// needs its name at the same position.
const char* VarTypeName(VarType type) {
  static const char* const names[] = {"empty", "null",     "integer", "smallint",
                                      "byte",  "real",     "single",  "currency",
                                      "date",  "text",     "logical"};
  return names[static_cast<int>(type)];
}

// ---------------------------------------------------------------------------------------
// Text storage

Variant Variant::TextToFill(size_t size, char*& data) {
  // Keeps header plus text within 32 bits, so the casts of size and capacity below lose nothing.
  // AppendText holds to the same limit.
  if (size > std::numeric_limits<uint32_t>::max() - sizeof(TextRep)) throw std::bad_alloc();
  void* mem = std::malloc(sizeof(TextRep) + size);
  if (!mem) throw std::bad_alloc();
  auto* rep = new (mem) TextRep;
  rep->refs.store(1, std::memory_order_relaxed);
  rep->size = static_cast<uint32_t>(size);
  // No spare room at first: the first append of a non-empty tail has to grow the block.
  rep->capacity = rep->size;
  // This byte lies beyond `size` and is not counted in it; the allocation relies on TextRep itself
  // having room for it.
  rep->data[size] = '\0';
  Variant v;
  v.type_ = VarType::Text;
  v.u_.text = rep;
  // The caller gets the address of bytes not yet set and must write `size` of them before the text
  // is read.
  data = rep->data;
  return v;
}

Variant Variant::FromText(std::string_view text) {
  char* data;
  Variant v = TextToFill(text.size(), data);
  // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (!text.empty()) std::memcpy(data, text.data(), text.size());
  return v;
}

// Appends in place when this value is the text's sole owner and the room suffices, and otherwise
// moves to a larger block. The value must already hold Text, since u_.text is read without looking
// at type_. When memory runs out it throws before anything is changed, so the old text stays.
void Variant::AppendText(std::string_view tail) {
  constexpr size_t kLongest = std::numeric_limits<uint32_t>::max() - sizeof(TextRep);
  TextRep* rep = u_.text;
  const size_t size = rep->size;
  // Compared by subtraction so that the sum cannot wrap; `size` is never above kLongest, because
  // each block is made under that limit.
  if (tail.size() > kLongest - size) throw std::bad_alloc();
  const size_t needed = size + tail.size();
  // A count of 1 means no other value sees these bytes. With a higher count, writing in place
  // would change the other values' text too.
  const bool alone = rep->refs.load(std::memory_order_acquire) == 1;
  if (!alone || needed > rep->capacity) {
    // A sixteenth more than needed: the room kept stays within a few per cent of the
    // text, and a text grown step by step is copied a bounded number of times over
    // (a large block often grows without a copy at all).
    const size_t capacity = std::min(kLongest, needed + needed / 16);
    TextRep* grown;
    if (alone) {
      // A failed realloc leaves the old block as it was, and u_.text still points to it when the
      // exception leaves.
      grown = static_cast<TextRep*>(std::realloc(rep, sizeof(TextRep) + capacity));
      if (!grown) throw std::bad_alloc();
    } else {
      grown = static_cast<TextRep*>(std::malloc(sizeof(TextRep) + capacity));
      if (!grown) throw std::bad_alloc();
      new (grown) TextRep;
      grown->refs.store(1, std::memory_order_relaxed);
      grown->size = static_cast<uint32_t>(size);
      std::memcpy(grown->data, rep->data, size);
    }
    grown->capacity = static_cast<uint32_t>(capacity);
    if (!tail.empty()) std::memcpy(grown->data + size, tail.data(), tail.size());
    grown->size = static_cast<uint32_t>(needed);
    grown->data[needed] = '\0';
    u_.text = grown;
    // The shared text goes on for its other values, after the tail was read from it.
    if (!alone) {
      // `old` takes over the reference this value held, without raising the count, and gives it up
      // at the end of the scope.
      Variant old;
      old.type_ = VarType::Text;
      old.u_.text = rep;
    }
    return;
  }
  if (!tail.empty()) std::memcpy(rep->data + size, tail.data(), tail.size());
  rep->size = static_cast<uint32_t>(needed);
  rep->data[needed] = '\0';
}

// The counterpart of TextToFill: the TextRep was built by placement in a malloc block, so its
// destructor is called by hand and the block goes to free, not delete. No value may refer to it
// any more.
void Variant::FreeText(TextRep* rep) noexcept {
  rep->~TextRep();
  std::free(rep);
}

// Valid for a Text value alone. The view borrows the bytes, so an append that moves the block
// leaves it dangling.
std::string_view Variant::RawText() const noexcept { return {u_.text->data, u_.text->size}; }

// Identity of kind and value, without coercion: the integer 1 and the real 1 differ. Two NaNs
// count as the same, unlike with ==.
bool Variant::SameAs(const Variant& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case VarType::Empty: case VarType::Null: return true;
    case VarType::Text: return SameChars(RawText(), other.RawText());
    case VarType::Real: case VarType::Date:
      return u_.real == other.u_.real || (std::isnan(u_.real) && std::isnan(other.u_.real));
    case VarType::Single:
      return u_.single == other.u_.single || (std::isnan(u_.single) && std::isnan(other.u_.single));
    case VarType::Currency: return u_.i64 == other.u_.i64;
    default: return u_.i32 == other.u_.i32;
  }
}

// ---------------------------------------------------------------------------------------
// Number and date texts of the coercion rules

int32_t RoundToInt32(long double value) {
  int32_t out;
  if (!RoundInto(value, out)) throw EInvalidOp(SInvalidOp);
  return out;
}

namespace {
// Formats with `digits` significant digits the way the platform's variant conversion
// does: plain notation while the exponent is between -5 and digits-1, otherwise
// mantissa and "E+NN"/"E-NN"; trailing zeros dropped; the locale decimal separator.
std::string GeneralNumberText(long double value, int digits) {
  // Also catches negative zero, which would otherwise print as "-0".
  if (value == 0) return "0";
  char buf[64];
  // With 15 digits, 1e14 prints in full and 1e15 as "1E+15"; 0.0001 stays plain and 0.00001
  // becomes "1E-05".
  std::snprintf(buf, sizeof buf, "%.*LG", digits, value);
  std::string s(buf);
  // %G keeps a trailing ".": drop zeros and a lone point in the mantissa.
  size_t e = s.find('E');
  std::string mantissa = s.substr(0, e);
  std::string exponent = e == std::string::npos ? "" : s.substr(e);
  // Zeros may go only behind a decimal point; without this test "100" would shrink to "1".
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  std::string text;
  for (char c : mantissa) {
    if (c == '.') AppendSeparator(text, Settings().DecimalSeparator);
    else text += c;
  }
  return text + exponent;
}
}  // namespace

std::string VarRealToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Fifteen digits hide the binary rounding error: 0.1 + 0.2 shows as 0.3. The NAN and INF texts
  // above are not read back by VarTextToReal.
  return GeneralNumberText(value, 15);
}

std::string VarSingleToText(float value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  return GeneralNumberText(value, 7);
}

std::string VarCurrencyToText(Currency value) {
  // Up to four decimals, trailing zeros dropped, no thousands separators.
  bool negative = value < 0;
  // Negated in unsigned arithmetic, because the lowest 64-bit value has no positive counterpart
  // and a signed negation would overflow.
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string text = std::to_string(magnitude / 10000);
  unsigned frac = static_cast<unsigned>(magnitude % 10000);
  if (frac) {
    char buf[8];
    // The leading zeros count: 500 ten-thousandths give "0500" and so the decimals "05", that is
    // 0.05. Since frac is not zero, the loop below stops at a digit.
    std::snprintf(buf, sizeof buf, "%04u", frac);
    std::string f(buf);
    while (f.back() == '0') f.pop_back();
    AppendSeparator(text, Settings().DecimalSeparator);
    text += f;
  }
  return negative ? "-" + text : text;
}

std::string VarDateToText(TDateTime value) {
  // Midnight shows the date alone; day 0 shows the time alone; otherwise both.
  double day = std::trunc(value);
  // The fraction is taken without its sign, so -1.25 is day -1 with a time of 0.25, six in the
  // morning.
  double time = std::fabs(value - day);
  const FormatSettings& fs = Settings();
  // Zero itself has no time part and falls through to the date format.
  if (day == 0 && time != 0) return FormatDateTime(fs.LongTimeFormat, value, fs);
  if (time == 0) return FormatDateTime(fs.ShortDateFormat, value, fs);
  return FormatDateTime(fs.ShortDateFormat, value, fs) + " " +
         FormatDateTime(fs.LongTimeFormat, value, fs);
}

bool VarTextToReal(std::string_view text, double& result) {
  // Locale number: blanks around, a sign in front (or parentheses), digits with optional
  // thousands separators before the decimal separator, digits after, an exponent.
  const FormatSettings& fs = Settings();
  std::string_view s = TrimBlanks(text);
  if (s.empty()) return false;
  bool negative = false;
  bool parens = false;
  // A lone "(" or ")" cannot satisfy both tests, so at least two characters are there for substr.
  if (s.front() == '(' && s.back() == ')') {
    parens = true;
    s = TrimBlanks(s.substr(1, s.size() - 2));
  }
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
    s = TrimBlanks(s);
  }
  // Parentheses already mean negative: "(5)" reads as -5, and "(-5)" is refused.
  if (parens && negative) return false;
  std::string clean;
  clean.reserve(s.size() + 1);
  size_t i = 0;
  bool digits = false;
  while (i < s.size()) {
    if (s[i] >= '0' && s[i] <= '9') {
      clean.push_back(s[i++]);
      digits = true;
    } else if (const size_t length = digits ? SeparatorLengthAt(s, i, fs.ThousandSeparator) : 0) {
      i += length;
    } else {
      break;
    }
  }
  if (const size_t length = SeparatorLengthAt(s, i, fs.DecimalSeparator)) {
    clean.push_back('.');
    i += length;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      clean.push_back(s[i++]);
      digits = true;
    }
  }
  // Digits on one side of the decimal separator suffice, as in ".5" or "5.", but a separator alone
  // is no number.
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') clean.push_back(s[i++]);
    if (i == start) return false;
  }
  if (i != s.size()) return false;
  char* end = nullptr;
  double v = std::strtod(clean.c_str(), &end);
  // Too large a number, such as 1e999, is refused, while one too small for a double is accepted as
  // it comes back from strtod.
  if (std::isinf(v)) return false;
  result = (negative || parens) ? -v : v;
  return true;
}

bool VarTextToDate(std::string_view text, TDateTime& result) {
  std::string_view s = TrimBlanks(text);
  if (s.empty()) return false;
  return TryStrToDateTime(s, result, Settings());
}

// Takes the two words in any ASCII case, or any number the locale parser reads, zero being false.
bool VarTextToLogical(std::string_view text, bool& result) {
  std::string_view s = TrimBlanks(text);
  if (SameTextAscii(s, "True")) { result = true; return true; }
  if (SameTextAscii(s, "False")) { result = false; return true; }
  double number;
  if (VarTextToReal(s, number)) { result = number != 0; return true; }
  return false;
}

// ---------------------------------------------------------------------------------------
// The readers: each throwing reader is its Try form plus the variant error.

bool Variant::TryAsIntegerSlow(int32_t& out) const {
  switch (type_) {
    case VarType::Integer: case VarType::SmallInt: case VarType::Byte: out = u_.i32; return true;
    // A real, single or currency out of range raises EInvalidOp here, even in the Try form. Kinds
    // that reach TryChangeType, such as text, give false instead.
    case VarType::Real: out = RoundToInt32(u_.real); return true;
    case VarType::Single: out = RoundToInt32(u_.single); return true;
    case VarType::Currency: out = RoundToInt32((long double)u_.i64 / 10000.0L); return true;
    default: {
      Variant v;
      if (!TryChangeType(VarType::Integer, v)) return false;
      out = v.u_.i32;
      return true;
    }
  }
}

bool Variant::TryAsRealSlow(double& out) const {
  switch (type_) {
    case VarType::Integer: case VarType::SmallInt: case VarType::Byte: out = u_.i32; return true;
    case VarType::Real: case VarType::Date: out = u_.real; return true;
    case VarType::Single: out = u_.single; return true;
    case VarType::Currency: out = static_cast<double>((long double)u_.i64 / 10000.0L); return true;
    default: {
      Variant v;
      if (!TryChangeType(VarType::Real, v)) return false;
      out = v.u_.real;
      return true;
    }
  }
}

bool Variant::TryAsLogicalSlow(bool& out) const {
  if (type_ == VarType::Logical) {
    out = u_.i32 != 0;
    return true;
  }
  Variant v;
  if (!TryChangeType(VarType::Logical, v)) return false;
  out = v.u_.i32 != 0;
  return true;
}

bool Variant::TryAsText(std::string& out) const {
  if (type_ == VarType::Text) {
    out.assign(RawText());
    return true;
  }
  Variant t;
  if (!TryChangeType(VarType::Text, t)) return false;
  out.assign(t.RawText());
  return true;
}

bool Variant::TryAsCurrency(Currency& out) const {
  switch (type_) {
    // Widened to 64 bits before multiplying; the largest 32-bit integer times 10000 fits easily.
    case VarType::Integer: case VarType::SmallInt: case VarType::Byte: out = Currency(u_.i32) * 10000; return true;
    case VarType::Currency: out = u_.i64; return true;
    case VarType::Real: return RealToCurrency(u_.real, out);
    default: {
      Variant v;
      if (!TryChangeType(VarType::Currency, v)) return false;
      out = v.u_.i64;
      return true;
    }
  }
}

int32_t Variant::AsIntegerSlow() const {
  int32_t out;
  if (!TryAsInteger(out)) CastError();
  return out;
}

double Variant::AsRealSlow() const {
  double out;
  if (!TryAsReal(out)) CastError();
  return out;
}

bool Variant::AsLogical() const {
  bool out;
  if (!TryAsLogical(out)) CastError();
  return out;
}

std::string Variant::AsText() const {
  std::string out;
  if (!TryAsText(out)) CastError();
  return out;
}

Currency Variant::AsCurrency() const {
  Currency out;
  if (!TryAsCurrency(out)) CastError();
  return out;
}

TDateTime Variant::AsDate() const {
  if (type_ == VarType::Date) return u_.real;
  return ChangeType(VarType::Date).u_.real;
}

// ---------------------------------------------------------------------------------------
// General coercion

Variant Variant::ChangeType(VarType target) const {
  Variant out;
  if (!TryChangeType(target, out)) CastError();
  return out;
}

// Converts to `target` and leaves `out` unassigned on failure. The order of the tests matters: the
// same kind is copied first, so Null to Null succeeds, and the later steps can rely on neither
// side being Null.
bool Variant::TryChangeType(VarType target, Variant& out) const {
  if (target == type_) {
    out = *this;
    return true;
  }
  if (type_ == VarType::Null) {
    if (target == VarType::Empty) {
      out = Variant();
      return true;
    }
    return false;
  }
  if (target == VarType::Null) return false;
  if (target == VarType::Empty) {
    out = Variant();
    return true;
  }

  // The empty value becomes the zero of every kind.
  if (type_ == VarType::Empty) {
    switch (target) {
      case VarType::Integer: out = FromInteger(0); return true;
      case VarType::SmallInt: out = FromSmallInt(0); return true;
      case VarType::Byte: out = FromByte(0); return true;
      case VarType::Real: out = FromReal(0); return true;
      case VarType::Single: out = FromSingle(0); return true;
      case VarType::Currency: out = FromCurrency(0); return true;
      case VarType::Date: out = FromDate(0); return true;
      case VarType::Text: out = FromText(""); return true;
      case VarType::Logical: out = FromLogical(false); return true;
      default: return false;
    }
  }

  // To text.
  if (target == VarType::Text) {
    switch (type_) {
      case VarType::Integer: case VarType::SmallInt: case VarType::Byte: case VarType::Logical:
        // A logical is written as its stored number, not as a word; VarTextToLogical reads such a
        // number back.
        out = FromText(std::to_string(u_.i32));
        return true;
      case VarType::Real: out = FromText(VarRealToText(u_.real)); return true;
      case VarType::Single: out = FromText(VarSingleToText(u_.single)); return true;
      case VarType::Currency: out = FromText(VarCurrencyToText(u_.i64)); return true;
      case VarType::Date: out = FromText(VarDateToText(u_.real)); return true;
      default: return false;
    }
  }

  // From text: parse under the locale, then convert the number or date.
  if (type_ == VarType::Text) {
    std::string_view s = RawText();
    if (target == VarType::Logical) {
      bool b;
      if (!VarTextToLogical(s, b)) return false;
      out = FromLogical(b);
      return true;
    }
    if (target == VarType::Date) {
      TDateTime d;
      // A date reading is tried first; a text that is merely a number then counts as a day number
      // and must pass the date range.
      if (VarTextToDate(s, d)) {
        out = FromDate(d);
        return true;
      }
      double number;
      if (!VarTextToReal(s, number)) return false;
      return FromReal(number).TryChangeType(VarType::Date, out);
    }
    double number;
    if (!VarTextToReal(s, number)) return false;
    if (target == VarType::Currency) {
      // Parse the currency directly so that four decimals are kept exactly.
      Currency c;
      if (!RealToCurrency(number, c)) return false;
      out = FromCurrency(c);
      return true;
    }
    if (target == VarType::Real) {
      out = FromReal(number);
      return true;
    }
    // The integer kinds and Single take the numeric path below for rounding and range checks:
    // "2.5" to Integer gives 2, and "300" to Byte fails.
    return FromReal(number).TryChangeType(target, out);
  }

  // Between numeric kinds (logical counts as -1 / 0, a date as its day count).
  long double value;
  switch (type_) {
    case VarType::Integer: case VarType::SmallInt: case VarType::Byte: case VarType::Logical:
      value = u_.i32;
      break;
    case VarType::Real: case VarType::Date: value = u_.real; break;
    case VarType::Single: value = u_.single; break;
    case VarType::Currency: value = (long double)u_.i64 / 10000.0L; break;
    default: return false;
  }
  switch (target) {
    case VarType::Logical: out = FromLogical(value != 0); return true;
    case VarType::Real: out = FromReal(static_cast<double>(value)); return true;
    case VarType::Single: {
      // Infinities are refused here; NaN passes, as its comparison is false.
      if (std::fabs(value) > std::numeric_limits<float>::max()) return false;
      out = FromSingle(static_cast<float>(value));
      return true;
    }
    case VarType::Date: {
      // Written as a negated "inside" test so that NaN is refused along with days out of range.
      if (!(value >= kMinDate && value <= kMaxDate)) return false;
      out = FromDate(static_cast<double>(value));
      return true;
    }
    case VarType::Currency: {
      // Whole numbers are scaled in integer arithmetic, with no rounding or range check needed.
      if (type_ == VarType::Integer || type_ == VarType::SmallInt || type_ == VarType::Byte ||
          type_ == VarType::Logical) {
        out = FromCurrency(Currency(u_.i32) * 10000);
        return true;
      }
      Currency c;
      if (!RealToCurrency(value, c)) return false;
      out = FromCurrency(c);
      return true;
    }
    case VarType::Integer: {
      int32_t i;
      if (!RoundInto(value, i)) return false;
      out = FromInteger(i);
      return true;
    }
    case VarType::SmallInt: {
      int16_t i;
      if (!RoundInto(value, i)) return false;
      out = FromSmallInt(i);
      return true;
    }
    case VarType::Byte: {
      uint8_t i;
      if (!RoundInto(value, i)) return false;
      out = FromByte(i);
      return true;
    }
    default: return false;
  }
}

}  // namespace quor
