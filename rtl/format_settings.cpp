// SPDX-License-Identifier: MIT
#include "rtl/format_settings.h"

#include <cstdlib>

namespace quor {

FormatSettings FormatSettings::UsEnglish() {
  FormatSettings s;
  static const char* shortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* longMonths[] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};
  static const char* shortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* longDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 12; ++i) {
    s.ShortMonthNames[i + 1] = shortMonths[i];
    s.LongMonthNames[i + 1] = longMonths[i];
  }
  for (int i = 0; i < 7; ++i) {
    s.ShortDayNames[i + 1] = shortDays[i];
    s.LongDayNames[i + 1] = longDays[i];
  }
  return s;
}

namespace {
// Read by every Settings() call: the initial-exec model makes that a plain load instead of a
// call into the dynamic linker.
[[gnu::tls_model("initial-exec")]] thread_local FormatSettings* threadSettings = nullptr;
}  // namespace

FormatSettings& Settings() {
  if (threadSettings) return *threadSettings;
  static FormatSettings settings = FormatSettings::UsEnglish();
  return settings;
}

void ThreadFormatSettings::Enter() {
  saved_ = threadSettings;
  threadSettings = settings_;
}

void ThreadFormatSettings::Leave() { threadSettings = saved_; }

}  // namespace quor
