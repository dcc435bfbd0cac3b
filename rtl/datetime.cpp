// SPDX-License-Identifier: MIT
#include "rtl/datetime.h"

#include <unicode/uchar.h>

#include <cmath>
#include <ctime>

#include "rtl/codepage.h"
#include "rtl/exceptions.h"
#include "rtl/numformat.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Converts between a TDateTime, a count of days from 30 Dec 1899 with the time as a fraction, and
// calendar fields or text. Decoding goes through Split, which rounds to milliseconds and checks
// the range, so the date, time and weekday of one value agree. FormatDateTime runs a pattern
// through DateTimeFormatter, while the parsing functions drive a Scanner and then encode with
// TryEncodeDate and TryEncodeTime. The Try forms report bad input by returning false; their
// counterparts throw EConvertError. Patterns, names and separators come from the FormatSettings
// passed in, or from Settings() when FormatDateTime gets none.
constexpr int64_t kMSecsPerDay = 86400000;
// Days from 1 Jan 0001 (day 1 of the proleptic Gregorian count) to 30 Dec 1899.
constexpr int64_t kDateDelta = 693594;
// The calendar the platform encodes: 1 Jan 0001 to 31 Dec 9999.
constexpr int64_t kMinDay = -693593;
constexpr int64_t kMaxDay = 2958465;

// Row 1 is for leap years. Column 0 is a filler, so that a month number from 1 to 12 is the index
// itself.
constexpr int kMonthDays[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// A date value split the platform's way: the millisecond count is rounded to nearest
// (ties to even), whole days are the quotient rounded toward zero, and the time of day is
// the absolute remainder, so -1.25 is 29 Dec 1899 06:00.
struct TimeStamp {
  int64_t days;  // relative to 30 Dec 1899
  int64_t msec;  // 0 .. 86399999
};

TimeStamp Split(TDateTime dt) {
  // Outside the calendar there is no date to name; a clear conversion error is better than
  // the garbage an overflowing integer conversion would give.
  if (!std::isfinite(dt) || std::fabs(dt) >= double(kMaxDay + 2)) {
    throw EConvertError(Format(SInvalidDateTime, FloatToStr(dt, Settings()).c_str()));
  }
  // A plain cast would cut the fraction off, and a time stored a hair below its exact millisecond
  // would decode as one millisecond less.
  const int64_t ms = static_cast<int64_t>(std::nearbyint(static_cast<long double>(dt) * kMSecsPerDay));
  TimeStamp ts{ms / kMSecsPerDay, ms % kMSecsPerDay};
  if (ts.msec < 0) ts.msec = -ts.msec;
  // Rounding can cross the limit: 2958465.999999999 passes the test above but becomes day 2958466.
  // That test is also symmetric, so days before year 1, such as -700000, are stopped only here.
  if (ts.days < kMinDay || ts.days > kMaxDay)
    throw EConvertError(Format(SInvalidDateTime, FloatToStr(dt, Settings()).c_str()));
  return ts;
}

// Peels off cycles of 400, 100, 4 and 1 years (146097, 36524, 1461 and 365 days), then whole
// months. Day 0 gives t = 693593: four 400-year cycles leave 109205, two centuries leave 36157, 24
// four-year cycles leave 1093 and two years leave 363, which is 30 Dec 1899. The caller must pass
// days within kMinDay and kMaxDay, so that t is not negative.
void DaysToDate(int64_t days, int& year, int& month, int& day) {
  constexpr int64_t D1 = 365, D4 = D1 * 4 + 1, D100 = D4 * 25 - 1, D400 = D100 * 4 + 1;
  int64_t t = days + kDateDelta - 1;  // 0 = 1 Jan 0001
  int64_t y = 1;
  y += (t / D400) * 400;
  t %= D400;
  int64_t i = t / D100, d = t % D100;
  // The last day of a 400-year cycle, t = 146096, divides into a fifth century that does not
  // exist; it belongs to the fourth. The same correction below keeps 31 Dec of a leap year out of
  // a fifth year.
  if (i == 4) { i = 3; d += D100; }
  y += i * 100;
  y += (d / D4) * 4;
  d %= D4;
  i = d / D1;
  d %= D1;
  if (i == 4) { i = 3; d += D1; }
  y += i;
  const int leap = IsLeapYear(int(y)) ? 1 : 0;
  int m = 1;
  while (d >= kMonthDays[leap][m]) {
    d -= kMonthDays[leap][m];
    ++m;
  }
  year = int(y);
  month = m;
  day = int(d) + 1;
}

int CurrentYear() {
  int y, m, d;
  DecodeDate(Now(), y, m, d);
  return y;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return kMonthDays[IsLeapYear(year) ? 1 : 0][month];
}

// Counts the days of the full years before this one, with their leap days, and adds the day of the
// year. For 1 Jan 1900 that is 693135 + 474 - 18 + 4 + 1 = 693596, less kDateDelta gives 2. On
// failure result is left untouched.
bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  const int leap = IsLeapYear(year) ? 1 : 0;
  if (day < 1 || day > kMonthDays[leap][month]) return false;
  int dayOfYear = day;
  for (int m = 1; m < month; ++m) dayOfYear += kMonthDays[leap][m];
  const int y = year - 1;
  result = double(y * 365 + y / 4 - y / 100 + y / 400 + dayOfYear - int(kDateDelta));
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result;
  if (!TryEncodeDate(year, month, day, result)) throw EConvertError(SDateEncodeError);
  return result;
}

// Accepts 00:00:00.000 to 23:59:59.999, so neither 24:00 nor a leap second passes. Noon is
// 43200000 / 86400000 = 0.5.
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result) {
  if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 ||
      msec >= 1000)
    return false;
  result = double(hour * 3600000 + min * 60000 + sec * 1000 + msec) / double(kMSecsPerDay);
  return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime result;
  if (!TryEncodeTime(hour, min, sec, msec, result)) throw EConvertError(STimeEncodeError);
  return result;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
  DaysToDate(Split(dt).days, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec) {
  int64_t ms = Split(dt).msec;
  hour = int(ms / 3600000);
  ms %= 3600000;
  min = int(ms / 60000);
  ms %= 60000;
  sec = int(ms / 1000);
  msec = int(ms % 1000);
}

// Sunday is 1 and Saturday 7. Day 0 gives 693594 % 7 = 6, hence 7, a Saturday. Split's lower limit
// keeps the sum at 1 or more, so the remainder cannot be negative.
int DayOfWeek(TDateTime dt) { return int((Split(dt).days + kDateDelta) % 7) + 1; }

TDateTime Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm lt{};
  localtime_r(&ts.tv_sec, &lt);
  // localtime_r may report second 60 during a leap second, which EncodeTime would refuse with an
  // exception; it is held at 59.
  return EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) +
         EncodeTime(lt.tm_hour, lt.tm_min, lt.tm_sec > 59 ? 59 : lt.tm_sec,
                    int(ts.tv_nsec / 1000000));
}

// ---------------------------------------------------------------------------------------
// Formatting

namespace {

bool StartsWithNoCase(std::string_view s, size_t pos, std::string_view word) {
  // pos must not lie beyond the end of s, or the unsigned subtraction would wrap around.
  if (s.size() - pos < word.size()) return false;
  return SameTextAscii(s.substr(pos, word.size()), word);
}

class DateTimeFormatter {
 public:
  DateTimeFormatter(TDateTime dt, const FormatSettings& fs, WorkLimits* limits)
      : dt_(dt), fs_(fs), limits_(limits) {}

  std::string Run(std::string_view format) {
    Append(format.empty() ? std::string_view("C") : format);
    return std::move(out_);
  }

 private:
  void Number(int value, int minDigits) { out_ += Format("%0*d", minDigits, value); }

  // Decoding waits until a specifier asks for it and then happens once. A pattern of quoted text
  // alone therefore never reaches Split and works even for a value outside the calendar.
  void NeedDate() {
    if (!dateDecoded_) {
      DecodeDate(dt_, year_, month_, day_);
      dateDecoded_ = true;
    }
  }
  void NeedTime() {
    if (!timeDecoded_) {
      DecodeTime(dt_, hour_, min_, sec_, msec_);
      timeDecoded_ = true;
    }
  }

  // Whether an am/pm, a/p or ampm specifier follows anywhere later in the pattern (outside
  // quotes): then an hour is written on a 12-hour clock.
  static bool TwelveHourAhead(std::string_view f, size_t pos) {
    bool quoted = false;
    for (; pos < f.size(); ++pos) {
      const char c = f[pos];
      if (c == '\'' || c == '"') {
        quoted = !quoted;
      } else if (!quoted && (c == 'A' || c == 'a') &&
                 (StartsWithNoCase(f, pos, "AM/PM") || StartsWithNoCase(f, pos, "A/P") ||
                  StartsWithNoCase(f, pos, "AMPM"))) {
        return true;
      }
    }
    return false;
  }

  // The settings named by c, ddddd, dddddd, t and tt are expanded once more, no deeper.
  void Append(std::string_view f) {
    if (level_ >= 2) return;
    ++level_;
    char lastToken = ' ';
    size_t i = 0;
    while (i < f.size()) {
      if (limits_) Account();
      const char starter = f[i++];
      char token = AsciiUpper(starter);
      const bool letter = token >= 'A' && token <= 'Z';
      if (letter) {
        if (token == 'M' && lastToken == 'H') token = 'N';
        lastToken = token;
      }
      // A run of the same letter, in either case, is one specifier.
      int count = 1;
      auto takeRun = [&] {
        while (i < f.size() && AsciiUpper(f[i]) == AsciiUpper(starter)) {
          ++i;
          ++count;
        }
      };
      switch (token) {
        case 'Y':
          takeRun();
          NeedDate();
          if (count <= 2) Number(year_ % 100, 2);
          else Number(year_, 4);
          break;
        case 'G':
          // No alternative calendar: the Gregorian calendar has no era name to show.
          takeRun();
          break;
        case 'E':
          // The year of the (Gregorian) calendar: e without, ee and more with two digits.
          takeRun();
          NeedDate();
          Number(year_, count >= 2 ? 2 : 1);
          break;
        case 'M':
          takeRun();
          NeedDate();
          if (count <= 2) Number(month_, count);
          else if (count == 3) out_ += fs_.ShortMonthNames[month_];
          else out_ += fs_.LongMonthNames[month_];
          break;
        case 'D':
          takeRun();
          switch (count) {
            case 1:
            case 2: NeedDate(); Number(day_, count); break;
            case 3: out_ += fs_.ShortDayNames[DayOfWeek(dt_)]; break;
            case 4: out_ += fs_.LongDayNames[DayOfWeek(dt_)]; break;
            case 5: Append(fs_.ShortDateFormat); break;
            default: Append(fs_.LongDateFormat); break;
          }
          break;
        case 'H': {
          takeRun();
          NeedTime();
          int h = hour_;
          if (limits_) limits_->Progress(f.size() - i);
          if (TwelveHourAhead(f, i)) {
            if (h == 0) h = 12;
            else if (h > 12) h -= 12;
          }
          Number(h, count > 2 ? 2 : count);
          break;
        }
        case 'N':
          takeRun();
          NeedTime();
          Number(min_, count > 2 ? 2 : count);
          break;
        case 'S':
          takeRun();
          NeedTime();
          Number(sec_, count > 2 ? 2 : count);
          break;
        case 'Z':
          // Milliseconds: z without leading zeros, zz and longer runs with three digits.
          takeRun();
          NeedTime();
          Number(msec_, count == 1 ? 1 : 3);
          break;
        case 'T':
          takeRun();
          Append(count == 1 ? std::string_view(fs_.ShortTimeFormat)
                            : std::string_view(fs_.LongTimeFormat));
          break;
        case 'A': {
          const size_t p = i - 1;
          if (StartsWithNoCase(f, p, "AM/PM")) {
            NeedTime();
            out_ += f.substr(hour_ >= 12 ? p + 3 : p, 2);
            i = p + 5;
          } else if (StartsWithNoCase(f, p, "A/P")) {
            NeedTime();
            out_ += f.substr(hour_ >= 12 ? p + 2 : p, 1);
            i = p + 3;
          } else if (StartsWithNoCase(f, p, "AMPM")) {
            NeedTime();
            out_ += hour_ < 12 ? fs_.TimeAMString : fs_.TimePMString;
            i = p + 4;
          } else if (StartsWithNoCase(f, p, "AAAA")) {
            out_ += fs_.LongDayNames[DayOfWeek(dt_)];
            i = p + 4;
          } else if (StartsWithNoCase(f, p, "AAA")) {
            out_ += fs_.ShortDayNames[DayOfWeek(dt_)];
            i = p + 3;
          } else {
            out_ += starter;
          }
          break;
        }
        case 'C':
          takeRun();
          Append(fs_.ShortDateFormat);
          NeedTime();
          if (hour_ != 0 || min_ != 0 || sec_ != 0) {
            out_ += ' ';
            Append(fs_.LongTimeFormat);
          }
          break;
        case '/':
          AppendSeparator(out_, fs_.DateSeparator);
          break;
        case ':':
          AppendSeparator(out_, fs_.TimeSeparator);
          break;
        case '\'':
        case '"': {
          const size_t close = f.find(starter, i);
          const size_t end = close == std::string_view::npos ? f.size() : close;
          out_ += f.substr(i, end - i);
          i = close == std::string_view::npos ? f.size() : close + 1;
          break;
        }
        default:
          out_ += starter;
          break;
      }
    }
    --level_;
  }

  // A step of the pattern done. The text grows by doubling its storage: while it does,
  // it may take twice its size, and the value made of it once more.
  void Account() {
    limits_->Progress(1);
    if (out_.size() < reserved_) return;
    limits_->Reserve(out_.size(), 3);
    reserved_ = out_.size() + kReserveEvery;
  }
  static constexpr size_t kReserveEvery = size_t(1) << 16;

  TDateTime dt_;
  const FormatSettings& fs_;
  WorkLimits* limits_;
  size_t reserved_ = kReserveEvery;  // the size of the text at its next reservation
  std::string out_;
  int level_ = 0;
  bool dateDecoded_ = false, timeDecoded_ = false;
  int year_ = 0, month_ = 0, day_ = 0, hour_ = 0, min_ = 0, sec_ = 0, msec_ = 0;
};

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime dt, const FormatSettings& fs) {
  return DateTimeFormatter(dt, fs, nullptr).Run(format);
}

std::string FormatDateTime(std::string_view format, TDateTime dt, const FormatSettings& fs,
                           WorkLimits* limits) {
  return DateTimeFormatter(dt, fs, limits).Run(format);
}

std::string FormatDateTime(std::string_view format, TDateTime dt) {
  return FormatDateTime(format, dt, Settings());
}

// ---------------------------------------------------------------------------------------
// Parsing

namespace {

enum class DateOrder { MDY, DMY, YMD };

// The first of the letters d, m, y (or e) in the short date format decides the order.
DateOrder GetDateOrder(std::string_view shortDateFormat) {
  for (char c : shortDateFormat) {
    switch (AsciiUpper(c)) {
      case 'E':
      case 'Y': return DateOrder::YMD;
      case 'M': return DateOrder::MDY;
      case 'D': return DateOrder::DMY;
      default: break;
    }
  }
  // Reached when the format holds none of these letters, for instance when it is empty.
  return DateOrder::MDY;
}

// Case-insensitive comparison of code page 1250 texts by Unicode case folding, so that
// locale AM/PM texts with accented letters match in either case.
bool SameTextCp1250(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const UChar32 ca = UChar32(Cp1250ToCodePoint(static_cast<unsigned char>(a[i])));
    const UChar32 cb = UChar32(Cp1250ToCodePoint(static_cast<unsigned char>(b[i])));
    if (u_foldCase(ca, U_FOLD_CASE_DEFAULT) != u_foldCase(cb, U_FOLD_CASE_DEFAULT)) return false;
  }
  return true;
}

// Reads date and time items from left to right. Apart from skipped blanks, Number, Char and Word
// advance pos only on a match, so after a failed attempt the next alternative starts at the same
// item.
class Scanner {
 public:
  Scanner(std::string_view s, const FormatSettings& fs) : s_(s), fs_(fs) {}

  size_t pos = 0;

  bool AtEnd() const { return pos >= s_.size(); }

  void Blanks() {
    while (pos < s_.size() && s_[pos] == ' ') ++pos;
  }

  // A number of at most four digits after optional blanks (leading zeros aside). A longer
  // one is refused, not split: "20245" is no year followed by an hour.
  bool Number(int& value, int& length) {
    Blanks();
    size_t i = pos;
    int n = 0;
    while (i < s_.size() && s_[i] >= '0' && s_[i] <= '9' && n < 1000) {
      n = n * 10 + (s_[i] - '0');
      ++i;
    }
    if (i == pos || (i < s_.size() && s_[i] >= '0' && s_[i] <= '9')) return false;
    // The length includes leading zeros, which lets Date tell "99" from "0099" although both have
    // the value 99.
    length = int(i - pos);
    value = n;
    pos = i;
    return true;
  }

  bool Char(char c) {
    Blanks();
    if (const size_t length = SeparatorLengthAt(s_, pos, c)) {
      pos += length;
      return true;
    }
    return false;
  }

  bool Word(std::string_view word) {
    // An empty AM or PM text in the settings would otherwise match at every position and mark each
    // time as morning or afternoon.
    if (word.empty()) return false;
    Blanks();
    if (s_.size() - pos < word.size() || !SameTextCp1250(s_.substr(pos, word.size()), word))
      return false;
    pos += word.size();
    return true;
  }

  bool Date(TDateTime& result) {
    const DateOrder order = GetDateOrder(fs_.ShortDateFormat);
    int n1, n2, n3, l1, l2, l3;
    if (!(Number(n1, l1) && Char(fs_.DateSeparator) && Number(n2, l2))) return false;
    int y, m, d;
    if (Char(fs_.DateSeparator)) {
      if (!Number(n3, l3)) return false;
      switch (order) {
        case DateOrder::MDY: y = n3; m = n1; d = n2; break;
        case DateOrder::DMY: y = n3; m = n2; d = n1; break;
        default: y = n1; m = n2; d = n3; break;
      }
      // A year written with one or two digits lies in the current century (or in the
      // window the settings name); "0099" is the year 99, so every year can be written.
      if ((order == DateOrder::YMD ? l1 : l3) <= 2) {
        // With the current year 2025 and a window of 50, base is 1975: 80 becomes 1980, while 30
        // first becomes 1930 and, being below base, moves to 2030. With a window of 0, 30 is
        // simply 2030.
        const int base = CurrentYear() - fs_.TwoDigitYearCenturyWindow;
        y += base / 100 * 100;
        if (fs_.TwoDigitYearCenturyWindow > 0 && y < base) y += 100;
      }
    } else {
      y = CurrentYear();
      // Two numbers are a day and a month of the current year. Both MDY and YMD put the month
      // first.
      if (order == DateOrder::DMY) {
        d = n1;
        m = n2;
      } else {
        m = n1;
        d = n2;
      }
    }
    // A closing separator is optional, as in "24.12." where the date separator is a dot. Skipping
    // the blanks lets AtEnd succeed or the time follow.
    Char(fs_.DateSeparator);
    Blanks();
    return TryEncodeDate(y, m, d, result);
  }

  bool AmPm(int& baseHour) {
    if (Word(fs_.TimeAMString) || Word("AM")) {
      baseHour = 0;
      return true;
    }
    if (Word(fs_.TimePMString) || Word("PM")) {
      baseHour = 12;
      return true;
    }
    return false;
  }

  // The AM or PM marker may stand before or after the numbers, and minutes and seconds may be left
  // out: "7 PM" is 19:00. A separator after the minutes must be followed by seconds.
  bool Time(TDateTime& result) {
    int baseHour = -1;
    if (AmPm(baseHour)) Blanks();
    int hour, len, min = 0, sec = 0;
    if (!Number(hour, len)) return false;
    if (Char(fs_.TimeSeparator)) {
      if (!Number(min, len)) return false;
      if (Char(fs_.TimeSeparator) && !Number(sec, len)) return false;
    }
    if (baseHour < 0) AmPm(baseHour);
    if (baseHour >= 0) {
      // With a marker the hour must be 1 to 12. Twelve counts as 0 before the base is added, so 12
      // AM is hour 0 and 12 PM is hour 12.
      if (hour == 0 || hour > 12) return false;
      if (hour == 12) hour = 0;
      hour += baseHour;
    }
    Blanks();
    return TryEncodeTime(hour, min, sec, 0, result);
  }

 private:
  std::string_view s_;
  const FormatSettings& fs_;
};

}  // namespace

// The whole text must be used up. When only trailing text makes this return false, result has
// already been overwritten.
bool TryStrToDate(std::string_view text, TDateTime& result, const FormatSettings& fs) {
  Scanner sc(text, fs);
  return sc.Date(result) && sc.AtEnd();
}

bool TryStrToTime(std::string_view text, TDateTime& result, const FormatSettings& fs) {
  Scanner sc(text, fs);
  return sc.Time(result) && sc.AtEnd();
}

bool TryStrToDateTime(std::string_view text, TDateTime& result, const FormatSettings& fs) {
  Scanner sc(text, fs);
  TDateTime date, time = 0;
  if (!sc.Date(date)) return false;
  // The time is optional, but whatever follows the date must be a complete time. For 29 Dec 1899
  // 06:00 the date is -1 and the time 0.25, which combine to -1.25, the value Split takes apart
  // again.
  if (!sc.AtEnd() && !(sc.Time(time) && sc.AtEnd())) return false;
  // Before day 0 the time of day counts back, as the day count itself does.
  result = date >= 0 ? date + time : date - time;
  return true;
}

TDateTime StrToDate(std::string_view text, const FormatSettings& fs) {
  TDateTime result;
  if (!TryStrToDate(text, result, fs))
    throw EConvertError(Format(SInvalidDate, std::string(text).c_str()));
  return result;
}

TDateTime StrToTime(std::string_view text, const FormatSettings& fs) {
  TDateTime result;
  if (!TryStrToTime(text, result, fs))
    throw EConvertError(Format(SInvalidTime, std::string(text).c_str()));
  return result;
}

TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs) {
  TDateTime result;
  if (!TryStrToDateTime(text, result, fs))
    throw EConvertError(Format(SInvalidDateTime, std::string(text).c_str()));
  return result;
}

}  // namespace quor
