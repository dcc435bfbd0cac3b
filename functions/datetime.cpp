// SPDX-License-Identifier: MIT
// The date and time functions: the clock, building and taking apart date values, shifting
// dates, month and day names, and the conversions between dates and text. A date argument
// is read as a real (a date gives its day count); encoding parts are read as integers.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/exec_context.h"
#include "functions/builtin_computations.h"
#include "functions/math_routines.h"
#include "rtl/datetime.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

using math::StoreReal;

// The month lengths Week counts with: February always has 28 days there.
constexpr int kMonthTable[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

TDateTime DateArg(const ExecContext& c, int index) { return c.Arg(index).AsReal(); }
std::string TextArg(const ExecContext& c, int index) { return c.Arg(index).AsText(); }
// Encoding parts are unsigned 16-bit numbers: only the low 16 bits of the integer count,
// so negative parts become large and invalid.
int WordArg(const ExecContext& c, int index) { return int(uint16_t(c.Arg(index).AsInteger())); }

void SetDate(ExecContext& c, long double value) { c.result = Variant::FromDate(StoreReal(value)); }
void SetInteger(ExecContext& c, int value) { c.result = Variant::FromInteger(value); }
// The value is a copy of `text`: its size is reserved first.
void SetText(ExecContext& c, const std::string& text) {
  c.guard.ReserveText(text.size(), 1);
  c.result = Variant::FromText(text);
}

struct DateParts {
  int year, month, day;
};
DateParts Decoded(TDateTime d) {
  DateParts p;
  DecodeDate(d, p.year, p.month, p.day);
  return p;
}
struct TimeParts {
  int hour, min, sec, msec;
};
TimeParts DecodedTime(TDateTime d) {
  TimeParts t;
  DecodeTime(d, t.hour, t.min, t.sec, t.msec);
  return t;
}

// --- the clock ---------------------------------------------------------------------------

void DateFn(ExecContext& c) { SetDate(c, std::trunc(Now())); }
void TimeFn(ExecContext& c) {
  const TDateTime now = Now();
  SetDate(c, now - std::trunc(now));
}
void NowFn(ExecContext& c) { SetDate(c, Now()); }

// --- encoding ----------------------------------------------------------------------------

// The day comes first: EncodeDate(day, month, year).
void EncodeDateFn(ExecContext& c) {
  SetDate(c, EncodeDate(WordArg(c, 3), WordArg(c, 2), WordArg(c, 1)));
}
void EncodeTimeFn(ExecContext& c) {
  SetDate(c, EncodeTime(WordArg(c, 1), WordArg(c, 2), WordArg(c, 3), WordArg(c, 4)));
}

// --- parts -------------------------------------------------------------------------------

void YearFn(ExecContext& c) { SetInteger(c, Decoded(DateArg(c, 1)).year); }
void MonthFn(ExecContext& c) { SetInteger(c, Decoded(DateArg(c, 1)).month); }
void DayFn(ExecContext& c) { SetInteger(c, Decoded(DateArg(c, 1)).day); }
void HourFn(ExecContext& c) { SetInteger(c, DecodedTime(DateArg(c, 1)).hour); }
void MinuteFn(ExecContext& c) { SetInteger(c, DecodedTime(DateArg(c, 1)).min); }
void SecondFn(ExecContext& c) { SetInteger(c, DecodedTime(DateArg(c, 1)).sec); }
void DayOfWeekFn(ExecContext& c) { SetInteger(c, DayOfWeek(DateArg(c, 1))); }
void CenturyFn(ExecContext& c) { SetInteger(c, Decoded(DateArg(c, 1)).year / 100 + 1); }

// The day of the year counted with 28-day Februaries, in weeks from 1: 1 to 6 January are
// week 1, 7 January starts week 2, 31 December is in week 53.
void WeekFn(ExecContext& c) {
  const DateParts p = Decoded(DateArg(c, 1));
  int n = p.day;
  for (int m = 1; m < p.month; ++m) n += kMonthTable[m];
  SetInteger(c, n / 7 + 1);
}

void DaysInMonthFn(ExecContext& c) {
  const DateParts p = Decoded(DateArg(c, 1));
  SetInteger(c, DaysInMonth(p.year, p.month));
}

void IsLeapYearFn(ExecContext& c) {
  c.result = Variant::FromLogical(IsLeapYear(Decoded(DateArg(c, 1)).year));
}

void MonthNameFn(ExecContext& c) {
  SetText(c, Settings().ShortMonthNames[Decoded(DateArg(c, 1)).month]);
}
void MonthNameLongFn(ExecContext& c) {
  SetText(c, Settings().LongMonthNames[Decoded(DateArg(c, 1)).month]);
}
void DayNameFn(ExecContext& c) { SetText(c, Settings().ShortDayNames[DayOfWeek(DateArg(c, 1))]); }
void DayNameLongFn(ExecContext& c) {
  SetText(c, Settings().LongDayNames[DayOfWeek(DateArg(c, 1))]);
}

// --- shifting ----------------------------------------------------------------------------

// Months are added to the calendar date; a day beyond the new month's end becomes its
// last day. The time of day is kept as decoded, and added the way the day count runs
// (back from day 0 for negative dates), so it survives a change of sign.
void IncMonthFn(ExecContext& c) {
  const TDateTime d = DateArg(c, 1);
  const int months = c.Arg(2).AsInteger();
  DateParts p = Decoded(d);
  const TimeParts t = DecodedTime(d);
  int year = p.year + months / 12;
  int month = p.month + months % 12;
  if (month < 1 || month > 12) {
    if (months >= 0) {
      ++year;
      month -= 12;
    } else {
      --year;
      month += 12;
    }
  }
  const int lastDay = DaysInMonth(year, month);
  const TDateTime date = EncodeDate(year, month, p.day > lastDay ? lastDay : p.day);
  const TDateTime time = EncodeTime(t.hour, t.min, t.sec, t.msec);
  SetDate(c, date >= 0 ? date + time : date - time);
}

void IncDaysFn(ExecContext& c) {
  SetDate(c, static_cast<long double>(DateArg(c, 1)) + static_cast<long double>(c.Arg(2).AsReal()));
}

// Whole days only (rounded toward zero), so the time of day plays no part.
void DaysBetweenFn(ExecContext& c) {
  const long double first = std::trunc(static_cast<long double>(DateArg(c, 1)));
  const long double second = std::trunc(static_cast<long double>(DateArg(c, 2)));
  SetInteger(c, math::ToInt32(std::fabs(first - second)));
}

// --- text --------------------------------------------------------------------------------

// The pattern comes first: FormatDateTime(pattern, date).
void FormatDateTimeFn(ExecContext& c) {
  const std::string pattern = TextArg(c, 1);
  SetText(c, FormatDateTime(pattern, DateArg(c, 2), Settings(), &c.guard));
}
void DateTimeToStrFn(ExecContext& c) { SetText(c, FormatDateTime("c", DateArg(c, 1), Settings())); }
void DateToStrFn(ExecContext& c) {
  SetText(c, FormatDateTime(Settings().ShortDateFormat, DateArg(c, 1), Settings()));
}
void TimeToStrFn(ExecContext& c) {
  SetText(c, FormatDateTime(Settings().LongTimeFormat, DateArg(c, 1), Settings()));
}

void StrToDateFn(ExecContext& c) { SetDate(c, StrToDate(TextArg(c, 1), Settings())); }
void StrToTimeFn(ExecContext& c) { SetDate(c, StrToTime(TextArg(c, 1), Settings())); }
void StrToDateTimeFn(ExecContext& c) { SetDate(c, StrToDateTime(TextArg(c, 1), Settings())); }

const FunctionEntry kDateTime[] = {
    {.code = esDate, .fn = DateFn, .facts = kOrderDependent},
    {.code = esTime, .fn = TimeFn, .facts = kOrderDependent},
    {.code = esNow, .fn = NowFn, .facts = kOrderDependent},
    {esDayOfWeek, DayOfWeekFn},
    {esEncodeDate, EncodeDateFn},
    {esEncodeTime, EncodeTimeFn},
    {esFormatDateTime, FormatDateTimeFn},
    {esDateTimeToString, FormatDateTimeFn},
    {esDateTimeToStr, DateTimeToStrFn},
    {esDateToStr, DateToStrFn},
    {esTimeToStr, TimeToStrFn},
    {esStrToDate, StrToDateFn},
    {esStrToTime, StrToTimeFn},
    {esStrToDateTime, StrToDateTimeFn},
    {esYear, YearFn},
    {esMonth, MonthFn},
    {esDay, DayFn},
    {esHour, HourFn},
    {esMinute, MinuteFn},
    {esSecond, SecondFn},
    {esWeek, WeekFn},
    {esCentury, CenturyFn},
    {esMonthName, MonthNameFn},
    {esMonthNameLong, MonthNameLongFn},
    {esDayName, DayNameFn},
    {esDayNameLong, DayNameLongFn},
    {esDaysInMonth, DaysInMonthFn},
    {esIsLeapYear, IsLeapYearFn},
    {esIncMonth, IncMonthFn},
    {esIncDays, IncDaysFn},
    {esDaysBetween, DaysBetweenFn},
};

}  // namespace

std::span<const FunctionEntry> DateTimeComputations() { return kDateTime; }

}  // namespace quor
