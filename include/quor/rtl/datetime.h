// SPDX-License-Identifier: MIT
#pragma once

// Dates and times as the platform counts them: a real number of days since 30 Dec 1899
// (proleptic Gregorian calendar), the fraction being the time of day. Negative values
// count back from that day, the fraction still meaning the time after midnight.

#include <cstdint>
#include <string>
#include <string_view>

#include <quor/export.h>
#include <quor/rtl/format_settings.h>
#include <quor/rtl/work_limits.h>

namespace quor {

using TDateTime = double;

QUOR_EXPORT bool IsLeapYear(int year);
QUOR_EXPORT int DaysInMonth(int year, int month);

// Encoding fails with EConvertError "Invalid argument to date encode" / "... time encode".
QUOR_EXPORT bool TryEncodeDate(int year, int month, int day, TDateTime& result);
QUOR_EXPORT TDateTime EncodeDate(int year, int month, int day);
QUOR_EXPORT bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
QUOR_EXPORT TDateTime EncodeTime(int hour, int min, int sec, int msec);
// Decoding rounds the time to the nearest millisecond.
QUOR_EXPORT void DecodeDate(TDateTime dt, int& year, int& month, int& day);
QUOR_EXPORT void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
// 1 = Sunday ... 7 = Saturday.
QUOR_EXPORT int DayOfWeek(TDateTime dt);

// The platform's pattern formatter (d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh
// n nn s ss z zzz t tt am/pm a/p ampm c / : 'quoted' "quoted"), under the given settings.
QUOR_EXPORT std::string FormatDateTime(std::string_view format, TDateTime dt, const FormatSettings& fs);
// The same, telling `limits` of the work and of the text's size as it grows.
QUOR_EXPORT std::string FormatDateTime(std::string_view format, TDateTime dt,
                                       const FormatSettings& fs, WorkLimits* limits);
QUOR_EXPORT std::string FormatDateTime(std::string_view format, TDateTime dt);  // Settings()

// Parsers of the platform under the given settings: the order of day, month and year
// comes from ShortDateFormat, separators from DateSeparator and TimeSeparator.
QUOR_EXPORT bool TryStrToDate(std::string_view text, TDateTime& result, const FormatSettings& fs);
QUOR_EXPORT bool TryStrToTime(std::string_view text, TDateTime& result, const FormatSettings& fs);
QUOR_EXPORT bool TryStrToDateTime(std::string_view text, TDateTime& result, const FormatSettings& fs);
// Throwing forms: EConvertError "'%s' is not a valid date" / "... time" / "... date and time".
QUOR_EXPORT TDateTime StrToDate(std::string_view text, const FormatSettings& fs);
QUOR_EXPORT TDateTime StrToTime(std::string_view text, const FormatSettings& fs);
QUOR_EXPORT TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs);

// Current local date and time.
QUOR_EXPORT TDateTime Now();

}  // namespace quor
