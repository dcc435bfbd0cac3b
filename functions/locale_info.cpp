// SPDX-License-Identifier: MIT
#include "functions/locale_info.h"

#include <unicode/uloc.h>
#include <unicode/ucurr.h>
#include <unicode/ustring.h>

#include <mutex>

#include "rtl/format_settings.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// The flags an item number may carry besides the item itself.
constexpr uint32_t kItemFlags = 0x80000000u /* no user override */ | 0x40000000u /* ANSI */;

// The id is kept beside the name because LOCALE_ILANGUAGE prints it and several ids may lead to
// one name.
struct Locale {
  uint32_t id = 0;
  std::string name;  // ICU name, "en_US"
  FormatSettings settings;
};

std::string FromUChars(const UChar* text, int32_t length) {
  // A UTF-16 unit needs at most three bytes in UTF-8 (a surrogate pair takes four for its two
  // units), so 10 units get 31 bytes with the terminator and the conversion cannot run out of
  // room.
  std::string utf8(static_cast<size_t>(length) * 3 + 1, '\0');
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &written, text, length, &status);
  if (U_FAILURE(status)) return std::string();
  utf8.resize(static_cast<size_t>(written));
  return utf8;
}

using DisplayFn = int32_t (*)(const char*, const char*, UChar*, int32_t, UErrorCode*);

// A display name of the locale in the language `in` (the locale itself when null).
std::optional<std::string> Display(DisplayFn fn, const Locale& l, const char* in) {
  UChar buffer[256];
  UErrorCode status = U_ZERO_ERROR;
  // Passing the locale's own name as display language yields the native form of the name.
  int32_t length = fn(l.name.c_str(), in ? in : l.name.c_str(), buffer, 256, &status);
  // A name longer than the buffer is an ICU failure and gives nothing rather than a cut text. One
  // that just fills it passes without a terminator, which is why the length is handed on.
  if (U_FAILURE(status) || length <= 0) return std::nullopt;
  return FromUChars(buffer, length);
}

using CodeFn = int32_t (*)(const char*, char*, int32_t, UErrorCode*);

std::optional<std::string> Code(CodeFn fn, const Locale& l) {
  char buffer[64] = {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = fn(l.name.c_str(), buffer, sizeof buffer - 1, &status);
  // ICU reports a missing part as length 0, so a locale without a country, such as "en", gives
  // nothing here, and TagName relies on that.
  if (U_FAILURE(status) || length <= 0) return std::nullopt;
  return std::string(buffer, static_cast<size_t>(length));
}

std::optional<std::string> Iso3Country(const Locale& l) {
  const char* code = uloc_getISO3Country(l.name.c_str());
  // ICU answers an unknown country with an empty string, which becomes no answer.
  if (!code || !*code) return std::nullopt;
  return std::string(code);
}

std::optional<std::string> IsoCurrency(const Locale& l) {
  UChar buffer[8];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucurr_forLocale(l.name.c_str(), buffer, 8, &status);
  if (U_FAILURE(status) || length <= 0) return std::nullopt;
  return FromUChars(buffer, length);
}

// Only language and country enter the tag: "en_US" becomes "en-US", "en" stays "en", and a script
// part is dropped, so "sr_Latn_RS" becomes "sr-RS". Without a language there is no tag.
std::optional<std::string> TagName(const Locale& l) {
  auto language = Code(uloc_getLanguage, l);
  if (!language) return std::nullopt;
  auto country = Code(uloc_getCountry, l);
  return country ? *language + "-" + *country : *language;
}

// One answer per item; `index` picks a day or month for the name ranges.
std::optional<std::string> Answer(const Locale& l, uint32_t item) {
  const FormatSettings& s = l.settings;
  // Items count from Monday, the settings from Sunday at index 1, hence the rotation: Monday has
  // offset 0 and reads index 2, Sunday has offset 6 and reads 7 % 7 + 1 = 1.
  if (item >= LOCALE_SDAYNAME1 && item < LOCALE_SDAYNAME1 + 7)
    return s.LongDayNames[(item - LOCALE_SDAYNAME1 + 1) % 7 + 1];  // Monday first
  if (item >= LOCALE_SABBREVDAYNAME1 && item < LOCALE_SABBREVDAYNAME1 + 7)
    return s.ShortDayNames[(item - LOCALE_SABBREVDAYNAME1 + 1) % 7 + 1];
  // Months run in the same order on both sides and only shift to the 1-based array: item 0x38
  // reads index 1, 0x43 index 12.
  if (item >= LOCALE_SMONTHNAME1 && item < LOCALE_SMONTHNAME1 + 12)
    return s.LongMonthNames[item - LOCALE_SMONTHNAME1 + 1];
  if (item >= LOCALE_SABBREVMONTHNAME1 && item < LOCALE_SABBREVMONTHNAME1 + 12)
    return s.ShortMonthNames[item - LOCALE_SABBREVMONTHNAME1 + 1];
  switch (item) {
    // The mask keeps the language part and drops the sort order above it; 0x0409 gives "0409",
    // with leading zeros kept.
    case LOCALE_ILANGUAGE: return Format("%04x", l.id & 0xFFFF);
    case LOCALE_SLANGUAGE: return Display(uloc_getDisplayName, l, "en");
    case LOCALE_SNATIVELANGNAME: return Display(uloc_getDisplayLanguage, l, nullptr);
    case LOCALE_SENGLANGUAGE: return Display(uloc_getDisplayLanguage, l, "en");
    case LOCALE_SCOUNTRY: return Display(uloc_getDisplayCountry, l, "en");
    case LOCALE_SENGCOUNTRY: return Display(uloc_getDisplayCountry, l, "en");
    case LOCALE_SNATIVECTRYNAME: return Display(uloc_getDisplayCountry, l, nullptr);
    case LOCALE_SABBREVCTRYNAME: return Iso3Country(l);
    case LOCALE_SISO639LANGNAME: return Code(uloc_getLanguage, l);
    case LOCALE_SISO3166CTRYNAME: return Code(uloc_getCountry, l);
    case LOCALE_SNAME: return TagName(l);
    case LOCALE_SLIST: return std::string(1, s.ListSeparator);
    case LOCALE_SDECIMAL: return std::string(1, s.DecimalSeparator);
    case LOCALE_STHOUSAND: return std::string(1, s.ThousandSeparator);
    case LOCALE_SCURRENCY: return s.CurrencyString;
    case LOCALE_SINTLSYMBOL: return IsoCurrency(l);
    case LOCALE_ICURRDIGITS: return Format("%d", s.CurrencyDecimals);
    case LOCALE_ICURRENCY: return Format("%d", s.CurrencyFormat);
    case LOCALE_INEGCURR: return Format("%d", s.NegCurrFormat);
    case LOCALE_SDATE: return std::string(1, s.DateSeparator);
    case LOCALE_STIME: return std::string(1, s.TimeSeparator);
    case LOCALE_SSHORTDATE: return s.ShortDateFormat;
    case LOCALE_SLONGDATE: return s.LongDateFormat;
    case LOCALE_STIMEFORMAT: return s.LongTimeFormat;
    case LOCALE_S1159: return s.TimeAMString;
    case LOCALE_S2359: return s.TimePMString;
    default: return std::nullopt;
  }
}

// Reading a locale's settings opens several ICU services; expressions ask per record, so
// the last locale asked for is kept.
bool FindLocale(uint32_t id, Locale& out) {
  // The mutex guards both the cached locale and its flag, which all threads share.
  static std::mutex mutex;
  static Locale cached;
  static bool haveCached = false;

  std::string name;
  if (id == LOCALE_NEUTRAL || id == LOCALE_USER_DEFAULT || id == LOCALE_SYSTEM_DEFAULT) {
    name = Settings().LocaleName;
    id = Settings().LocaleId;
  } else {
    char buffer[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = uloc_getLocaleForLCID(id, buffer, sizeof buffer - 1, &status);
    if (U_FAILURE(status) || length <= 0) return false;
    name.assign(buffer, static_cast<size_t>(length));
  }
  if (name.empty()) return false;

  std::lock_guard<std::mutex> lock(mutex);
  // Both parts must match: the same name under another id must not answer with the old id, and a
  // changed user locale must reload.
  if (!haveCached || cached.name != name || cached.id != id) {
    cached.id = id;
    cached.name = name;
    cached.settings = FormatSettings::FromLocale(name);
    haveCached = true;
  }
  // The copy is made under the lock, so the caller can read it after another thread has replaced
  // the cached locale.
  out = cached;
  return true;
}

}  // namespace

std::optional<std::string> LocaleInfo(uint32_t localeId, uint32_t item) {
  Locale locale;
  if (!FindLocale(localeId, locale)) return std::nullopt;
  // Flags are cleared first because Answer compares whole item numbers: 0x8000000E becomes 0x0E,
  // the decimal separator. The flags therefore do not alter the answer.
  return Answer(locale, item & ~kItemFlags);
}

}  // namespace quor
