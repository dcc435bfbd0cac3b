// SPDX-License-Identifier: MIT
#pragma once

// Locale information texts for Windows locale identifiers and item numbers, answered from
// ICU: separators, currency, date and time formats, day and month names, language and
// country names.

#include <cstdint>
#include <optional>
#include <string>

namespace quor {

// Windows item numbers (LOCALE_S..., LOCALE_I...) that LocaleInfo answers.
enum LocaleItem : uint32_t {
  LOCALE_ILANGUAGE = 0x01,
  LOCALE_SLANGUAGE = 0x02,
  LOCALE_SNATIVELANGNAME = 0x04,
  LOCALE_SCOUNTRY = 0x06,
  LOCALE_SABBREVCTRYNAME = 0x07,
  LOCALE_SNATIVECTRYNAME = 0x08,
  LOCALE_SLIST = 0x0C,
  LOCALE_SDECIMAL = 0x0E,
  LOCALE_STHOUSAND = 0x0F,
  LOCALE_SCURRENCY = 0x14,
  LOCALE_SINTLSYMBOL = 0x15,
  LOCALE_ICURRDIGITS = 0x19,
  LOCALE_ICURRENCY = 0x1B,
  LOCALE_INEGCURR = 0x1C,
  LOCALE_SDATE = 0x1D,
  LOCALE_STIME = 0x1E,
  LOCALE_SSHORTDATE = 0x1F,
  LOCALE_SLONGDATE = 0x20,
  LOCALE_S1159 = 0x28,
  LOCALE_S2359 = 0x29,
  LOCALE_SDAYNAME1 = 0x2A,         // Monday; ... LOCALE_SDAYNAME7 = 0x30, Sunday
  LOCALE_SABBREVDAYNAME1 = 0x31,   // ... 0x37
  LOCALE_SMONTHNAME1 = 0x38,       // ... 0x43
  LOCALE_SABBREVMONTHNAME1 = 0x44, // ... 0x4F
  LOCALE_SISO639LANGNAME = 0x59,
  LOCALE_SISO3166CTRYNAME = 0x5A,
  LOCALE_SNAME = 0x5C,
  LOCALE_SENGLANGUAGE = 0x1001,
  LOCALE_SENGCOUNTRY = 0x1002,
  LOCALE_STIMEFORMAT = 0x1003,
};

// Identifiers that stand for the user's own locale (that of Settings()).
inline constexpr uint32_t LOCALE_NEUTRAL = 0x0000;
inline constexpr uint32_t LOCALE_USER_DEFAULT = 0x0400;
inline constexpr uint32_t LOCALE_SYSTEM_DEFAULT = 0x0800;

// The text for a locale identifier and an item; nothing when the identifier or the item
// is unknown. Texts are code page 1250; characters outside it become "?".
std::optional<std::string> LocaleInfo(uint32_t localeId, uint32_t item);

}  // namespace quor
