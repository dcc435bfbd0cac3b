// SPDX-License-Identifier: MIT
#include "rtl/format_settings.h"

#include "rtl/text_chars.h"

#include <cstdlib>

namespace quor {

// Supplies format settings with English names and picks which set is current on a thread.
// Settings() prefers the object installed by ThreadFormatSettings::Enter and otherwise returns one
// set shared by the whole process, so a change through that reference reaches other threads too.
// Separators are single code page 1250 bytes, turned into UTF-8 only when text is written or
// matched.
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

// Restores what Enter found, so nested scopes must be left in reverse order.
void ThreadFormatSettings::Leave() { threadSettings = saved_; }

void AppendSeparator(std::string& out, char separator) {
  const auto byte = static_cast<unsigned char>(separator);
  if (byte < 0x80) out += separator;
  else AppendUtf8(out, Cp1250CharOf(byte));
}

size_t SeparatorLengthAt(std::string_view text, size_t at, char separator) {
  if (at >= text.size() || separator == '\0') return 0;
  const auto byte = static_cast<unsigned char>(separator);
  // A byte from 0x80 up may stand in the text as UTF-8 or as itself: 0xA0 matches the bytes C2 A0
  // with length 2, or a lone A0 with length 1.
  if (byte >= 0x80) {
    const std::string utf8 = Utf8Of(Cp1250CharOf(byte));
    if (text.compare(at, utf8.size(), utf8) == 0) return utf8.size();
  }
  return text[at] == separator ? 1 : 0;
}

}  // namespace quor
