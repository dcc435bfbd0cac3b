// SPDX-License-Identifier: MIT
#include "rtl/numformat.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// The most significant digits an extended value yields, and a currency value (an int64
// has 19 digits).
constexpr int kRealDigits = 18;
constexpr int kCurrencyDigits = 19;
// Decimals asked for by the general and exponent formats: all there are.
constexpr int kAllDecimals = 9999;
// A pattern this long or longer is refused, as the platform refuses it.
constexpr size_t kMaxPatternLength = 225;
// A pattern writes at most this many exponent digits, whatever number of zeros it asks for.
constexpr size_t kMaxExponentDigits = 4;
// A value of 10^18 or more (19 integer digits) is written by FormatFloat in the general
// format when the pattern asks for fixed notation.
constexpr int kMaxFixedExponent = 18;

// A number as decimal digits: value = 0.digits * 10^exponent, the sign apart. Digits carry
// no trailing zeros; zero has no digits and exponent 0.
struct Decimal {
  enum Kind { Finite, Infinite, NotANumber } kind = Finite;
  bool negative = false;
  int exponent = 0;
  std::string digits;

  bool IsZero() const { return kind == Finite && digits.empty(); }
};

void Normalize(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.exponent = 0;
    d.negative = false;  // no "-0"
  }
}

// The extended value to 18 significant digits, correctly rounded from its binary value.
Decimal FromReal(long double v) {
  Decimal d;
  if (std::isnan(v)) {
    d.kind = Decimal::NotANumber;
    return d;
  }
  d.negative = std::signbit(v);
  if (std::isinf(v)) {
    d.kind = Decimal::Infinite;
    return d;
  }
  v = std::fabs(v);
  if (v == 0) {
    d.negative = false;
    return d;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*Le", kRealDigits - 1, v);  // d.ddd...e+XX
  d.digits.push_back(buf[0]);
  const char* p = buf + 2;
  while (*p != 'e') d.digits.push_back(*p++);
  d.exponent = std::atoi(p + 1) + 1;
  Normalize(d);
  return d;
}

Decimal FromCurrency(Currency c) {
  Decimal d;
  d.negative = c < 0;
  uint64_t magnitude = c < 0 ? uint64_t(0) - uint64_t(c) : uint64_t(c);
  if (magnitude == 0) {
    d.negative = false;
    return d;
  }
  d.digits = std::to_string(magnitude);
  d.exponent = int(d.digits.size()) - 4;
  Normalize(d);
  return d;
}

// Rounds to at most `precision` significant digits and at most `decimals` digits after
// the decimal point, halves away from zero (the digits are already decimal).
void Round(Decimal& d, int precision, int decimals) {
  if (d.kind != Decimal::Finite || d.digits.empty()) return;
  const long keep = std::min<long>(precision, long(d.exponent) + decimals);
  if (keep < 0) {
    d.digits.clear();
    Normalize(d);
    return;
  }
  if (size_t(keep) >= d.digits.size()) return;
  const bool up = d.digits[size_t(keep)] >= '5';
  d.digits.resize(size_t(keep));
  if (up) {
    while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
    if (d.digits.empty()) {
      d.digits.assign(1, '1');
      ++d.exponent;
    } else {
      ++d.digits.back();
    }
  }
  Normalize(d);
}

std::string Special(const Decimal& d) {
  if (d.kind == Decimal::NotANumber) return "NAN";
  return d.negative ? "-INF" : "INF";
}

char DigitAt(const Decimal& d, long index) {
  return index >= 0 && size_t(index) < d.digits.size() ? d.digits[size_t(index)] : '0';
}

// Integer part of a rounded decimal, "0" when it has none.
std::string IntegerPart(const Decimal& d) {
  if (d.exponent <= 0) return "0";
  std::string s;
  for (int i = 0; i < d.exponent; ++i) s += DigitAt(d, i);
  return s;
}

std::string Group(const std::string& integerDigits, char separator) {
  if (separator == '\0') return integerDigits;
  std::string out;
  const size_t n = integerDigits.size();
  for (size_t i = 0; i < n; ++i) {
    out += integerDigits[i];
    const size_t left = n - i - 1;
    if (left > 0 && left % 3 == 0) AppendSeparator(out, separator);
  }
  return out;
}

std::string GeneralText(const Decimal& d, int precision, const FormatSettings& fs) {
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int e = d.exponent;
  const long n = long(d.digits.size());
  if (e > precision || e < -3) {
    out += d.digits[0];
    if (n > 1) {
      AppendSeparator(out, fs.DecimalSeparator);
      out.append(d.digits, 1, std::string::npos);
    }
    out += 'E';
    out += std::to_string(e - 1);
    return out;
  }
  if (e <= 0) {
    out += '0';
    AppendSeparator(out, fs.DecimalSeparator);
    out.append(size_t(-e), '0');
    out += d.digits;
    return out;
  }
  out += IntegerPart(d);
  if (n > e) {
    AppendSeparator(out, fs.DecimalSeparator);
    out.append(d.digits, size_t(e), std::string::npos);
  }
  return out;
}

std::string ExponentText(const Decimal& d, int precision, int expDigits,
                         const FormatSettings& fs) {
  std::string out = d.negative ? "-" : "";
  out += DigitAt(d, 0);
  if (precision > 1) {
    AppendSeparator(out, fs.DecimalSeparator);
    for (int i = 1; i < precision; ++i) out += DigitAt(d, i);
  }
  const int e = d.digits.empty() ? 0 : d.exponent - 1;
  out += 'E';
  out += e < 0 ? '-' : '+';
  const std::string digits = std::to_string(e < 0 ? -e : e);
  if (int(digits.size()) < expDigits) out.append(size_t(expDigits) - digits.size(), '0');
  out += digits;
  return out;
}

// The unsigned amount with `decimals` decimals, grouped when asked.
std::string FixedDigits(const Decimal& d, int decimals, bool grouped, const FormatSettings& fs) {
  std::string out = IntegerPart(d);
  if (grouped) out = Group(out, fs.ThousandSeparator);
  if (decimals > 0) {
    AppendSeparator(out, fs.DecimalSeparator);
    for (int i = 0; i < decimals; ++i) out += DigitAt(d, long(d.exponent) + i);
  }
  return out;
}

// Placement of the currency text ($) around the amount (1), by the settings' codes.
constexpr const char* kPositiveCurrency[] = {"$1", "1$", "$ 1", "1 $"};
constexpr const char* kNegativeCurrency[] = {
    "($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
    "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

std::string CurrencyText(const Decimal& d, int decimals, const FormatSettings& fs) {
  const std::string amount = FixedDigits(d, decimals, true, fs);
  const char* pattern = d.negative ? kNegativeCurrency[fs.NegCurrFormat % 16]
                                   : kPositiveCurrency[fs.CurrencyFormat % 4];
  std::string out;
  for (const char* p = pattern; *p; ++p) {
    if (*p == '$') out += fs.CurrencyString;
    else if (*p == '1') out += amount;
    else out += *p;
  }
  return out;
}

// The number formats of FloatToStrF and CurrToStrF on an unrounded decimal.
std::string FormatDecimal(const Decimal& value, TFloatFormat format, int precision, int digits,
                          const FormatSettings& fs) {
  if (value.kind != Decimal::Finite) return Special(value);
  Decimal d = value;
  switch (format) {
    case TFloatFormat::ffExponent:
      Round(d, precision, kAllDecimals);
      return ExponentText(d, precision, digits, fs);
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency:
      Round(d, precision, digits);
      // An integer part longer than the precision cannot be shown exactly in fixed
      // notation: the general format takes over.
      if (d.exponent <= precision) {
        if (format == TFloatFormat::ffCurrency) return CurrencyText(d, digits, fs);
        const std::string text = FixedDigits(d, digits, format == TFloatFormat::ffNumber, fs);
        return d.negative ? "-" + text : text;
      }
      d = value;
      [[fallthrough]];
    default:
      Round(d, precision, kAllDecimals);
      return GeneralText(d, precision, fs);
  }
}

int ClampDigits(int digits) { return std::clamp(digits, 0, 18); }

// ---------------------------------------------------------------------------------------
// Patterns of FormatFloat and FormatCurr

// One section of a pattern, scanned for its placeholders.
struct Section {
  std::string_view text;
  int digitCount = 0;      // 0 and # placeholders before the exponent
  int decimalIndex = 0;    // placeholders before the decimal point
  int minInteger = 0;      // integer digits always shown (from the first 0 on)
  int minDecimals = 0;     // decimals always shown (up to the last 0)
  bool thousands = false;  // a comma anywhere
  bool scientific = false;
};

// Splits the pattern at the semicolons that are not quoted; at most three sections.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  size_t start = 0, i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      const size_t close = pattern.find(c, i + 1);
      i = close == std::string_view::npos ? pattern.size() : close + 1;
    } else if (c == ';') {
      sections.push_back(pattern.substr(start, i - start));
      if (sections.size() == 3) return sections;
      start = ++i;
    } else {
      ++i;
    }
  }
  sections.push_back(pattern.substr(start));
  return sections;
}

// Whether an E or e at `i` starts an exponent (it is followed by + or -).
bool ExponentAt(std::string_view s, size_t i) {
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

Section ScanSection(std::string_view text) {
  Section s;
  s.text = text;
  int decimalIndex = -1, firstZero = -1, lastZero = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      const size_t close = text.find(c, i + 1);
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else if (ExponentAt(text, i)) {
      s.scientific = true;
      i += 2;
      while (i < text.size() && text[i] == '0') ++i;
    } else {
      if (c == ',') s.thousands = true;
      else if (c == '.' && decimalIndex < 0) decimalIndex = s.digitCount;
      else if (c == '#') ++s.digitCount;
      else if (c == '0') {
        if (firstZero < 0) firstZero = s.digitCount;
        ++s.digitCount;
        lastZero = s.digitCount;
      }
      ++i;
    }
  }
  s.decimalIndex = decimalIndex < 0 ? s.digitCount : decimalIndex;
  s.minInteger = firstZero < 0 ? 0 : std::max(0, s.decimalIndex - firstZero);
  s.minDecimals = std::max(0, lastZero - s.decimalIndex);
  return s;
}

// Writes one section for a rounded decimal (the sign is the caller's).
std::string ApplySection(const Section& s, const Decimal& d, const FormatSettings& fs) {
  // The digits shown before and after the decimal point, and the exponent shown.
  std::string intDigits, decDigits;
  long exponent = 0;
  if (s.scientific) {
    if (!d.digits.empty()) {
      exponent = long(d.exponent) - s.decimalIndex;
      for (int i = 0; i < s.decimalIndex; ++i) intDigits += DigitAt(d, i);
      if (d.digits.size() > size_t(s.decimalIndex)) decDigits = d.digits.substr(size_t(s.decimalIndex));
    }
  } else if (!d.digits.empty()) {
    for (long i = 0; i < d.exponent; ++i) intDigits += DigitAt(d, i);
    // Positions before the first digit (a value below 0.1) read as zeros.
    for (long i = d.exponent; i < long(d.digits.size()); ++i) decDigits += DigitAt(d, i);
  }
  if (int(intDigits.size()) < s.minInteger) intDigits.insert(0, size_t(s.minInteger) - intDigits.size(), '0');
  if (int(decDigits.size()) < s.minDecimals) decDigits.append(size_t(s.minDecimals) - decDigits.size(), '0');

  std::string out;
  const long intLen = long(intDigits.size());
  auto putInteger = [&](long from, long to) {  // digits [from, to) of intDigits
    for (long k = from; k < to; ++k) {
      out += intDigits[size_t(k)];
      const long left = intLen - k - 1;  // digits still to come
      if (s.thousands && left > 0 && left % 3 == 0 && fs.ThousandSeparator != '\0')
        AppendSeparator(out, fs.ThousandSeparator);
    }
  };
  int placeholder = 0;
  size_t i = 0;
  const std::string_view t = s.text;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '\'' || c == '"') {
      const size_t close = t.find(c, i + 1);
      const size_t end = close == std::string_view::npos ? t.size() : close;
      out += t.substr(i + 1, end - i - 1);
      i = close == std::string_view::npos ? t.size() : close + 1;
    } else if (ExponentAt(t, i)) {
      out += c;
      if (t[i + 1] == '+' || exponent < 0) out += exponent < 0 ? '-' : '+';
      i += 2;
      size_t minDigits = 0;
      while (i < t.size() && t[i] == '0') {
        ++minDigits;
        ++i;
      }
      minDigits = std::min(minDigits, kMaxExponentDigits);
      const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
      if (e.size() < minDigits) out.append(minDigits - e.size(), '0');
      out += e;
    } else if (c == '0' || c == '#') {
      if (placeholder < s.decimalIndex) {
        // Integer placeholder; the first one also takes the digits the pattern has no
        // room for.
        const long position = s.decimalIndex - placeholder;  // from the right, 1-based
        if (placeholder == 0) putInteger(0, std::max(0L, intLen - position + 1));
        else if (intLen >= position) putInteger(intLen - position, intLen - position + 1);
      } else {
        if (placeholder == 0) putInteger(0, intLen);  // no integer placeholders at all
        const int k = placeholder - s.decimalIndex;
        if (k == 0 && !decDigits.empty()) AppendSeparator(out, fs.DecimalSeparator);
        if (size_t(k) < decDigits.size()) out += decDigits[size_t(k)];
      }
      ++placeholder;
      ++i;
    } else {
      if (c != ',' && c != '.') out += c;
      ++i;
    }
  }
  return out;
}

// The whole FormatFloat/FormatCurr work; `maxDigits` is 18 for reals, 19 for currency.
std::string FormatPattern(std::string_view pattern, const Decimal& value, int maxDigits,
                          const FormatSettings& fs) {
  if (pattern.size() >= kMaxPatternLength) throw EConvertError(SFormatTooLong);
  if (value.kind != Decimal::Finite) return Special(value);
  const std::vector<std::string_view> sections = SplitSections(pattern);
  // A missing or empty section falls back to the first.
  auto pick = [&](int index) {
    return size_t(index) < sections.size() && !sections[size_t(index)].empty() ? index : 0;
  };
  auto rounded = [&](const Section& s) {
    Decimal d = value;
    if (s.scientific) Round(d, std::min(s.digitCount, maxDigits), kAllDecimals);
    else Round(d, maxDigits, s.digitCount - s.decimalIndex);
    return d;
  };

  // An empty section (only the first can be picked empty) gives the general format.
  auto general = [&] {
    Decimal d = value;
    Round(d, 15, kAllDecimals);
    return GeneralText(d, 15, fs);
  };

  int index = pick(value.IsZero() ? 2 : value.negative ? 1 : 0);
  if (sections[size_t(index)].empty()) return general();
  Section section = ScanSection(sections[size_t(index)]);
  // Fixed notation has no room for the digits of a value this large.
  if (!section.scientific && value.exponent > kMaxFixedExponent) return general();
  Decimal d = rounded(section);
  if (d.IsZero() && !value.IsZero()) {
    // A value that rounds to zero is written as zero, by the zero section.
    index = pick(2);
    if (sections[size_t(index)].empty()) return general();
    section = ScanSection(sections[size_t(index)]);
    d = Decimal{};
  }
  std::string out = ApplySection(section, d, fs);
  // The first section serves negative values only when there is no second one: then the
  // minus sign is written in front.
  if (d.negative && index == 0) out.insert(0, 1, '-');
  return out;
}

// ---------------------------------------------------------------------------------------
// Parsing

void SkipBlanks(std::string_view s, size_t& i) {
  while (i < s.size() && s[i] == ' ') ++i;
}

// An optionally signed decimal number with the settings' decimal separator and an optional
// exponent, blanks around it: sign, mantissa digits (without the separator), the count of
// digits after the separator and the exponent.
// The powers of ten a long double of a 64-bit mantissa holds exactly: 10^0 .. 10^27.
constexpr bool kExactDecimals = std::numeric_limits<long double>::digits == 64;
constexpr auto kExactPowersOfTen = [] {
  std::array<long double, 28> powers{};
  long double p = 1;
  for (long double& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

struct ScannedNumber {
  bool negative = false;
  std::string digits;
  long fractionDigits = 0;
  long exponent = 0;
};

bool ScanNumber(std::string_view s, char decimalSeparator, ScannedNumber& n) {
  size_t i = 0;
  SkipBlanks(s, i);
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) n.negative = s[i++] == '-';
  bool separator = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      n.digits += c;
      if (separator) ++n.fractionDigits;
    } else if (c == decimalSeparator && !separator) {
      separator = true;
    } else {
      break;
    }
  }
  const bool anyDigit = !n.digits.empty();
  // Leading zeros change nothing: the value is digits * 10^(exponent - fractionDigits).
  n.digits.erase(0, std::min(n.digits.find_first_not_of('0'), n.digits.size()));
  if (!anyDigit) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    const size_t start = i;
    long e = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
      e = std::min(e * 10 + (s[i] - '0'), 100000000L);  // saturates far beyond any range
    if (i == start) return false;
    n.exponent += negativeExponent ? -e : e;
  }
  SkipBlanks(s, i);
  return i == s.size();
}

}  // namespace

std::string FloatToStr(long double value, const FormatSettings& fs) {
  return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, fs);
}

std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                        const FormatSettings& fs) {
  return FormatDecimal(FromReal(value), format, std::clamp(precision, 2, kRealDigits),
                       ClampDigits(digits), fs);
}

std::string FormatFloat(std::string_view pattern, long double value, const FormatSettings& fs) {
  return FormatPattern(pattern, FromReal(value), kRealDigits, fs);
}

std::string CurrToStr(Currency value, const FormatSettings& fs) {
  return CurrToStrF(value, TFloatFormat::ffGeneral, 0, fs);
}

std::string CurrToStrF(Currency value, TFloatFormat format, int digits, const FormatSettings& fs) {
  return FormatDecimal(FromCurrency(value), format, kCurrencyDigits, ClampDigits(digits), fs);
}

std::string FormatCurr(std::string_view pattern, Currency value, const FormatSettings& fs) {
  return FormatPattern(pattern, FromCurrency(value), kCurrencyDigits, fs);
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToHex(int64_t value, int digits) {
  // A negative 32-bit number is written as its 32-bit two's complement (8 digits); other
  // values as the 64-bit pattern. Padding beyond 32 digits carries no information.
  const uint64_t bits = value < 0 && value >= std::numeric_limits<int32_t>::min()
                            ? uint64_t(uint32_t(int32_t(value)))
                            : uint64_t(value);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(bits));
  std::string out = buf;
  const int width = std::clamp(digits, 0, 32);
  if (int(out.size()) < width) out.insert(0, size_t(width) - out.size(), '0');
  return out;
}

bool TryStrToInt(std::string_view text, int32_t& result) {
  size_t i = 0;
  SkipBlanks(text, i);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  const size_t start = i;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else return false;
    value = value * (hex ? 16 : 10) + uint64_t(digit);
    if (value > 0xFFFFFFFFull) return false;
  }
  if (i == start) return false;
  // Decimal or hexadecimal, the value must fit in a signed 32-bit integer.
  if (negative ? value > 2147483648ull : value > 2147483647ull) return false;
  result = negative ? int32_t(-int64_t(value)) : int32_t(value);
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t result;
  if (!TryStrToInt(text, result))
    throw EConvertError(Format(SInvalidInteger, std::string(text).c_str()));
  return result;
}

namespace {

// The plain form "digits[separator digits]" with up to 19 significant digits and up to 27
// after the separator, which literals in expressions nearly always take: read in one pass
// to the value TryStrToFloat computes for it. False for any other text.
bool TryPlainDecimal(std::string_view text, char decimalSeparator, long double& result) {
  if (!kExactDecimals) return false;
  uint64_t whole = 0;
  int significant = 0;  // digits from the first one that is not 0
  int fraction = 0;     // digits after the separator
  bool anyDigit = false, separator = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (significant > 0 || c != '0') {
        if (++significant > 19) return false;
        whole = whole * 10 + static_cast<uint64_t>(c - '0');
      }
      if (separator && ++fraction > 27) return false;
    } else if (c == decimalSeparator && !separator) {
      separator = true;
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  if (significant == 0) {
    result = 0.0L;
    return true;
  }
  // As below: the integer and the power of ten are exact, and one operation rounds once.
  const long double power = kExactPowersOfTen[fraction];
  result = fraction > 0 ? static_cast<long double>(whole) / power
                        : static_cast<long double>(whole) * power;
  return true;
}

}  // namespace

bool TryStrToFloat(std::string_view text, long double& result, const FormatSettings& fs) {
  if (TryPlainDecimal(text, fs.DecimalSeparator, result)) return true;
  ScannedNumber n;
  if (!ScanNumber(text, fs.DecimalSeparator, n)) return false;
  if (n.digits.empty()) {
    result = n.negative ? -0.0L : 0.0L;
    return true;
  }
  // Up to 19 digits make an integer that a long double holds exactly, and so are the powers
  // of ten up to 10^27 (5^27 < 2^63); one multiplication or division of the two rounds
  // once, to nearest, which is the correctly rounded value strtold gives as well.
  const long scale = n.exponent - n.fractionDigits;
  if (kExactDecimals && n.digits.size() <= 19 && scale >= -27 && scale <= 27) {
    uint64_t whole = 0;
    for (char c : n.digits) whole = whole * 10 + static_cast<uint64_t>(c - '0');
    const long double power = kExactPowersOfTen[scale < 0 ? -scale : scale];
    const long double v = scale < 0 ? static_cast<long double>(whole) / power
                                    : static_cast<long double>(whole) * power;
    result = n.negative ? -v : v;
    return true;
  }
  // Hand the C library a plain "0.DIGITSeEXP" so the locale of the C library plays no
  // part; strtold rounds correctly.
  const long exponent = n.exponent - n.fractionDigits + long(n.digits.size());
  std::string plain = n.negative ? "-0." : "0.";
  plain += n.digits;
  plain += 'e';
  plain += std::to_string(exponent);
  errno = 0;
  char* end = nullptr;
  const long double v = std::strtold(plain.c_str(), &end);
  if (std::isinf(v)) return false;  // beyond the extended range
  result = v;
  return true;
}

long double StrToFloat(std::string_view text, const FormatSettings& fs) {
  long double result;
  if (!TryStrToFloat(text, result, fs))
    throw EConvertError(Format(SInvalidFloat, std::string(text).c_str()));
  return result;
}

bool TryStrToCurr(std::string_view text, Currency& result, const FormatSettings& fs) {
  ScannedNumber n;
  if (!ScanNumber(text, fs.DecimalSeparator, n)) return false;
  if (n.digits.empty()) {
    result = 0;
    return true;
  }
  // value * 10000 = digits * 10^shift, done on the decimal digits so nothing is lost;
  // the dropped digits round to nearest, ties to even.
  const long shift = n.exponent - n.fractionDigits + 4;
  std::string whole = n.digits;
  std::string dropped;
  if (shift >= 0) {
    if (long(whole.size()) + shift > 19) return false;
    whole.append(size_t(shift), '0');
  } else {
    const long keep = long(whole.size()) + shift;
    if (keep <= 0) {
      dropped = std::string(size_t(-keep), '0') + whole;
      whole.clear();
    } else {
      dropped = whole.substr(size_t(keep));
      whole.resize(size_t(keep));
    }
  }
  if (whole.size() > 19) return false;
  uint64_t magnitude = 0;
  for (char c : whole) magnitude = magnitude * 10 + uint64_t(c - '0');
  if (!dropped.empty() && dropped[0] >= '5') {
    const bool tie = dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos;
    if (!tie || (magnitude & 1)) ++magnitude;
  }
  const uint64_t limit = n.negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
  if (magnitude > limit) return false;
  result = n.negative ? Currency(uint64_t(0) - magnitude) : Currency(magnitude);
  return true;
}

Currency StrToCurr(std::string_view text, const FormatSettings& fs) {
  Currency result;
  if (!TryStrToCurr(text, result, fs))
    throw EConvertError(Format(SInvalidFloat, std::string(text).c_str()));
  return result;
}

}  // namespace quor
