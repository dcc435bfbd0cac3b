// SPDX-License-Identifier: MIT
#include "db/iso_dates.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace quor {
namespace {

constexpr int64_t kMsPerDay = 86400000;

// Splits a value into the day (as the platform counts it: the whole part, toward zero)
// and the milliseconds after that day's midnight, rounding to the nearest millisecond.
void Split(TDateTime value, TDateTime& day, int64_t& ms) {
  day = std::trunc(value);
  ms = std::llround(std::fabs(value - day) * kMsPerDay);
  if (ms >= kMsPerDay) {  // rounded up to the next midnight
    ms -= kMsPerDay;
    day += 1;
  }
}

std::string DatePart(TDateTime day) {
  int y = 0, m = 0, d = 0;
  DecodeDate(day, y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

std::string TimePart(int64_t ms) {
  char buf[32];
  const int h = static_cast<int>(ms / 3600000), n = static_cast<int>(ms / 60000 % 60),
            s = static_cast<int>(ms / 1000 % 60), z = static_cast<int>(ms % 1000);
  if (z) std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", h, n, s, z);
  else std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, n, s);
  return buf;
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, int count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

bool ParseDate(std::string_view text, size_t& pos, TDateTime& day) {
  int y = 0, m = 0, d = 0;
  return Digits(text, pos, 4, y) && Expect(text, pos, '-') && Digits(text, pos, 2, m) &&
         Expect(text, pos, '-') && Digits(text, pos, 2, d) && TryEncodeDate(y, m, d, day);
}

bool ParseTime(std::string_view text, size_t& pos, TDateTime& time) {
  int h = 0, n = 0, s = 0, z = 0;
  if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, n))
    return false;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!Digits(text, pos, 2, s)) return false;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      // Milliseconds from the first three digits; further digits are read and dropped.
      int scale = 100, digits = 0;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        z += (text[pos] - '0') * scale;
        scale /= 10;
        ++pos;
        ++digits;
      }
      if (digits == 0) return false;
    }
  }
  return TryEncodeTime(h, n, s, z, time);
}

}  // namespace

std::string FormatIsoDate(TDateTime value) {
  TDateTime day;
  int64_t ms;
  Split(value, day, ms);
  return DatePart(day);
}

std::string FormatIsoTime(TDateTime value) {
  TDateTime day;
  int64_t ms;
  Split(value, day, ms);
  return TimePart(ms);
}

std::string FormatIsoDateTime(TDateTime value) {
  TDateTime day;
  int64_t ms;
  Split(value, day, ms);
  return DatePart(day) + ' ' + TimePart(ms);
}

bool ParseIsoDateTime(std::string_view text, TDateTime& result) {
  size_t pos = 0;
  TDateTime day = 0, time = 0;
  // A time alone has its colon at the third character.
  if (text.size() >= 3 && text[2] == ':') {
    if (!ParseTime(text, pos, time) || pos != text.size()) return false;
    result = time;
    return true;
  }
  if (!ParseDate(text, pos, day)) return false;
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return false;
    ++pos;
    if (!ParseTime(text, pos, time)) return false;
    // A zone: Z, or an offset that takes the time to UTC, as SQLite's date functions do.
    if (pos < text.size() && text[pos] == 'Z') {
      ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      const int sign = text[pos] == '+' ? 1 : -1;
      ++pos;
      int h = 0, n = 0;
      if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, n) ||
          h > 23 || n > 59)
        return false;
      time -= sign * (h * 60 + n) / (24.0 * 60.0);
      while (time < 0) {
        time += 1;
        day -= 1;
      }
      while (time >= 1) {
        time -= 1;
        day += 1;
      }
    }
    if (pos != text.size()) return false;
  }
  // Before 30 Dec 1899 the time of day counts away from zero, as the platform keeps it.
  result = day < 0 ? day - time : day + time;
  return true;
}

}  // namespace quor
