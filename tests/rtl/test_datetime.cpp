// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "rtl/datetime.h"
#include "rtl/exceptions.h"

namespace quor {
namespace {

// The settings of the expression language's brace literals: day.month.year, no AM/PM.
FormatSettings LiteralSettings() {
  // Starting from the US English settings keeps fields not set here, such as the month and day
  // names, filled in. With its markers empty and no AM/PM in its time formats, "c" writes 13:05:07
  // as a 24-hour time.
  FormatSettings fs = FormatSettings::UsEnglish();
  fs.DateSeparator = '.';
  fs.ShortDateFormat = "d.M.yyyy";
  fs.LongDateFormat = "d.MMM yyyy";
  fs.TimeSeparator = ':';
  fs.TimeAMString.clear();
  fs.TimePMString.clear();
  fs.ShortTimeFormat = "h:mm";
  fs.LongTimeFormat = "h:mm:ss";
  return fs;
}

// Parsed years depend on the clock when the text has two digits or no year, so expected values are
// built from today's year instead of a fixed one.
int ThisYear() {
  int y, m, d;
  DecodeDate(Now(), y, m, d);
  return y;
}

TEST(DateEncoding, KnownDayCounts) {
  // Day 0 is 30 December 1899. 1 March 1900 is day 61 because 1 January is day 2, January has 31
  // days and February 28: 2 + 31 + 28 = 61, with no 29 February in 1900.
  struct Case { int y, m, d; double days; } cases[] = {
      {1899, 12, 30, 0},     {1899, 12, 31, 1},   {1900, 1, 1, 2},
      {1900, 3, 1, 61},      {2000, 1, 1, 36526}, {2000, 2, 29, 36585},
      {1, 1, 1, -693593},    {9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    DecodeDate(c.days, y, m, d);
    // Folding the parts into one number, 20000229 for 29 February 2000, compares all three at
    // once.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.days;
  }
}

TEST(DateEncoding, InvalidPartsAreRefused) {
  // The rows cover days past the month's end, the century rule (1900 has no 29 February), zero and
  // negative parts, and the years 0 and 10000 on either side of the range.
  struct Case { int y, m, d; } cases[] = {
      {2000, 2, 30}, {1900, 2, 29}, {2001, 2, 29}, {0, 1, 1},   {10000, 1, 1},
      {2000, 13, 1}, {2000, 0, 1},  {2000, 1, 0},  {2000, 4, 31}, {-5, 1, 1},
  };
  for (const Case& c : cases) {
    TDateTime out;
    EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, out)) << c.y << "-" << c.m << "-" << c.d;
  }
  try {
    EncodeDate(2000, 2, 30);
    // Reached when nothing was thrown; FAIL also returns from the test.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Invalid argument to date encode");
  }
}

TEST(DateEncoding, EveryDayDecodesBackToItself) {
  // Runs from 1 January 0001 to 31 December 9999, about 3.65 million days. The ASSERT forms stop
  // at the first bad day instead of printing a message for each later one.
  for (int64_t day = -693593; day <= 2958465; day += 1) {
    int y, m, d;
    DecodeDate(double(day), y, m, d);
    TDateTime back;
    ASSERT_TRUE(TryEncodeDate(y, m, d, back)) << day;
    ASSERT_EQ(back, double(day));
  }
}

TEST(TimeEncoding, FractionsAndLimits) {
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), 86399999.0 / 86400000.0);
  // Each row puts one part just outside its range. 24:00 is refused too, not taken as the end of
  // the day.
  struct Case { int h, m, s, ms; } bad[] = {
      {24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const Case& c : bad) {
    TDateTime out;
    EXPECT_FALSE(TryEncodeTime(c.h, c.m, c.s, c.ms, out)) << c.h << ":" << c.m << ":" << c.s;
  }
  try {
    EncodeTime(24, 0, 0, 0);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Invalid argument to time encode");
  }
}

TEST(DateDecoding, RoundsToTheMillisecond) {
  int h, n, s, ms, y, m, d;
  // Less than half a millisecond before midnight is already the next day.
  const TDateTime almost = 36526 + (86400000.0 - 0.4) / 86400000.0;
  // Date and time have to round the same way. If just the time rounded up, this value would read
  // as 1 January 00:00, a whole day early.
  DecodeDate(almost, y, m, d);
  DecodeTime(almost, h, n, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20000102);
  // With parts that are not negative, a zero sum means each of them is zero.
  EXPECT_EQ(h + n + s + ms, 0);

  // The fraction for 13:05:07.008 has no exact binary form, so cutting it off instead of rounding
  // could yield 7 milliseconds.
  DecodeTime(EncodeTime(13, 5, 7, 8), h, n, s, ms);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(ms, 8);
}

TEST(DateDecoding, NegativeValuesCountDaysTowardZero) {
  int y, m, d, h, n, s, ms;
  // The whole part gives the date and the size of the fraction gives the time: -1.25 is day -1, 29
  // December 1899, at 0.25 of a day, 06:00. It is not 18:00 on the day before.
  DecodeDate(-1.25, y, m, d);
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  EXPECT_EQ(h, 6);
  DecodeDate(-0.75, y, m, d);  // day 0, 18:00
  DecodeTime(-0.75, h, n, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991230);
  EXPECT_EQ(h, 18);
}

TEST(DateDecoding, ValuesOutsideTheCalendarAreConversionErrors) {
  // 2958466 is the day after 31 December 9999 and -693594 the day before 1 January 0001. NaN needs
  // its own row because it compares false with both bounds.
  for (double v : {1e300, -1e300, 2958466.0, -693594.0, double(NAN), double(INFINITY)}) {
    int y, m, d;
    EXPECT_THROW(DecodeDate(v, y, m, d), EConvertError) << v;
    EXPECT_THROW(FormatDateTime("yyyy", v, FormatSettings::UsEnglish()), EConvertError) << v;
  }
}

TEST(DateDecoding, DayOfWeekStartsOnSunday) {
  EXPECT_EQ(DayOfWeek(EncodeDate(2000, 1, 1)), 7);  // Saturday
  // Day 0 is a Saturday, so day 1 is Sunday, number 1. 1 January 2000 is day 36526 = 7 * 5218 and
  // falls on the same weekday.
  EXPECT_EQ(DayOfWeek(0), 7);
  EXPECT_EQ(DayOfWeek(1), 1);
  EXPECT_EQ(DayOfWeek(EncodeDate(2001, 12, 31)), 2);
  EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);  // proleptic Gregorian: a Monday
  // -1.5 belongs to day -1, a Friday. Rounding down to -2 would give Thursday, 5.
  EXPECT_EQ(DayOfWeek(-1.5), 6);
}

TEST(DateCalendar, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2004));
  EXPECT_FALSE(IsLeapYear(2001));
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2001, 4), 30);
  // A month outside the calendar has length 0 and raises no error.
  EXPECT_EQ(DaysInMonth(2001, 13), 0);
}

// ---------------------------------------------------------------------------------------

class FormatDateTimeTest : public ::testing::Test {
 protected:
  // Month, day, hour, minute and second all differ, so swapped parts show up, and the one-digit
  // values reveal missing or extra padding.
  FormatSettings us = FormatSettings::UsEnglish();
  // Monday 31 December 2001, 13:05:07.008
  TDateTime when = EncodeDate(2001, 12, 31) + EncodeTime(13, 5, 7, 8);
};

// The length of a run of letters picks the form: "d" gives 31, "ddd" Mon, "dddd" Monday. A run
// past the longest form keeps that form, and an empty pattern acts as "c".
TEST_F(FormatDateTimeTest, Specifiers) {
  // Two specifiers depend on their surroundings. "mm" means minutes when the last specifier before
  // it was an hour, even across quoted text, and the month otherwise. An hour looks ahead for an
  // unquoted am/pm, so "h-h am/pm" turns both hours to 1.
  struct Case { const char* pattern; const char* expected; } cases[] = {
      {"yyyy-mm-dd hh:nn", "2001-12-31 13:05"},
      {"d/m/yy", "31/12/01"},
      {"y yyy yyyyy", "01 2001 2001"},
      {"ddd dddd mmm mmmm", "Mon Monday Dec December"},
      {"aaa aaaa", "Mon Monday"},
      {"ddddd", "12/31/2001"},
      {"dddddd", "Monday, December 31, 2001"},
      {"ddddddd", "Monday, December 31, 2001"},
      {"c", "12/31/2001 1:05:07 PM"},
      {"", "12/31/2001 1:05:07 PM"},
      {"t|tt", "1:05 PM|1:05:07 PM"},
      {"h:mm am/pm", "1:05 pm"},
      {"h:mm AM/PM", "1:05 PM"},
      {"hh:nn a/p", "01:05 p"},
      {"h:nn ampm", "1:05 PM"},
      {"h:n:s.z zzz", "13:5:7.8 008"},
      {"ampm h", "PM 13"},            // the 12-hour clock needs am/pm after the hour
      {"h-h am/pm", "1-1 pm"},        // ... anywhere later in the pattern
      {"hhh:nnn:sss", "13:05:07"},
      {"H:MM", "13:05"},           // letters in either case
      {"hh 'x' mm", "13 x 05"},     // quoted text is no letter specifier
      {"mm hh", "12 13"},           // m before h is the month
      {"hh:ss mm", "13:07 12"},     // ... and after a specifier other than h
      {"'yyyy' \"mm\" yyyy", "yyyy mm 2001"},
      {"'unclosed", "unclosed"},
      {"Q! #", "Q! #"},
      {"h 'am/pm'", "13 am/pm"},    // a quoted am/pm does not switch to 12 hours
      {"a", "a"},
      {"g", ""},
      {"e ee", "2001 2001"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDateTime(c.pattern, when, us), c.expected) << c.pattern;
}

TEST_F(FormatDateTimeTest, Milliseconds) {
  struct Case { int msec; const char* pattern; const char* expected; } cases[] = {
      {8, "ss.zzz", "07.008"},
      {8, "s.z", "7.8"},
      {8, "Z|ZZZ|zZz", "8|008|008"},
      {8, "zz|zzzz", "008|008"},  // every longer run writes three digits
      {0, "z|zzz", "0|000"},
      {45, "z|zzz", "45|045"},
      {999, "z|zzz", "999|999"},
      {8, "'zzz' \"z\"", "zzz z"},
  };
  for (const Case& c : cases) {
    const TDateTime dt = EncodeDate(2001, 12, 31) + EncodeTime(13, 5, 7, c.msec);
    EXPECT_EQ(FormatDateTime(c.pattern, dt, us), c.expected) << c.pattern << " " << c.msec;
  }
  // The value is rounded to the millisecond before it is split.
  EXPECT_EQ(FormatDateTime("ss.zzz", EncodeTime(0, 0, 59, 999) + 0.0006 / 86400, us), "00.000");
}

// Hours 0 and 12 both show as 12, so just the marker tells midnight from noon. "am/pm" is written
// in the pattern's own case, while "ampm" takes the marker from the settings.
TEST_F(FormatDateTimeTest, TwelveHourClockAroundMidnightAndNoon) {
  EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(0, 30, 0, 0), us), "12:30 am");
  EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(12, 0, 0, 0), us), "12:00 pm");
  EXPECT_EQ(FormatDateTime("h:nn ampm", EncodeTime(11, 59, 0, 0), us), "11:59 AM");
}

// The time is dropped when it is exactly midnight, but the date stays even for day 0, so a bare
// 06:00 shows 12/30/1899.
TEST_F(FormatDateTimeTest, CLeavesOutAMidnightTime) {
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2000, 1, 1), us), "1/1/2000");
  EXPECT_EQ(FormatDateTime("c", EncodeTime(6, 0, 0, 0), us), "12/30/1899 6:00:00 AM");
}

TEST_F(FormatDateTimeTest, SeparatorsAndNamesComeFromTheSettings) {
  FormatSettings fs = LiteralSettings();
  // The ":" and "/" in a pattern stand for the separators of the settings, so both come out as "."
  // here.
  fs.TimeSeparator = '.';
  // The name tables count from 1: month 12 is December, and day 2 is Monday because Sunday is 1.
  fs.ShortMonthNames[12] = "dec";
  fs.LongDayNames[2] = "pondelok";
  EXPECT_EQ(FormatDateTime("c", when, fs), "31.12.2001 13.05.07");
  EXPECT_EQ(FormatDateTime("d/mmm yyyy, dddd hh:nn", when, fs), "31.dec 2001, pondelok 13.05");
}

TEST_F(FormatDateTimeTest, ExpansionStopsAfterTwoLevels) {
  FormatSettings fs = us;
  // "ddddd" expands to this format once, and the "ddddd" inside it then writes nothing, which
  // leaves "<>". Without a limit the expansion would not end.
  fs.ShortDateFormat = "<ddddd>";  // names itself
  fs.LongTimeFormat = "[tt]";
  EXPECT_EQ(FormatDateTime("ddddd", when, fs), "<>");
  EXPECT_EQ(FormatDateTime("c", when, fs), "<> []");
}

TEST_F(FormatDateTimeTest, NegativeDates) {
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25, us), "1899-12-29 06:00");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(1, 1, 1), us), "0001-01-01");
}

// ---------------------------------------------------------------------------------------

struct ParseCase {
  const char* text;
  bool ok;
  // Year 0 marks a row without a date, which is possible because the calendar starts at year 1.
  // Rows that must be refused leave these fields unread.
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
};

void ExpectParses(const ParseCase& c, bool ok, TDateTime value) {
  // ASSERT returns from this helper alone, so the caller's loop still goes on to its next row.
  ASSERT_EQ(ok, c.ok) << "'" << c.text << "'";
  if (!ok) return;
  TDateTime expected = c.y ? EncodeDate(c.y, c.m, c.d) : 0;
  const TDateTime time = EncodeTime(c.h, c.n, c.s, 0);
  // Before day 0 the time is subtracted, matching how such values decode: 29 December 1899 06:00
  // is -1 - 0.25 = -1.25.
  expected = expected >= 0 ? expected + time : expected - time;
  EXPECT_DOUBLE_EQ(value, expected) << "'" << c.text << "'";
}

TEST(StrToDate, MonthDayYearSettings) {
  const FormatSettings us = FormatSettings::UsEnglish();
  // Two-digit years land in the current century under these settings, even when that lies ahead:
  // 99 becomes century + 99.
  const int century = ThisYear() / 100 * 100;
  // A year typed as 0099 is the year 99 and gets no century, unlike 99. Leading zeros do not count
  // towards the length of a number, a missing year means this year, and one trailing separator is
  // accepted.
  const ParseCase cases[] = {
      {"12/31/2001", true, 2001, 12, 31},
      {"  12 / 31 / 2001  ", true, 2001, 12, 31},
      {"12/31/2001/", true, 2001, 12, 31},
      {"1/2/05", true, century + 5, 1, 2},
      {"1/2/99", true, century + 99, 1, 2},
      {"1/2/0099", true, 99, 1, 2},
      {"1/2/100", true, 100, 1, 2},
      {"12/31", true, ThisYear(), 12, 31},
      {"2/29/2000", true, 2000, 2, 29},
      {"2/29/2001", false},
      {"13/1/2001", false},
      {"31/12/2001", false},
      {"12/31/2001x", false},
      {"12-31-2001", false},
      {"12345/1/2001", false},
      {"12/31/12345", false},
      {"12/31/20245", false},     // five digits are no year and something more
      {"12/31/002024", true, 2024, 12, 31},  // leading zeros count no digit
      {"12/031/2001", true, 2001, 12, 31},
      {"12/00031/2001", true, 2001, 12, 31},
      {"12/10031/2001", false},
      {"12", false},
      {"", false},
      {"/", false},
  };
  for (const ParseCase& c : cases) {
    TDateTime v = 0;
    const bool ok = TryStrToDate(c.text, v, us);
    ExpectParses(c, ok, v);
  }
}

TEST(StrToDate, OrderFollowsTheShortDateFormat) {
  FormatSettings fs = LiteralSettings();
  TDateTime v;
  ASSERT_TRUE(TryStrToDate("1.2.2000", v, fs));
  EXPECT_EQ(v, EncodeDate(2000, 2, 1));
  // The order of the letters in the format decides which number is which, not their count:
  // "M.d.yy" below still reads the four-digit 2000.
  fs.ShortDateFormat = "yyyy.MM.dd";
  ASSERT_TRUE(TryStrToDate("2000.02.01", v, fs));
  EXPECT_EQ(v, EncodeDate(2000, 2, 1));
  fs.ShortDateFormat = "M.d.yy";
  ASSERT_TRUE(TryStrToDate("1.2.2000", v, fs));
  EXPECT_EQ(v, EncodeDate(2000, 1, 2));
}

TEST(StrToDate, CenturyWindow) {
  FormatSettings fs = LiteralSettings();
  fs.TwoDigitYearCenturyWindow = 50;
  // The window is the hundred years from this one. With 2024 as the current year it covers 1974 to
  // 2073, so "00" means 2000.
  const int base = ThisYear() - 50;
  TDateTime v;
  ASSERT_TRUE(TryStrToDate("1.1.00", v, fs));
  int y, m, d;
  DecodeDate(v, y, m, d);
  EXPECT_GE(y, base);
  EXPECT_LT(y, base + 100);
  EXPECT_EQ(y % 100, 0);
}

TEST(StrToTime, HoursMinutesSecondsAndMarkers) {
  const FormatSettings us = FormatSettings::UsEnglish();
  // With a marker, before or after the time, the hour must be 1 to 12, and 12 AM becomes hour 0. A
  // lone number is an hour, but a trailing ":" is refused, unlike a trailing date separator.
  const ParseCase cases[] = {
      {"13:05", true, 0, 0, 0, 13, 5, 0},
      {"13:05:07", true, 0, 0, 0, 13, 5, 7},
      {"  7 : 5 : 3  ", true, 0, 0, 0, 7, 5, 3},
      {"10", true, 0, 0, 0, 10, 0, 0},
      {"1:05 PM", true, 0, 0, 0, 13, 5, 0},
      {"1:05pm", true, 0, 0, 0, 13, 5, 0},
      {"PM 1:05", true, 0, 0, 0, 13, 5, 0},
      {"12:00 AM", true, 0, 0, 0, 0, 0, 0},
      {"12:00 pm", true, 0, 0, 0, 12, 0, 0},
      {"0:30 AM", false},
      {"13:00 PM", false},
      {"24:00", false},
      {"10:60", false},
      {"10:00:60", false},
      {"10:", false},
      {"10:00:", false},
      {"10:00 XM", false},
      {"", false},
      {"AM", false},
  };
  for (const ParseCase& c : cases) {
    TDateTime v = 0;
    const bool ok = TryStrToTime(c.text, v, us);
    ExpectParses(c, ok, v);
  }
}

TEST(StrToTime, LocaleMarkersMatchInAnyCase) {
  FormatSettings fs = FormatSettings::UsEnglish();
  // The stored markers and the texts differ in case on purpose, and the dot in them must not be
  // taken for a separator.
  fs.TimeAMString = "dop.";
  fs.TimePMString = "ODP.";
  TDateTime v;
  ASSERT_TRUE(TryStrToTime("1:00 odp.", v, fs));
  EXPECT_DOUBLE_EQ(v, EncodeTime(13, 0, 0, 0));
  ASSERT_TRUE(TryStrToTime("DOP. 12:30", v, fs));
  EXPECT_DOUBLE_EQ(v, EncodeTime(0, 30, 0, 0));
  ASSERT_TRUE(TryStrToTime("1:00 PM", v, fs));  // the English markers always work
  EXPECT_DOUBLE_EQ(v, EncodeTime(13, 0, 0, 0));
}

TEST(StrToDateTime, DateWithOptionalTimeUnderLiteralSettings) {
  const FormatSettings fs = LiteralSettings();
  // Too many digits are refused instead of being split into a year and an hour; a lone 5 after a
  // space is an hour. English markers work although these settings have none.
  const ParseCase cases[] = {
      {"1.1.2000", true, 2000, 1, 1},
      {"1.1.2000 10:00", true, 2000, 1, 1, 10, 0, 0},
      {" 31.12.2001. 23:59:59 ", true, 2001, 12, 31, 23, 59, 59},
      {"1.1.2000 1:00 pm", true, 2000, 1, 1, 13, 0, 0},
      {"1.1.2000 AM 12:15", true, 2000, 1, 1, 0, 15, 0},
      {"29.12.1899 06:00", true, 1899, 12, 29, 6, 0, 0},  // time counts back
      {"29.2.2000", true, 2000, 2, 29},
      {"29.2.1900", false},
      {"1.1.2000 25:00", false},
      {"1.1.2000 10:00 x", false},
      {"1.1.2000 x", false},
      {"10:00", false},  // a time alone is no date and time
      {"1.1.20245", false},  // no year 2024 and an hour 5
      {"1.1.99999", false},
      {"1.1.2024 5", true, 2024, 1, 1, 5, 0, 0},
      {"1.1.2024 10:300", false},
      {"1.1.2024 10:30:0045", true, 2024, 1, 1, 10, 30, 45},
      {"1.1.2024 10:30:45000", false},
      {"1/1/2000", false},
      {"", false},
  };
  for (const ParseCase& c : cases) {
    TDateTime v = 0;
    const bool ok = TryStrToDateTime(c.text, v, fs);
    ExpectParses(c, ok, v);
  }
}

TEST(StrToDateTime, ThrowingFormsCarryThePlatformTexts) {
  const FormatSettings us = FormatSettings::UsEnglish();
  // The three functions share one signature, so a single loop can check them through a pointer.
  struct Case { TDateTime (*fn)(std::string_view, const FormatSettings&); const char* message; } cases[] = {
      {StrToDate, "'abc' is not a valid date"},
      {StrToTime, "'abc' is not a valid time"},
      {StrToDateTime, "'abc' is not a valid date and time"},
  };
  for (const Case& c : cases) {
    try {
      c.fn("abc", us);
      // ADD_FAILURE does not return, so the remaining functions are still checked.
      ADD_FAILURE() << c.message;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(StrToDateTime, ReadsBackWhatCFormats) {
  for (const FormatSettings& fs : {FormatSettings::UsEnglish(), LiteralSettings()}) {
    // The first and last calendar days, and days on both sides of zero, where the sign of the time
    // changes.
    for (double day : {-693593.0, -1.0, 0.0, 36526.0, 2958465.0}) {
      // Times are whole seconds because "c" writes no milliseconds. Time 0.0 covers the text in
      // which the time is left out.
      for (double time : {0.0, EncodeTime(0, 0, 1, 0), EncodeTime(12, 0, 0, 0), EncodeTime(23, 59, 59, 0)}) {
        // Noon on day -1 is -1.5; adding the time would give -0.5, which is noon on day 0.
        const TDateTime value = day >= 0 ? day + time : day - time;
        const std::string text = FormatDateTime("c", value, fs);
        TDateTime back;
        // ASSERT is needed here, since a failed parse may leave the uninitialised result unset.
        ASSERT_TRUE(TryStrToDateTime(text, back, fs)) << text;
        EXPECT_DOUBLE_EQ(back, value) << text;
      }
    }
  }
}

}  // namespace
}  // namespace quor
