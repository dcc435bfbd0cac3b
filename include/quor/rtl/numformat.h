// SPDX-License-Identifier: MIT
#pragma once

// The platform's number formatting and parsing routines, under the format settings.

#include <cstdint>
#include <string>
#include <string_view>

#include <quor/export.h>
#include <quor/rtl/format_settings.h>

namespace quor {

// Currency: a 64-bit integer holding the value times 10000.
using Currency = int64_t;

enum class TFloatFormat { ffGeneral = 0, ffExponent = 1, ffFixed = 2, ffNumber = 3, ffCurrency = 4 };

QUOR_EXPORT std::string FloatToStr(long double value, const FormatSettings& fs);  // ffGeneral, 15 digits
QUOR_EXPORT std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                        const FormatSettings& fs);
// Pattern with up to three sections; EConvertError "Format string too long" from 225 on.
QUOR_EXPORT std::string FormatFloat(std::string_view pattern, long double value, const FormatSettings& fs);
QUOR_EXPORT std::string CurrToStr(Currency value, const FormatSettings& fs);
QUOR_EXPORT std::string CurrToStrF(Currency value, TFloatFormat format, int digits, const FormatSettings& fs);
QUOR_EXPORT std::string FormatCurr(std::string_view pattern, Currency value, const FormatSettings& fs);
QUOR_EXPORT std::string IntToStr(int64_t value);
QUOR_EXPORT std::string IntToHex(int64_t value, int digits);

// Parsers; the throwing forms raise EConvertError with the platform's texts.
QUOR_EXPORT bool TryStrToInt(std::string_view text, int32_t& result);   // decimal or $hex, blanks allowed
QUOR_EXPORT int32_t StrToInt(std::string_view text);
QUOR_EXPORT bool TryStrToFloat(std::string_view text, long double& result, const FormatSettings& fs);
QUOR_EXPORT long double StrToFloat(std::string_view text, const FormatSettings& fs);
QUOR_EXPORT bool TryStrToCurr(std::string_view text, Currency& result, const FormatSettings& fs);
QUOR_EXPORT Currency StrToCurr(std::string_view text, const FormatSettings& fs);

}  // namespace quor
