// SPDX-License-Identifier: MIT
// The number and text conversions, called as the run loop calls them.

#include <gtest/gtest.h>

#include <limits>

#include "rtl/format_settings.h"
#include "test_numeric_call.h"

namespace quor::testing {
namespace {

// Takes the amount in ten-thousandths: C(12345678) stands for 1234.5678.
Variant C(Currency scaled) { return Variant::FromCurrency(scaled); }

constexpr const char* kConvert = "EConvertError";

// Swaps the roles of comma and full stop. Under these two format codes the currency string follows
// the amount after a blank and a minus leads, as in -1.234,50 in the last currency test.
FormatSettings CommaSettings() {
  FormatSettings fs = FormatSettings::UsEnglish();
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = '.';
  fs.CurrencyString = "\x80";
  fs.CurrencyFormat = 3;
  fs.NegCurrFormat = 8;
  return fs;
}

// Starts each test from US English settings; tests that need the comma nest a second guard over
// this one.
class ConversionFunctions : public ::testing::Test {
 protected:
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
};

// Reals round half to even, so 2.5 gives 2. The digits argument of IntToHex is a minimum width:
// 4096 with 1 still prints 1000, and a negative width adds no padding. Negative numbers print as
// their 32-bit two's complement.
TEST_F(ConversionFunctions, IntegersToText) {
  CheckCases({
      {"IntToStr(-42)", esIntToStr, {I(-42)}, T("-42")},
      {"IntToStr of a real rounds", esIntToStr, {R(2.5)}, T("2")},
      {"IntToHex(255, 4)", esIntToHex, {I(255), I(4)}, T("00FF")},
      {"IntToHex(-1, 2)", esIntToHex, {I(-1), I(2)}, T("FFFFFFFF")},
      {"IntToHex(4096, 1)", esIntToHex, {I(4096), I(1)}, T("1000")},
      {"IntToHex of the smallest integer", esIntToHex, {I(INT32_MIN), I(0)}, T("80000000")},
      {"IntToHex with negative digits", esIntToHex, {I(10), I(-3)}, T("A")},
  });
  // Padding is bounded whatever digits asks for.
  EXPECT_EQ(CallFunction(esIntToHex, {I(1), I(INT32_MAX)}).AsText().size(), 32u);
}

// Blanks are accepted before the number but not after it. The argument becomes text first, so the
// integer 77 passes, while the real 1.5 fails as '1.5' where rounding would have hidden the
// fraction.
TEST_F(ConversionFunctions, StrToInt) {
  CheckCases({
      {"leading blanks", esStrToInt, {T("  12")}, I(12)},
      {"hexadecimal", esStrToInt, {T("$1F")}, I(31)},
      {"negative", esStrToInt, {T("-2147483648")}, I(INT32_MIN)},
      {"a number argument is text first", esStrToInt, {I(77)}, I(77)},
  });
  CheckErrorCases({
      {"trailing blank", esStrToInt, {T("12 ")}, kConvert, "'12 ' is not a valid integer value"},
      {"empty", esStrToInt, {T("")}, kConvert, "'' is not a valid integer value"},
      {"beyond 32 bits", esStrToInt, {T("2147483648")}, kConvert,
       "'2147483648' is not a valid integer value"},
      {"a real", esStrToInt, {R(1.5)}, kConvert, "'1.5' is not a valid integer value"},
  });
}

// FloatToStrF takes the value, the format code, the precision and the digits. Only the code's low
// byte counts: 256 + 2 acts as 2, fixed. Precision is clamped: the largest integer yields 18
// decimals of 1/3, the smallest is raised to 2 and yields 0.33. With precision 4 the six-digit
// 123456 cannot be written in full, so it turns to 1.235E5.
TEST_F(ConversionFunctions, RealsToText) {
  CheckCases({
      {"FloatToStr(0.5)", esFloatToStr, {R(0.5)}, T("0.5")},
      {"FloatToStr(1/3)", esFloatToStr, {R(1.0 / 3)}, T("0.333333333333333")},
      {"FloatToStr(1e20)", esFloatToStr, {R(1e20)}, T("1E20")},
      {"FloatToStr of a date", esFloatToStr, {Variant::FromDate(36526.5)}, T("36526.5")},
      {"FloatToStrF fixed", esFloatToStrF, {R(3.14159), I(2), I(15), I(2)}, T("3.14")},
      {"FloatToStrF number", esFloatToStrF, {R(1234567.891), I(3), I(15), I(2)}, T("1,234,567.89")},
      {"FloatToStrF exponent", esFloatToStrF, {R(1234.5678), I(1), I(4), I(2)}, T("1.235E+03")},
      {"FloatToStrF currency", esFloatToStrF, {R(-2.5), I(4), I(15), I(2)}, T("($2.50)")},
      {"only the code's low 8 bits count", esFloatToStrF, {R(3.14159), I(256 + 2), I(15), I(2)},
       T("3.14")},
      {"a code above 4 is general", esFloatToStrF, {R(3.14159), I(5), I(15), I(2)}, T("3.14159")},
      {"a negative code is general", esFloatToStrF, {R(0.5), I(-1), I(15), I(2)}, T("0.5")},
      {"precision and digits are held in range", esFloatToStrF,
       {R(1.0 / 3), I(2), I(INT32_MAX), I(INT32_MAX)}, T("0.333333333333333315")},
      {"precision at least 2", esFloatToStrF, {R(1.0 / 3), I(0), I(INT32_MIN), I(0)}, T("0.33")},
      {"integer part longer than the precision", esFloatToStrF, {R(123456), I(2), I(4), I(2)},
       T("1.235E5")},
  });
}

// A pattern may have sections for positive, negative and zero values, split by semicolons. The
// negative section supplies its own sign, here parentheses, so no minus is added.
TEST_F(ConversionFunctions, FormatFloatTakesThePatternFirst) {
  CheckCases({
      {"0.00", esFormatFloat, {T("0.00"), R(3.14159)}, T("3.14")},
      {"#,##0", esFormatFloat, {T("#,##0"), I(1234567)}, T("1,234,567")},
      {"negative section", esFormatFloat, {T("0.00;(0.00)"), R(-1.5)}, T("(1.50)")},
      {"zero section", esFormatFloat, {T("0.00;(0.00);nil"), I(0)}, T("nil")},
      {"scientific", esFormatFloat, {T("0.0E+00"), I(1234)}, T("1.2E+03")},
      {"empty pattern", esFormatFloat, {T(""), R(1.5)}, T("1.5")},
      {"quoted text", esFormatFloat, {T("'Total: '#,##0.00"), R(1234.5)}, T("Total: 1,234.50")},
  });
  CheckErrorCases({
      {"225 characters", esFormatFloat, {T(std::string(225, '#')), I(1)}, kConvert,
       "Format string too long"},
      {"FormatCurr, 225 characters", esFormatCurr, {T(std::string(225, '0')), C(1)}, kConvert,
       "Format string too long"},
  });
  // Patterns keep the full stop and comma as their symbols whatever the settings; only the output
  // takes the locale's characters.
  ScopedFormatSettings comma(CommaSettings());
  CheckCases({
      {"0.00 with a comma", esFormatFloat, {T("0.00"), R(3.14159)}, T("3,14")},
      {"#,##0.00 with a comma", esFormatFloat, {T("#,##0.00"), R(1234.5)}, T("1.234,50")},
      {"scientific with a comma", esFormatFloat, {T("0.0E+00"), I(1234)}, T("1,2E+03")},
      {"FloatToStr with a comma", esFloatToStr, {R(0.5)}, T("0,5")},
  });
}

// Unlike StrToInt, this accepts trailing blanks as well.
TEST_F(ConversionFunctions, StrToFloat) {
  CheckCases({
      {"1.5", esStrToFloat, {T("1.5")}, R(1.5)},
      {"blanks and exponent", esStrToFloat, {T(" -1.5e3 ")}, R(-1500)},
      {"a number argument is text first", esStrToFloat, {R(0.25)}, R(0.25)},
  });
  // A malformed number is a conversion error, but a well-formed one that is too large, 1e400, is
  // an overflow with a different exception class.
  CheckErrorCases({
      {"no number", esStrToFloat, {T("abc")}, kConvert, "'abc' is not a valid floating point value"},
      {"comma under a full stop", esStrToFloat, {T("1,5")}, kConvert,
       "'1,5' is not a valid floating point value"},
      {"beyond the 64-bit range", esStrToFloat, {T("1e400")}, "EOverflow", "Floating point overflow"},
  });
  ScopedFormatSettings comma(CommaSettings());
  CheckCases({{"1,5 with a comma", esStrToFloat, {T("1,5")}, R(1.5)}});
}

// Amounts are rounded to whole ten-thousandths, ties to even, before any formatting. 0.03125 is
// 312.5 units and goes to 312, while 0.09375 is 937.5 and goes to 938; both are exact in binary,
// so the ties are real. 1.99996 is 19999.6 units, becomes 20000 and prints as 2.
TEST_F(ConversionFunctions, Currency) {
  CheckCases({
      {"CurrToStr", esCurrToStr, {C(12345678)}, T("1234.5678")},
      {"CurrToStr of a real", esCurrToStr, {R(2.5)}, T("2.5")},
      {"CurrToStrF(2.5, 2, 2)", esCurrToStrF, {R(2.5), I(2), I(2)}, T("2.50")},
      {"CurrToStrF currency", esCurrToStrF, {R(-1234.5), I(4), I(2)}, T("($1,234.50)")},
      {"a tie at the fifth decimal goes to even", esCurrToStrF, {R(0.03125), I(2), I(4)},
       T("0.0312")},
      {"and the next one up", esCurrToStrF, {R(0.09375), I(2), I(4)}, T("0.0938")},
      {"rounded to ten-thousandths first", esCurrToStrF, {R(1.99996), I(0), I(0)}, T("2")},
      {"FormatCurr", esFormatCurr, {T("#,##0.00"), C(12345678)}, T("1,234.57")},
      {"StrToCurr keeps four decimals", esStrToCurr, {T("1.23456")}, C(12346)},
      {"StrToCurr of the largest amount", esStrToCurr, {T("922337203685477.5807")},
       C(std::numeric_limits<Currency>::max())},
  });
  // The largest amount is about 9.22e14, so 1e15 is out of range. As text it is a conversion
  // error, while the real 1e300 raises an invalid operation.
  CheckErrorCases({
      {"CurrToStrF beyond the range", esCurrToStrF, {R(1e300), I(2), I(2)}, "EInvalidOp",
       "Invalid floating point operation"},
      {"StrToCurr", esStrToCurr, {T("1.2.3")}, kConvert, "'1.2.3' is not a valid floating point value"},
      {"StrToCurr beyond the range", esStrToCurr, {T("1e15")}, kConvert,
       "'1e15' is not a valid floating point value"},
  });
  ScopedFormatSettings comma(CommaSettings());
  CheckCases({
      {"CurrToStrF(2.5, 2, 2) with a comma", esCurrToStrF, {R(2.5), I(2), I(2)}, T("2,50")},
      {"currency after the amount", esCurrToStrF, {R(-1234.5), I(4), I(2)}, T("-1.234,50 \x80")},
      {"StrToCurr with a comma", esStrToCurr, {T("2,5")}, C(25000)},
  });
}

}  // namespace
}  // namespace quor::testing
