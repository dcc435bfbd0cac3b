// SPDX-License-Identifier: MIT
// The date and time functions, called as the run loop calls them.

#include <gtest/gtest.h>

#include <cmath>

#include "rtl/datetime.h"
#include "rtl/format_settings.h"
#include "test_numeric_call.h"

namespace quor::testing {
namespace {

// Checks date and time functions with tables of cases: each row holds a label, a function code,
// the arguments and either the expected value or the expected exception class and message. A date
// is a count of days in a double, day 0 being 30 December 1899, with the time of day as the
// fraction; the two D helpers build such values from calendar parts or from a raw count. The
// fixture puts US English settings in place for each test, and some tests lay a second guard over
// them to show that results follow the settings. The clock test can only check types and bounds.
Variant D(int year, int month, int day, int hour = 0, int min = 0, int sec = 0) {
  return Variant::FromDate(EncodeDate(year, month, day) + EncodeTime(hour, min, sec, 0));
}
// Takes the raw count, which times before day 0 need. There the fraction counts away from zero: 29
// December 1899 06:00 is -1.25, while adding 0.25 to -1 as above would give -0.75, which is 18:00
// on day 0.
Variant D(double days) { return Variant::FromDate(days); }

// Errors from the encoders and parsers carry this class; an argument that cannot be turned into a
// number fails earlier, as EVariantError.
constexpr const char* kConvert = "EConvertError";
constexpr const char* kDateEncode = "Invalid argument to date encode";
constexpr const char* kTimeEncode = "Invalid argument to time encode";

class DateFunctions : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for every test, so this guard is made before the test
  // body runs. A guard declared inside a body is destroyed before this one.
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
};

TEST_F(DateFunctions, EncodeTakesTheDayFirstAndSixteenBitParts) {
  // The order is day, month, year, the reverse of the EncodeDate that D calls. Each part is
  // rounded, then cut to 16 bits: 1.4 and 0.6 both become 1, and 65536 + 2000 leaves 2000.
  CheckCases({
      {"EncodeDate(1, 1, 2000)", esEncodeDate, {I(1), I(1), I(2000)}, D(36526)},
      {"EncodeDate(29, 2, 2000)", esEncodeDate, {I(29), I(2), I(2000)}, D(2000, 2, 29)},
      {"EncodeDate(31, 12, 9999)", esEncodeDate, {I(31), I(12), I(9999)}, D(2958465)},
      {"the year's low 16 bits", esEncodeDate, {I(1), I(1), I(65536 + 2000)}, D(36526)},
      {"real parts are rounded", esEncodeDate, {R(1.4), R(0.6), T("2000")}, D(36526)},
      {"EncodeTime(12, 0, 0, 0)", esEncodeTime, {I(12), I(0), I(0), I(0)}, D(0.5)},
      {"EncodeTime(23, 59, 59, 999)", esEncodeTime, {I(23), I(59), I(59), I(999)},
       D(86399999.0 / 86400000.0)},
  });
  // Cutting to 16 bits does not let negative parts through: a year of -2000 becomes 63536, beyond
  // 9999, and an hour of -1 becomes 65535. In the first row 2000 stands in the day's place, so a
  // year given first is refused.
  CheckErrorCases({
      {"EncodeDate(2000, 1, 1)", esEncodeDate, {I(2000), I(1), I(1)}, kConvert, kDateEncode},
      {"EncodeDate(29, 2, 1900)", esEncodeDate, {I(29), I(2), I(1900)}, kConvert, kDateEncode},
      {"EncodeDate(1, 1, 0)", esEncodeDate, {I(1), I(1), I(0)}, kConvert, kDateEncode},
      {"a negative year is large", esEncodeDate, {I(1), I(1), I(-2000)}, kConvert, kDateEncode},
      {"EncodeTime(24, 0, 0, 0)", esEncodeTime, {I(24), I(0), I(0), I(0)}, kConvert, kTimeEncode},
      {"EncodeTime(-1, 0, 0, 0)", esEncodeTime, {I(-1), I(0), I(0), I(0)}, kConvert, kTimeEncode},
      {"EncodeTime(0, 0, 0, 1000)", esEncodeTime, {I(0), I(0), I(0), I(1000)}, kConvert, kTimeEncode},
      {"text that is no number", esEncodeDate, {T("x"), I(1), I(2000)}, "EVariantError",
       "Invalid variant type conversion"},
  });
}

TEST_F(DateFunctions, PartsOfADate) {
  // For -1.25 the whole part -1 gives 29 December and the fraction 0.25 gives 06:00. The row just
  // before midnight lies 0.4 ms short of it, so rounding to whole milliseconds carries into 2
  // January. Days of the week run from 1 for Sunday to 7 for Saturday, and the year 2000 already
  // counts as century 21.
  const Variant when = D(2001, 12, 31, 13, 5, 7);
  CheckCases({
      {"Year", esYear, {when}, I(2001)},
      {"Month", esMonth, {when}, I(12)},
      {"Day", esDay, {when}, I(31)},
      {"Hour", esHour, {when}, I(13)},
      {"Minute", esMinute, {when}, I(5)},
      {"Second", esSecond, {when}, I(7)},
      {"Year of a day count", esYear, {I(36526)}, I(2000)},
      {"Year of a text", esYear, {T("36526.5")}, I(2000)},
      {"Hour of a negative date", esHour, {R(-1.25)}, I(6)},
      {"Day of a negative date", esDay, {R(-1.25)}, I(29)},
      {"half a millisecond before midnight", esDay, {R(36526 + (86400000 - 0.4) / 86400000.0)}, I(2)},
      {"DayOfWeek(2000-01-01)", esDayOfWeek, {D(2000, 1, 1)}, I(7)},
      {"DayOfWeek(day 0)", esDayOfWeek, {I(0)}, I(7)},
      {"DayOfWeek(2001-12-30)", esDayOfWeek, {D(2001, 12, 30)}, I(1)},
      {"Century(2000-06-01)", esCentury, {D(2000, 6, 1)}, I(21)},
      {"Century(1999-12-31)", esCentury, {D(1999, 12, 31)}, I(20)},
      {"DaysInMonth(2000-02)", esDaysInMonth, {D(2000, 2, 10)}, I(29)},
      {"DaysInMonth(1900-02)", esDaysInMonth, {D(1900, 2, 10)}, I(28)},
      {"DaysInMonth(2001-04)", esDaysInMonth, {D(2001, 4, 30)}, I(30)},
      {"IsLeapYear(2000)", esIsLeapYear, {D(2000, 7, 1)}, L(true)},
      {"IsLeapYear(1900)", esIsLeapYear, {D(1900, 7, 1)}, L(false)},
  });
  // The two rows fail at different steps: 'abc' never becomes a number, while 1e300 is a valid
  // number that no calendar date matches.
  CheckErrorCases({
      {"Year('abc')", esYear, {T("abc")}, "EVariantError", "Invalid variant type conversion"},
      {"a day count beyond the calendar", esYear, {R(1e300)}, kConvert,
       "'1E300' is not a valid date and time"},
  });
}

TEST_F(DateFunctions, WeekCountsTwentyEightDayFebruaries) {
  // The expected weeks fit day of the year / 7 + 1 in whole numbers, whatever the weekday: day 6
  // gives 0 + 1, day 7 gives 1 + 1, day 60 gives 8 + 1 and day 365 gives 52 + 1. The first week
  // therefore has six days.
  CheckCases({
      {"1 January", esWeek, {D(2001, 1, 1)}, I(1)},
      {"6 January", esWeek, {D(2001, 1, 6)}, I(1)},
      {"7 January", esWeek, {D(2001, 1, 7)}, I(2)},
      {"31 December 2001", esWeek, {D(2001, 12, 31)}, I(53)},
      {"1 March 2001 (day 60)", esWeek, {D(2001, 3, 1)}, I(9)},
      {"29 February 2000 (day 60)", esWeek, {D(2000, 2, 29)}, I(9)},
      {"1 March 2000 counts as day 60 too", esWeek, {D(2000, 3, 1)}, I(9)},
      {"31 December 2000", esWeek, {D(2000, 12, 31)}, I(53)},
  });
}

TEST_F(DateFunctions, NamesComeFromTheSettings) {
  const Variant monday = D(2001, 12, 31);
  CheckCases({
      {"MonthName", esMonthName, {monday}, T("Dec")},
      {"MonthNameLong", esMonthNameLong, {monday}, T("December")},
      {"DayName", esDayName, {monday}, T("Mon")},
      {"DayNameLong", esDayNameLong, {monday}, T("Monday")},
  });
  FormatSettings sk = FormatSettings::UsEnglish();
  // The name arrays are indexed from 1: month 12 is December, day 1 is Sunday and day 2 is Monday,
  // matching the numbers DayOfWeek returns.
  sk.LongMonthNames[12] = "december";
  sk.ShortDayNames[2] = "po";
  sk.LongDayNames[2] = "pondelok";
  // The literal is split because a hex escape takes every hex digit that follows; unsplit, the
  // final a would be read as part of the escape.
  sk.LongDayNames[1] = "nede\xBE" "a";
  ScopedFormatSettings slovak(sk);
  CheckCases({
      {"MonthNameLong", esMonthNameLong, {monday}, T("december")},
      {"DayName", esDayName, {monday}, T("po")},
      {"DayNameLong", esDayNameLong, {monday}, T("pondelok")},
      {"DayNameLong of a Sunday", esDayNameLong, {D(2001, 12, 30)}, T("nede\xBE" "a")},
  });
}

TEST_F(DateFunctions, IncMonthKeepsTheDayWithinTheMonth) {
  // The day is cut to the length of the target month, so 31 January + 13 months ends on 28
  // February 2001. The time is carried over as a time of day, not as a signed fraction: -0.25 is
  // 06:00 on day 0, and a month later it is 31.25. Going back gives 0.25, the other way to write
  // the same moment.
  CheckCases({
      {"31 Jan 2000 + 1", esIncMonth, {D(2000, 1, 31), I(1)}, D(2000, 2, 29)},
      {"31 Jan 2000 + 13", esIncMonth, {D(2000, 1, 31), I(13)}, D(2001, 2, 28)},
      {"31 Jan 2000 - 12", esIncMonth, {D(2000, 1, 31), I(-12)}, D(1999, 1, 31)},
      {"31 Jan 2001 + 1", esIncMonth, {D(2001, 1, 31), I(1)}, D(2001, 2, 28)},
      {"31 Mar 2000 - 1", esIncMonth, {D(2000, 3, 31), I(-1)}, D(2000, 2, 29)},
      {"15 Dec 2000 + 1", esIncMonth, {D(2000, 12, 15), I(1)}, D(2001, 1, 15)},
      {"15 Jan 2000 - 1", esIncMonth, {D(2000, 1, 15), I(-1)}, D(1999, 12, 15)},
      {"15 Jan 2000 - 13", esIncMonth, {D(2000, 1, 15), I(-13)}, D(1998, 12, 15)},
      {"15 Jan 2000 + 0", esIncMonth, {D(2000, 1, 15), I(0)}, D(2000, 1, 15)},
      {"the time of day stays", esIncMonth, {D(2000, 1, 31, 12, 30, 0), I(1)},
       D(2000, 2, 29, 12, 30, 0)},
      {"a time before day 0 stays the same time", esIncMonth, {D(-0.25), I(1)},
       D(1900, 1, 30, 6, 0, 0)},
      {"and back to day 0", esIncMonth, {D(1900, 1, 30, 6, 0, 0), I(-1)}, D(0.25)},
      // Before day 0 the time of day counts away from zero: 15.6.1850 06:00 lies below the
      // day's whole number.
      {"a date before day 0 keeps its time", esIncMonth,
       {D(EncodeDate(1850, 6, 15) - 0.25), I(1)}, D(EncodeDate(1850, 7, 15) - 0.25)},
  });
  // INT32_MIN has no positive counterpart in 32 bits, so this row covers a shift whose size cannot
  // be had by negating it.
  CheckErrorCases({
      {"beyond 9999", esIncMonth, {D(9999, 12, 31), I(1)}, kConvert, kDateEncode},
      {"before year 1", esIncMonth, {D(1, 1, 1), I(-1)}, kConvert, kDateEncode},
      {"the largest shift", esIncMonth, {D(2000, 1, 1), I(INT32_MIN)}, kConvert, kDateEncode},
  });
}

TEST_F(DateFunctions, IncDaysAndDaysBetween) {
  // DaysBetween drops the fractions before it subtracts, then gives the distance without a sign.
  // So 10:00 to 09:00 the next day is 1 although less than 24 hours pass, and -1.5 to 1.5 is 1 -
  // (-1) = 2.
  CheckCases({
      {"IncDays by 1.5", esIncDays, {D(2000, 1, 1), R(1.5)}, D(2000, 1, 2, 12, 0, 0)},
      {"IncDays of a day count", esIncDays, {I(36526), I(-1)}, D(1999, 12, 31)},
      {"DaysBetween", esDaysBetween, {D(2000, 1, 2), D(2000, 1, 1)}, I(1)},
      {"DaysBetween reversed", esDaysBetween, {D(2000, 1, 1), D(2000, 1, 2)}, I(1)},
      {"DaysBetween ignores the time", esDaysBetween,
       {D(2000, 1, 1, 10, 0, 0), D(2000, 1, 2, 9, 0, 0)}, I(1)},
      {"DaysBetween across day 0", esDaysBetween, {R(-1.5), R(1.5)}, I(2)},
  });
  // Each operand fits a double, but their sum of 2e308 does not. In the second row the difference
  // is a valid double that is too large for the 32-bit result.
  CheckErrorCases({
      {"IncDays overflowing", esIncDays, {R(1e308), R(1e308)}, "EOverflow",
       "Floating point overflow"},
      {"DaysBetween beyond 32 bits", esDaysBetween, {R(1e300), I(0)}, "EInvalidOp",
       "Invalid floating point operation"},
  });
}

TEST_F(DateFunctions, FormattingTakesThePatternFirst) {
  const Variant when = D(2001, 12, 31, 13, 5, 7);
  // In a pattern mm means the month, except after an hour, where it means minutes: h:mm gives
  // 1:05. An empty pattern gives the same text as DateTimeToStr, which leaves the time out at
  // exact midnight.
  CheckCases({
      {"FormatDateTime", esFormatDateTime, {T("yyyy-mm-dd hh:nn"), D(2001, 2, 3, 4, 5, 0)},
       T("2001-02-03 04:05")},
      {"FormatDateTime am/pm", esFormatDateTime, {T("h:mm am/pm"), when}, T("1:05 pm")},
      {"FormatDateTime of an empty pattern", esFormatDateTime, {T(""), when},
       T("12/31/2001 1:05:07 PM")},
      {"DateTimeToString", esDateTimeToString, {T("dddd d mmmm"), when}, T("Monday 31 December")},
      {"DateTimeToStr", esDateTimeToStr, {when}, T("12/31/2001 1:05:07 PM")},
      {"DateTimeToStr at midnight", esDateTimeToStr, {D(2001, 12, 31)}, T("12/31/2001")},
      {"DateToStr", esDateToStr, {when}, T("12/31/2001")},
      {"TimeToStr", esTimeToStr, {when}, T("1:05:07 PM")},
  });
  FormatSettings dmy = FormatSettings::UsEnglish();
  dmy.ShortDateFormat = "d.M.yyyy";
  // The / in a pattern stands for this separator, so d/m gives 31.12 below.
  dmy.DateSeparator = '.';
  dmy.LongTimeFormat = "hh:nn:ss";
  ScopedFormatSettings switched(dmy);
  CheckCases({
      {"DateToStr d.M.yyyy", esDateToStr, {when}, T("31.12.2001")},
      {"TimeToStr 24 hours", esTimeToStr, {when}, T("13:05:07")},
      {"DateTimeToStr", esDateTimeToStr, {when}, T("31.12.2001 13:05:07")},
      {"the / pattern character", esFormatDateTime, {T("d/m"), when}, T("31.12")},
  });
}

TEST_F(DateFunctions, ParsingFollowsTheSettings) {
  int year, month, day;
  // A date text without a year takes the current one, so the expected year has to come from the
  // clock.
  DecodeDate(Now(), year, month, day);
  CheckCases({
      {"StrToDate", esStrToDate, {T("12/31/2001")}, D(2001, 12, 31)},
      {"StrToDate without a year", esStrToDate, {T("12/31")}, D(year, 12, 31)},
  });
  // A time alone lies on day 0, so its value is just the fraction. The row before day 0 must give
  // -1 - 0.25 = -1.25, not -0.75.
  CheckCases({
      {"StrToTime", esStrToTime, {T("1:05 PM")}, D(EncodeTime(13, 5, 0, 0))},
      {"StrToTime with seconds", esStrToTime, {T("13:05:07")}, D(EncodeTime(13, 5, 7, 0))},
      {"StrToDateTime", esStrToDateTime, {T("12/31/2001 13:05")}, D(2001, 12, 31, 13, 5, 0)},
      {"StrToDateTime before day 0", esStrToDateTime, {T("12/29/1899 6:00 AM")}, D(-1.25)},
  });
  // The US order puts the month first, so 31/12/2001 fails on month 31. The last message quotes
  // the whole text although its date part is valid.
  CheckErrorCases({
      {"StrToDate", esStrToDate, {T("31/12/2001")}, kConvert, "'31/12/2001' is not a valid date"},
      {"StrToTime", esStrToTime, {T("25:00")}, kConvert, "'25:00' is not a valid time"},
      {"StrToDateTime", esStrToDateTime, {T("12/31/2001 x")}, kConvert,
       "'12/31/2001 x' is not a valid date and time"},
  });
  FormatSettings dmy = FormatSettings::UsEnglish();
  dmy.ShortDateFormat = "d.M.yyyy";
  dmy.DateSeparator = '.';
  ScopedFormatSettings switched(dmy);
  // The order of parts comes from ShortDateFormat: 1.2.2000 is now 1 February, not 2 January.
  CheckCases({
      {"StrToDate d.M.yyyy", esStrToDate, {T("31.12.2001")}, D(2001, 12, 31)},
      {"StrToDateTime d.M.yyyy", esStrToDateTime, {T("1.2.2000 10:00")}, D(2000, 2, 1, 10, 0, 0)},
  });
}

TEST_F(DateFunctions, TheClock) {
  const Variant now = CallFunction(esNow, {});
  const Variant date = CallFunction(esDate, {});
  const Variant time = CallFunction(esTime, {});
  ASSERT_EQ(now.Type(), VarType::Date);
  ASSERT_EQ(date.Type(), VarType::Date);
  ASSERT_EQ(time.Type(), VarType::Date);
  // Date must be a whole number of days, and Time a fraction with no day in it.
  EXPECT_EQ(date.RawReal(), std::trunc(date.RawReal()));
  EXPECT_GE(time.RawReal(), 0.0);
  EXPECT_LT(time.RawReal(), 1.0);
  // Read a moment apart; around midnight the day may have turned in between.
  EXPECT_LE(now.RawReal() - date.RawReal(), 1.0);
  // Now was read before Date, so if midnight falls between the two calls the difference is
  // slightly below zero: 23:59:59.9 against the next day gives about -0.000001.
  EXPECT_GE(now.RawReal() - date.RawReal(), -1.0);
}

}  // namespace
}  // namespace quor::testing
