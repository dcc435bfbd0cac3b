// SPDX-License-Identifier: MIT
// Format settings read from ICU's locale data: the counterpart of the platform's reading of
// the user's regional settings at program start.

#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/unum.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "rtl/codepage.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

using icu::UnicodeString;

std::string ToUtf8(const UnicodeString& s) {
  std::string utf8;
  s.toUTF8String(utf8);
  return utf8;
}

// A separator is one byte: a code page 1250 character.
std::string ToCp1250(const UnicodeString& s) { return Utf8ToCp1250(ToUtf8(s)); }

// One code page 1250 character for a separator symbol; the space-like ones that code page
// 1250 lacks (narrow no-break space, thin space) become the no-break space it has.
char SeparatorChar(const UnicodeString& symbol, char fallback) {
  if (symbol.length() != 1) return fallback;
  const UChar c = symbol.charAt(0);
  if (c == 0x202F || c == 0x2009 || c == 0x2007) return '\xA0';
  const std::string s = ToCp1250(symbol);
  return s.size() == 1 && s[0] != '?' ? s[0] : fallback;
}

bool IsIcuSpace(UChar c) { return c == 0x20 || c == 0xA0 || c == 0x202F || c == 0x2009; }

// The locale names of the C library ("de_DE.UTF-8", "sk_SK@euro") without their code set
// and modifier; "C" and "POSIX" name no language.
std::string BaseLocaleName(const std::string& name) {
  const std::string_view base = std::string_view(name).substr(0, name.find_first_of(".@"));
  if (base == "C" || base == "POSIX") return std::string();
  return std::string(base);
}

// Whether ICU has data for the language of the name; otherwise its root data would give
// neither the user's language nor English.
bool IcuKnowsLanguage(const char* locale) {
  char language[ULOC_LANG_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLanguage(locale, language, sizeof language, &status);
  if (U_FAILURE(status) || language[0] == '\0') return false;
  for (int32_t i = 0, n = uloc_countAvailable(); i < n; ++i) {
    char other[ULOC_LANG_CAPACITY] = {};
    UErrorCode s = U_ZERO_ERROR;
    uloc_getLanguage(uloc_getAvailable(i), other, sizeof other, &s);
    if (U_SUCCESS(s) && std::string(other) == language) return true;
  }
  return false;
}

struct DateFormatCloser {
  void operator()(UDateFormat* f) const { udat_close(f); }
};
struct NumberFormatCloser {
  void operator()(UNumberFormat* f) const { unum_close(f); }
};
using DateFormatPtr = std::unique_ptr<UDateFormat, DateFormatCloser>;
using NumberFormatPtr = std::unique_ptr<UNumberFormat, NumberFormatCloser>;

DateFormatPtr OpenDateFormat(UDateFormatStyle time, UDateFormatStyle date, const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  UDateFormat* f = udat_open(time, date, locale, nullptr, 0, nullptr, 0, &status);
  if (U_FAILURE(status)) return nullptr;
  return DateFormatPtr(f);
}

UnicodeString DatePattern(UDateFormat* f) {
  UChar buf[256];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = udat_toPattern(f, false, buf, 256, &status);
  if (U_FAILURE(status)) return UnicodeString();
  return UnicodeString(buf, n);
}

UnicodeString DateSymbol(UDateFormat* f, UDateFormatSymbolType type, int32_t index) {
  UChar buf[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = udat_getSymbols(f, type, index, buf, 128, &status);
  if (U_FAILURE(status)) return UnicodeString();
  return UnicodeString(buf, n);
}

UnicodeString NumberSymbol(UNumberFormat* f, UNumberFormatSymbol symbol) {
  UChar buf[64];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = unum_getSymbol(f, symbol, buf, 64, &status);
  if (U_FAILURE(status)) return UnicodeString();
  return UnicodeString(buf, n);
}

UnicodeString NumberPattern(UNumberFormat* f) {
  UChar buf[256];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = unum_toPattern(f, false, buf, 256, &status);
  if (U_FAILURE(status)) return UnicodeString();
  return UnicodeString(buf, n);
}

// What an ICU pattern letter becomes in the platform's pattern language, by run length.
struct LetterMap {
  char16_t icu;
  const char* forCount[4];  // runs of 1, 2, 3, 4 or more; nullptr drops the field
};
constexpr LetterMap kLetters[] = {
    {u'y', {"yyyy", "yyyy", "yyyy", "yyyy"}},  // the platform shows four-digit years
    {u'Y', {"yyyy", "yyyy", "yyyy", "yyyy"}},
    {u'u', {"yyyy", "yyyy", "yyyy", "yyyy"}},
    {u'M', {"M", "MM", "MMM", "MMMM"}},
    {u'L', {"M", "MM", "MMM", "MMMM"}},
    {u'd', {"d", "dd", "dd", "dd"}},
    {u'E', {"ddd", "ddd", "ddd", "dddd"}},
    {u'c', {"ddd", "ddd", "ddd", "dddd"}},
    {u'e', {"ddd", "ddd", "ddd", "dddd"}},
    {u'a', {"AMPM", "AMPM", "AMPM", "AMPM"}},
    {u'b', {"AMPM", "AMPM", "AMPM", "AMPM"}},
    {u'B', {"AMPM", "AMPM", "AMPM", "AMPM"}},
    // Whether the hour runs to 12 or 24 follows from AMPM being in the pattern.
    {u'h', {"h", "hh", "hh", "hh"}},
    {u'K', {"h", "hh", "hh", "hh"}},
    {u'H', {"h", "hh", "hh", "hh"}},
    {u'k', {"h", "hh", "hh", "hh"}},
    {u'm', {"n", "nn", "nn", "nn"}},
    {u's', {"s", "ss", "ss", "ss"}},
    {u'S', {"z", "zz", "zzz", "zzz"}},
};

const LetterMap* FindLetter(char16_t c) {
  for (const LetterMap& m : kLetters)
    if (m.icu == c) return &m;
  return nullptr;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Text that the platform's formatter copies unchanged only when quoted: letters and
// quotes. The separators / and : stay unquoted, so that they follow the settings' date and
// time separators, which are read from these same patterns.
std::string Quote(const std::string& text) {
  if (text.empty()) return text;
  bool needs = false;
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '"' || c == '\'')
      needs = true;
  if (!needs) return text;
  const char q = text.find('"') == std::string::npos ? '"' : '\'';
  return q + text + q;
}

// Converts an ICU date/time pattern to the platform's pattern language. Fields without a
// counterpart (eras, time zones, week numbers) are dropped together with the blanks
// before them.
std::string ConvertPattern(const UnicodeString& icu) {
  std::string out;
  std::string literal;  // pending literal text, code page 1250
  auto flush = [&] {
    if (out.empty()) literal.erase(0, literal.find_first_not_of(' ') == std::string::npos ? literal.size() : literal.find_first_not_of(' '));
    out += Quote(literal);
    literal.clear();
  };
  const int32_t n = icu.length();
  int32_t i = 0;
  while (i < n) {
    const char16_t c = icu.charAt(i);
    if (c == u'\'') {
      // '' is a quote; 'text' is literal text.
      if (i + 1 < n && icu.charAt(i + 1) == u'\'') {
        literal += '\'';
        i += 2;
        continue;
      }
      int32_t j = i + 1;
      UnicodeString text;
      while (j < n) {
        if (icu.charAt(j) == u'\'') {
          if (j + 1 < n && icu.charAt(j + 1) == u'\'') {
            text += u'\'';
            j += 2;
            continue;
          }
          break;
        }
        text += icu.charAt(j++);
      }
      literal += ToUtf8(text);
      i = j + 1;
    } else if (IsAsciiLetter(c)) {
      int32_t j = i;
      while (j < n && icu.charAt(j) == c) ++j;
      const int run = int(j - i);
      i = j;
      const LetterMap* m = FindLetter(c);
      if (m == nullptr) {
        // Drop the field and the blanks that separated it from what came before.
        while (!literal.empty() && (literal.back() == ' ' || literal.back() == '\xA0'))
          literal.pop_back();
        continue;
      }
      flush();
      out += m->forCount[run >= 4 ? 3 : run - 1];
    } else {
      literal += IsIcuSpace(c) ? std::string(" ") : ToUtf8(UnicodeString(c));
      ++i;
    }
  }
  // Trailing blanks and commas left by a dropped field at the end.
  while (!literal.empty() && (literal.back() == ' ' || literal.back() == ',')) literal.pop_back();
  flush();
  return out;
}

// The first separator character between fields of an ICU pattern (outside quotes).
char FirstSeparator(const UnicodeString& icu, char fallback) {
  bool quoted = false;
  bool seenField = false;
  for (int32_t i = 0; i < icu.length(); ++i) {
    const char16_t c = icu.charAt(i);
    if (c == u'\'') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (IsAsciiLetter(c)) {
      seenField = true;
    } else if (seenField && !IsIcuSpace(c) && c != u',') {
      const std::string s = ToCp1250(UnicodeString(c));
      if (s.size() == 1 && s[0] != '?') return s[0];
    }
  }
  return fallback;
}

// The placement of the currency symbol in an ICU currency pattern, written with the
// letters of the platform's tables: $ for the symbol, 1 for the amount.
std::string CurrencyShape(const UnicodeString& pattern) {
  std::string shape;
  bool inNumber = false;
  bool quoted = false;
  for (int32_t i = 0; i < pattern.length(); ++i) {
    const char16_t c = pattern.charAt(i);
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    const bool numberChar = c == u'#' || c == u',' || c == u'.' || (c >= u'0' && c <= u'9');
    if (numberChar) {
      if (!inNumber) shape += '1';
      inNumber = true;
      continue;
    }
    inNumber = false;
    if (c == 0xA4) {
      if (shape.empty() || shape.back() != '$') shape += '$';
    } else if (IsIcuSpace(c)) {
      shape += ' ';
    } else if (c == u'-' || c == u'(' || c == u')') {
      shape += char(c);
    }
  }
  return shape;
}

int IndexOf(const char* const* table, int size, const std::string& shape) {
  for (int i = 0; i < size; ++i)
    if (shape == table[i]) return i;
  return -1;
}

void ReadCurrency(const char* locale, FormatSettings& s) {
  UErrorCode status = U_ZERO_ERROR;
  NumberFormatPtr f(unum_open(UNUM_CURRENCY, nullptr, 0, locale, nullptr, &status));
  if (U_FAILURE(status) || !f) return;
  // A symbol that code page 1250 cannot write (the pound, the yen) gives way to the
  // international code ("GBP").
  std::string symbol = ToUtf8(NumberSymbol(f.get(), UNUM_CURRENCY_SYMBOL));
  const bool code = symbol.find('?') != std::string::npos;
  if (code) symbol = ToUtf8(NumberSymbol(f.get(), UNUM_INTL_CURRENCY_SYMBOL));
  if (!symbol.empty()) s.CurrencyString = symbol;
  const int32_t decimals = unum_getAttribute(f.get(), UNUM_MAX_FRACTION_DIGITS);
  if (decimals >= 0 && decimals <= 9) s.CurrencyDecimals = static_cast<unsigned char>(decimals);

  static const char* const kPositive[] = {"$1", "1$", "$ 1", "1 $"};
  static const char* const kNegative[] = {
      "($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
      "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
  const UnicodeString pattern = NumberPattern(f.get());
  const int32_t semicolon = pattern.indexOf(u';');
  const UnicodeString positive = semicolon < 0 ? pattern : UnicodeString(pattern, 0, semicolon);
  const int pos = IndexOf(kPositive, 4, CurrencyShape(positive));
  if (pos >= 0) s.CurrencyFormat = static_cast<unsigned char>(pos);
  // Without a negative subpattern the amount is the positive one with a minus in front.
  const std::string negativeShape = semicolon < 0 ? "-" + CurrencyShape(positive)
                                                  : CurrencyShape(UnicodeString(pattern, semicolon + 1));
  static const unsigned char kMinusFirst[] = {1, 5, 9, 8};  // "-$1" "-1$" "-$ 1" "-1 $"
  int neg = IndexOf(kNegative, 16, negativeShape);
  if (neg < 0) neg = kMinusFirst[s.CurrencyFormat % 4];
  // A three-letter code needs a blank between it and the amount.
  if (code && s.CurrencyFormat < 2) {
    s.CurrencyFormat = static_cast<unsigned char>(s.CurrencyFormat + 2);
    neg = kMinusFirst[s.CurrencyFormat];
  }
  s.NegCurrFormat = static_cast<unsigned char>(neg);
}

void ReadNumbers(const char* locale, FormatSettings& s) {
  UErrorCode status = U_ZERO_ERROR;
  NumberFormatPtr f(unum_open(UNUM_DECIMAL, nullptr, 0, locale, nullptr, &status));
  if (U_FAILURE(status) || !f) return;
  s.DecimalSeparator = SeparatorChar(NumberSymbol(f.get(), UNUM_DECIMAL_SEPARATOR_SYMBOL), '.');
  s.ThousandSeparator =
      SeparatorChar(NumberSymbol(f.get(), UNUM_GROUPING_SEPARATOR_SYMBOL), s.DecimalSeparator == ',' ? '.' : ',');
  if (s.ThousandSeparator == s.DecimalSeparator) s.ThousandSeparator = s.DecimalSeparator == ',' ? '.' : ',';
  // The list separator must differ from the decimal separator.
  s.ListSeparator = s.DecimalSeparator == ',' ? ';' : ',';
}

void ReadDates(const char* locale, FormatSettings& s) {
  DateFormatPtr shortDate = OpenDateFormat(UDAT_NONE, UDAT_SHORT, locale);
  DateFormatPtr longDate = OpenDateFormat(UDAT_NONE, UDAT_FULL, locale);
  DateFormatPtr shortTime = OpenDateFormat(UDAT_SHORT, UDAT_NONE, locale);
  // ICU's long time carries the time zone; its medium time is the platform's long time.
  DateFormatPtr longTime = OpenDateFormat(UDAT_MEDIUM, UDAT_NONE, locale);
  if (!shortDate || !longDate || !shortTime || !longTime) return;

  const UnicodeString shortDatePattern = DatePattern(shortDate.get());
  s.ShortDateFormat = ConvertPattern(shortDatePattern);
  s.LongDateFormat = ConvertPattern(DatePattern(longDate.get()));
  s.ShortTimeFormat = ConvertPattern(DatePattern(shortTime.get()));
  const UnicodeString longTimePattern = DatePattern(longTime.get());
  s.LongTimeFormat = ConvertPattern(longTimePattern);
  s.DateSeparator = FirstSeparator(shortDatePattern, '/');
  s.TimeSeparator = FirstSeparator(longTimePattern, ':');

  UDateFormat* f = shortDate.get();
  s.TimeAMString = ToUtf8(DateSymbol(f, UDAT_AM_PMS, 0));
  s.TimePMString = ToUtf8(DateSymbol(f, UDAT_AM_PMS, 1));
  // The names standing alone (nominative), as a list of months or days shows them.
  for (int m = 1; m <= 12; ++m) {
    s.ShortMonthNames[m] = ToUtf8(DateSymbol(f, UDAT_STANDALONE_SHORT_MONTHS, m - 1));
    s.LongMonthNames[m] = ToUtf8(DateSymbol(f, UDAT_STANDALONE_MONTHS, m - 1));
  }
  for (int d = 1; d <= 7; ++d) {  // ICU numbers the days from Sunday = 1 as well
    s.ShortDayNames[d] = ToUtf8(DateSymbol(f, UDAT_STANDALONE_SHORT_WEEKDAYS, d));
    s.LongDayNames[d] = ToUtf8(DateSymbol(f, UDAT_STANDALONE_WEEKDAYS, d));
  }
}

}  // namespace

FormatSettings FormatSettings::FromLocale(const std::string& localeName) {
  const std::string base = BaseLocaleName(localeName);
  if (base.empty()) return UsEnglish();
  char canonical[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_canonicalize(base.c_str(), canonical, sizeof canonical, &status);
  if (U_FAILURE(status) || !IcuKnowsLanguage(canonical)) return UsEnglish();

  FormatSettings s = UsEnglish();
  s.LocaleName = canonical;
  const uint32_t lcid = uloc_getLCID(canonical);
  if (lcid != 0) s.LocaleId = lcid;
  ReadNumbers(canonical, s);
  ReadCurrency(canonical, s);
  ReadDates(canonical, s);
  return s;
}

void LoadSettingsFromEnvironment() {
  // The first of these that names a locale wins, as in the C library.
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      Settings() = FormatSettings::FromLocale(value);
      return;
    }
  }
  Settings() = FormatSettings::UsEnglish();
}

}  // namespace quor
