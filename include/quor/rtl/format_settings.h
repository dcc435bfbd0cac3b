// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <quor/export.h>

namespace quor {

// The locale-derived texts for numbers, currency, dates and times that the whole process
// shares (the platform's global format variables). Filled from the user's locale at start;
// under the C or POSIX locale they are those of US English. The texts are UTF-8; each
// separator is one character of code page 1250, which AppendSeparator writes into a text
// and SeparatorLengthAt finds in one, as UTF-8.
struct QUOR_EXPORT FormatSettings {
  unsigned char CurrencyFormat = 0;   // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  unsigned char NegCurrFormat = 0;    // 0 "($1)" ... 15, as the platform numbers them
  char ThousandSeparator = ',';
  char DecimalSeparator = '.';
  unsigned char CurrencyDecimals = 2;
  char DateSeparator = '/';
  char TimeSeparator = ':';
  char ListSeparator = ',';
  std::string CurrencyString = "$";
  std::string ShortDateFormat = "M/d/yyyy";
  std::string LongDateFormat = "dddd, MMMM dd, yyyy";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::string ShortTimeFormat = "h:mm AMPM";
  std::string LongTimeFormat = "h:mm:ss AMPM";
  std::array<std::string, 13> ShortMonthNames;  // index 1..12
  std::array<std::string, 13> LongMonthNames;   // index 1..12
  std::array<std::string, 8> ShortDayNames;     // index 1..7, Sunday first
  std::array<std::string, 8> LongDayNames;      // index 1..7, Sunday first
  int TwoDigitYearCenturyWindow = 0;
  std::string LocaleName = "en_US";             // ICU locale the settings came from
  unsigned LocaleId = 0x0409;                   // Windows locale identifier (LCID)

  static FormatSettings UsEnglish();
  // Reads the settings of an ICU locale name ("sk_SK", "de_DE"); US English for "C",
  // "POSIX" and empty names.
  static FormatSettings FromLocale(const std::string& localeName);
};

// Writes `separator`, a character of code page 1250, into the UTF-8 text `out`.
QUOR_EXPORT void AppendSeparator(std::string& out, char separator);
// The bytes of `separator` at `at` in `text`: its UTF-8 form, or the byte itself in a text
// of code page 1250; 0 when the separator is not there.
QUOR_EXPORT size_t SeparatorLengthAt(std::string_view text, size_t at, char separator);

// The settings in force on the calling thread: those a ThreadFormatSettings scope of the
// thread names, else the process-wide settings. Reads and writes go to the same object.
QUOR_EXPORT FormatSettings& Settings();

// Gives the calling thread settings of its own for a scope, so that what it computes
// depends on no other thread (a run of a program in its frame). None leaves the thread's
// settings as they are. Scopes nest; each puts back what was in force before it.
class QUOR_EXPORT ThreadFormatSettings {
 public:
  explicit ThreadFormatSettings(FormatSettings* settings) : settings_(settings) {
    if (settings_) Enter();
  }
  ~ThreadFormatSettings() {
    if (settings_) Leave();
  }
  ThreadFormatSettings(const ThreadFormatSettings&) = delete;
  ThreadFormatSettings& operator=(const ThreadFormatSettings&) = delete;

 private:
  void Enter();
  void Leave();
  FormatSettings* settings_;
  FormatSettings* saved_ = nullptr;
};

// Fills Settings() from the process's locale (LC_ALL, LC_TIME, LANG, ...).
QUOR_EXPORT void LoadSettingsFromEnvironment();

// Saves the settings and puts them back when it goes out of scope.
class QUOR_EXPORT ScopedFormatSettings {
 public:
  ScopedFormatSettings() : saved_(Settings()) {}
  explicit ScopedFormatSettings(const FormatSettings& replacement) : saved_(Settings()) {
    Settings() = replacement;
  }
  ~ScopedFormatSettings() { Settings() = saved_; }
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  FormatSettings saved_;
};

}  // namespace quor
