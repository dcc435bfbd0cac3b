// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "rtl/exceptions.h"
#include "rtl/numformat.h"

namespace quor {
namespace {

// Checks the conversions between numbers and text in both directions: floats and currency written
// by format code or by pattern, integers in decimal and hexadecimal, and the parsers that read
// them back. Most tests walk a table of cases and compare exact texts or values. The settings are
// passed to each call that takes them, so those results follow the table's locale and not a
// process-wide one. Currency values are integers counting ten-thousandths, so 12345 means 1.2345.
constexpr TFloatFormat General = TFloatFormat::ffGeneral;
constexpr TFloatFormat Exponent = TFloatFormat::ffExponent;
constexpr TFloatFormat Fixed = TFloatFormat::ffFixed;
constexpr TFloatFormat Number = TFloatFormat::ffNumber;
constexpr TFloatFormat Money = TFloatFormat::ffCurrency;

// Comma decimals, full-stop thousands, currency after the amount: a central European
// locale.
FormatSettings CommaSettings() {
  // Fields not set below keep their US English values, so a test's result depends only on the five
  // that differ.
  FormatSettings fs = FormatSettings::UsEnglish();
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = '.';
  // A single byte that is not valid UTF-8 by itself; the currency tests expect it in the output
  // unchanged.
  fs.CurrencyString = "\x80";  // the euro sign in code page 1250
  // Code 3 puts the symbol after the amount with a space, and negative code 8 adds a leading
  // minus: -1234.5 becomes "-1.234,50 " and the symbol.
  fs.CurrencyFormat = 3;
  fs.NegCurrFormat = 8;
  return fs;
}

// What the two numbers mean depends on the format. Precision counts significant digits; digits
// counts decimals for fixed, number and money, but is the least number of exponent digits for the
// exponent format, so 0.00012 with 3 and 3 gives "1.20E-004". The general format ignores digits
// and turns to an exponent when the integer part outgrows the precision: 999999999999999 fits in
// 15 digits, 1e15 does not.
TEST(FloatToStrF, FormatsUnderUsSettings) {
  const FormatSettings us = FormatSettings::UsEnglish();
  const long double inf = std::numeric_limits<long double>::infinity();
  // Both limits act at once in fixed format: a third with precision 15 and a huge digits value
  // gives fifteen threes, then zeros up to 18 decimals. A negative digits value counts as 0. The
  // sign is decided after rounding, which is why -0.001 at two decimals loses its minus.
  struct Case { long double value; TFloatFormat format; int precision, digits; const char* expected; } cases[] = {
      {0.5L, General, 15, 0, "0.5"},
      {1.0L / 3, General, 15, 0, "0.333333333333333"},
      {0.1 + 0.2, General, 15, 0, "0.3"},
      {999999999999999.0L, General, 15, 0, "999999999999999"},
      {1e15L, General, 15, 0, "1E15"},
      {0.0001L, General, 15, 0, "0.0001"},
      {0.00001L, General, 15, 0, "1E-5"},
      {-2.5e-10L, General, 15, 0, "-2.5E-10"},
      {0.0L, General, 15, 0, "0"},
      {-0.0L, General, 15, 0, "0"},
      {123.456L, General, 4, 0, "123.5"},
      {1.0L / 3, General, 1, 0, "0.33"},                      // precision at least 2
      {1.0L / 3, General, 2147483647, 0, "0.333333333333333333"},  // at most 18
      {2.5L, Fixed, 15, 0, "3"},                                // halves away from zero
      {-2.5L, Fixed, 15, 0, "-3"},
      {0.125L, Fixed, 15, 2, "0.13"},
      {2.675, Fixed, 15, 2, "2.67"},                            // the double lies below
      {-0.001L, Fixed, 15, 2, "0.00"},                          // no "-0.00"
      {0.999L, Fixed, 15, 2, "1.00"},
      {1.5L, Fixed, 15, -3, "2"},
      {1.0L / 3, Fixed, 15, 2147483647, "0.333333333333333000"},
      {1e20L, Fixed, 15, 2, "1E20"},                            // integer part too long
      {1234567.891L, Number, 15, 2, "1,234,567.89"},
      {-999.5L, Number, 15, 0, "-1,000"},
      {1234.5678L, Exponent, 4, 2, "1.235E+03"},
      {-1234.5678L, Exponent, 4, 0, "-1.235E+3"},
      {0.00012L, Exponent, 3, 3, "1.20E-004"},
      {0.0L, Exponent, 4, 2, "0.000E+00"},
      {-1234.5L, Money, 15, 2, "($1,234.50)"},
      {1234.5L, Money, 15, 0, "$1,235"},
      {inf, Fixed, 15, 2, "INF"},
      {-inf, General, 15, 0, "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), Number, 15, 2, "NAN"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits, us), c.expected)
        << (double)c.value << " format " << int(c.format);
  // The short form matches the general format at 15 significant digits.
  EXPECT_EQ(FloatToStr(1.0L / 3, us), "0.333333333333333");
  // A format code outside the enumeration counts as the general format.
  EXPECT_EQ(FloatToStrF(0.5L, TFloatFormat(9), 15, 2, us), "0.5");
}

// Only the separators and the currency placement follow the settings; the exponent letter and sign
// are the same as under US English.
TEST(FloatToStrF, CommaSettings) {
  const FormatSettings fs = CommaSettings();
  EXPECT_EQ(FloatToStr(0.5L, fs), "0,5");
  EXPECT_EQ(FloatToStr(2.5e-10L, fs), "2,5E-10");
  EXPECT_EQ(FloatToStrF(1234567.891L, Number, 15, 2, fs), "1.234.567,89");
  EXPECT_EQ(FloatToStrF(-1234.5L, Money, 15, 2, fs), "-1.234,50 \x80");
  EXPECT_EQ(FloatToStrF(1234.5L, Money, 15, 2, fs), "1.234,50 \x80");
}

// The codes for positive amounts choose the side of the symbol and whether a space parts it from
// the number. The codes for negative amounts also choose between a minus, and where it stands, and
// parentheses.
TEST(CurrencyText, PlacementCodes) {
  FormatSettings fs = FormatSettings::UsEnglish();
  fs.CurrencyString = "EUR";
  struct Case { bool negative; int code; const char* expected; } cases[] = {
      {false, 0, "EUR1.50"},   {false, 1, "1.50EUR"},  {false, 2, "EUR 1.50"},
      {false, 3, "1.50 EUR"},  {true, 0, "(EUR1.50)"}, {true, 1, "-EUR1.50"},
      {true, 3, "EUR1.50-"},   {true, 6, "1.50-EUR"},  {true, 8, "-1.50 EUR"},
      {true, 12, "EUR -1.50"}, {true, 15, "(1.50 EUR)"},
  };
  for (const Case& c : cases) {
    // Only the field that matches the sign receives the code under test and the other stays 0, so
    // for a nonzero code, reading the wrong field shows up as a different text.
    fs.CurrencyFormat = c.negative ? 0 : c.code;
    fs.NegCurrFormat = c.negative ? c.code : 0;
    EXPECT_EQ(CurrToStrF(c.negative ? -15000 : 15000, Money, 2, fs), c.expected)
        << c.negative << " " << c.code;
  }
}

// Trailing zeros are dropped, so 10000 is "1". The extremes are the 64-bit limits and must come
// out to the last digit, which a detour through double would lose. The minimum has no positive
// counterpart in 64 bits, so plain negation before printing would overflow.
TEST(CurrToStr, FourDecimalsAtMost) {
  const FormatSettings us = FormatSettings::UsEnglish();
  struct Case { Currency value; const char* expected; } cases[] = {
      {12345678, "1234.5678"},
      {10000, "1"},
      {-5, "-0.0005"},
      {0, "0"},
      {std::numeric_limits<Currency>::max(), "922337203685477.5807"},
      {std::numeric_limits<Currency>::min(), "-922337203685477.5808"},
  };
  for (const Case& c : cases) EXPECT_EQ(CurrToStr(c.value, us), c.expected);
  EXPECT_EQ(CurrToStrF(25000, Fixed, 2, us), "2.50");
  // 12345 is 1.2345 and rounds down at two decimals, while 12350 is exactly 1.235, a tie that goes
  // up to 1.24.
  EXPECT_EQ(CurrToStrF(12345, Fixed, 2, us), "1.23");
  EXPECT_EQ(CurrToStrF(12350, Fixed, 2, us), "1.24");
  EXPECT_EQ(CurrToStrF(std::numeric_limits<Currency>::max(), Number, 4, us),
            "922,337,203,685,477.5807");
  EXPECT_EQ(CurrToStrF(25000, Fixed, 2, CommaSettings()), "2,50");
}

// Semicolons split a pattern into sections for positive, negative and zero values. A negative
// section receives the magnitude and supplies its own marks, so -1.5 under "(0.00)" is "(1.50)";
// when the first section stands in for it, the minus is written. A semicolon inside quotes is text
// and splits nothing.
TEST(FormatFloat, Patterns) {
  const FormatSettings us = FormatSettings::UsEnglish();
  // A 0 forces a digit and a # shows one only if needed, so "#" writes nothing for 0. Surplus
  // integer digits are kept: "00" gives "12345". In scientific patterns the places before the
  // point set the exponent: "##0.0E+0" takes three digits of 12345, leaving 123.45 and exponent 2,
  // hence "123.5E+2". "E-" shows a sign only for negative exponents. A percent sign is plain text
  // and does not multiply.
  struct Case { const char* pattern; long double value; const char* expected; } cases[] = {
      {"0.00", 3.14159L, "3.14"},
      {"#,##0", 1234567, "1,234,567"},
      {"#,##0.00", -1234567.891L, "-1,234,567.89"},
      {"0.00;(0.00)", -1.5L, "(1.50)"},
      {"0.00;(0.00);nil", 0, "nil"},
      {"0.00;;nil", -2, "-2.00"},                // an empty section falls back to the first
      {"0.00;(0.00)", -0.001L, "0.00"},          // rounds to zero: written as zero
      {"0.00;(0.00);zero", -0.001L, "zero"},
      {"0.0E+00", 1234, "1.2E+03"},
      {"0.0E-00", 1234, "1.2E03"},
      {"0.0e-0", 0.00012L, "1.2e-4"},
      {"0.0E+00", 0, "0.0E+00"},
      {"##0.0E+0", 12345, "123.5E+2"},
      {"0E+0", -5, "-5E+0"},
      {"", 1.5L, "1.5"},
      {"", -1.0L / 3, "-0.333333333333333"},
      {"#.##", 0.5L, ".5"},
      {"#", 0, ""},
      {"0.###", 1.23456L, "1.235"},
      {"0.0##", 1.5L, "1.5"},
      {"0.00#", 1.5L, "1.50"},
      {"0", 2.5L, "3"},
      {"0", -2.5L, "-3"},
      {"0000", 42, "0042"},
      {"00", 12345, "12345"},
      {".00", 12.5L, "12.50"},
      {"0.", 12, "12"},
      {"'$'#,##0.00", 1234.5L, "$1,234.50"},
      {"\"x\"0 \"y\"", 5, "x5 y"},
      {"'a;b'0", 5, "a;b5"},
      {"0 %", 50, "50 %"},
      {"0.00", std::numeric_limits<long double>::infinity(), "INF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloat(c.pattern, c.value, us), c.expected) << c.pattern;
}

// The pattern itself keeps the point for decimals and the comma for grouping in every locale; the
// settings decide which characters are written in their place.
TEST(FormatFloat, CommaSettings) {
  const FormatSettings fs = CommaSettings();
  EXPECT_EQ(FormatFloat("0.00", 3.14159L, fs), "3,14");
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5L, fs), "1.234,50");
  EXPECT_EQ(FormatFloat("0.0E+00", 1234, fs), "1,2E+03");
}

TEST(FormatFloat, PatternLengthAndPlaceholderCountsAreBounded) {
  const FormatSettings us = FormatSettings::UsEnglish();
  try {
    // One character more than the longest pattern accepted below.
    FormatFloat(std::string(225, '0'), 1, us);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Format string too long");
  }
  EXPECT_THROW(FormatCurr(std::string(300, '#'), 1, us), EConvertError);
  const std::string longest = "0." + std::string(222, '0');  // 224 characters
  const std::string text = FormatFloat(longest, 1.0L / 3, us);
  // The length follows the pattern, with all 222 decimals written, but the value supplies only 18
  // significant digits and zeros fill the rest.
  EXPECT_EQ(text.size(), 224u);
  EXPECT_EQ(text.substr(0, 22), "0.33333333333333333300");
  // This pattern has 205 characters, so it passes the length check and reaches the separate cap of
  // four exponent digits.
  EXPECT_EQ(FormatFloat("0.0E+" + std::string(200, '0'), 1, us), "1.0E+0000");
}

// A value that rounds to zero is written by the zero section, or the first; an empty first
// section gives the general format of the value, as it does for an exact zero.
TEST(FormatFloat, EmptyFirstSection) {
  const FormatSettings us = FormatSettings::UsEnglish();
  // The negative section is tried first, and its own decimals decide whether the value counts as
  // zero. With ";0", -0.3 rounds to 0 and goes to the empty first section, giving "-0.3", while
  // -0.5 rounds to 1 and stays, giving "1". "neg" has no placeholders and so rounds to whole
  // numbers: -0.4 leaves it, -5 does not.
  struct Case { const char* pattern; long double value; const char* expected; } cases[] = {
      {";neg", -0.4L, "-0.4"},
      {";0.0", -0.04L, "-0.04"},
      {";0", -0.3L, "-0.3"},
      {";0", -0.5L, "1"},         // rounds away from zero: the negative section, no sign
      {";neg", -5, "neg"},
      {";neg", 0, "0"},
      {";neg", 2.5L, "2.5"},
      {";neg;zero", -0.4L, "zero"},
      {";0;", -0.3L, "-0.3"},      // an empty zero section falls back to the first too
      {"0.0;", -0.04L, "0.0"},     // a first section that is not empty writes the zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloat(c.pattern, c.value, us), c.expected)
        << c.pattern << " " << double(c.value);
}

// The same fallback must hold for currency: -40 is -0.004, which is zero at two decimals, so the
// empty first section writes the unrounded value.
TEST(FormatCurr, EmptyFirstSection) {
  const FormatSettings us = FormatSettings::UsEnglish();
  struct Case { const char* pattern; Currency value; const char* expected; } cases[] = {
      {";neg", -4000, "-0.4"},
      {";0.00", -40, "-0.004"},
      {";neg", -50000, "neg"},
      {";neg", 0, "0"},
      {";0.00;zero", -40, "zero"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatCurr(c.pattern, c.value, us), c.expected) << c.pattern << " " << c.value;
}

// At most four exponent digits; fixed notation only below 10^18.
TEST(FormatFloat, Limits) {
  const FormatSettings us = FormatSettings::UsEnglish();
  // Past the fixed limit the general format replaces the whole section, so the quoted 'x' and the
  // parentheses vanish. The limit applies to the section chosen for the sign: -1e20 under
  // "0;0.0E+00" uses the scientific one and stays there. An exponent pattern states a minimum
  // width, so 3000 is written in full under two zeros.
  struct Case { const char* pattern; long double value; const char* expected; } cases[] = {
      {"0.0E+00000", 1234, "1.2E+0003"},
      {"0.0E-0000000", 1.5e-300L, "1.5E-0300"},
      {"0.0E+0000", 1.5e3000L, "1.5E+3000"},
      {"0.0E+00", 1.5e3000L, "1.5E+3000"},
      {"0", 1e20L, "1E20"},
      {"0", -1e20L, "-1E20"},
      {"0;(0)", -1e20L, "-1E20"},          // the general format has its own sign
      {"#,##0.00", 1e18L, "1E18"},
      {"'x'0", 1.5e19L, "1.5E19"},
      {"0", 999999999999999999.0L, "999999999999999999"},
      {"#,##0", 123456789012345678.0L, "123,456,789,012,345,678"},
      {"0.0E+00", 1e20L, "1.0E+20"},        // scientific notation has room
      {"0;0.0E+00", -1e20L, "1.0E+20"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloat(c.pattern, c.value, us), c.expected) << c.pattern;
}

TEST(FormatCurr, Patterns) {
  const FormatSettings us = FormatSettings::UsEnglish();
  EXPECT_EQ(FormatCurr("0.00", 12345, us), "1.23");
  EXPECT_EQ(FormatCurr("0.00", 12350, us), "1.24");
  // The largest value must pass through a grouped pattern without losing a digit.
  EXPECT_EQ(FormatCurr("#,##0.0000", std::numeric_limits<Currency>::max(), us),
            "922,337,203,685,477.5807");
  EXPECT_EQ(FormatCurr("0.00;(0.00)", -15000, us), "(1.50)");
  EXPECT_EQ(FormatCurr("", -15000, us), "-1.5");
}

TEST(IntToText, DecimalAndHexadecimal) {
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  // The digit count is a minimum, and zero or a negative count adds no padding. Negative values
  // that fit 32 bits are written as 32-bit two's complement, so -1 gives eight digits and not
  // sixteen; larger values use as many digits as they need.
  struct Case { int64_t value; int digits; const char* expected; } cases[] = {
      {255, 4, "00FF"},       {-1, 2, "FFFFFFFF"},  {4096, 1, "1000"},
      {0, 0, "0"},            {10, -5, "A"},        {-2147483648LL, 0, "80000000"},
      {0x123456789ALL, 0, "123456789A"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntToHex(c.value, c.digits), c.expected);
  EXPECT_EQ(IntToHex(1, 2147483647).size(), 32u);  // padding is bounded
}

TEST(StrToInt, DecimalAndDollarHex) {
  // Leading blanks are skipped but trailing ones are an error. Hexadecimal digits form a magnitude
  // and the sign applies afterwards: "$FFFFFFFF" is out of range instead of -1, while "-$80000000"
  // is the minimum. Leading zeros do not count towards overflow. Rows that must fail leave the
  // value at its default.
  struct Case { const char* text; bool ok; int32_t value = 0; } cases[] = {
      {"12", true, 12},
      {"  12", true, 12},
      {"-42", true, -42},
      {"+7", true, 7},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"-$10", true, -16},
      {"$FFFFFFFF", false, 0},  // beyond the signed 32-bit range
      {"$7FFFFFFF", true, 2147483647},
      {"-$80000000", true, -2147483647 - 1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"000000000000000000012", true, 12},
      {"2147483648", false},
      {"-2147483649", false},
      {"$100000000", false},
      {"12 ", false},
      {"", false},
      {" ", false},
      {"-", false},
      {"$", false},
      {"1.5", false},
      {"0x1F", false},
      {"1e3", false},
      {"- 1", false},
  };
  for (const Case& c : cases) {
    int32_t v = 0;
    const bool ok = TryStrToInt(c.text, v);
    EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
    // The value is compared only after an expected success, so the tests demand nothing of the
    // output after a failure.
    if (ok && c.ok) {
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
  try {
    StrToInt("12 ");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'12 ' is not a valid integer value");
  }
}

TEST(StrToFloat, NumbersWithTheSettingsSeparator) {
  const FormatSettings us = FormatSettings::UsEnglish();
  // Blanks are allowed at both ends here, unlike in StrToInt. Grouping separators are refused, and
  // so is the "INF" that the formatter writes. A result too small to represent is a successful 0,
  // while an absurdly large exponent fails. The comparison is exact, so long inputs must round
  // just as the compiler rounds the literal.
  struct Case { const char* text; bool ok; long double value = 0; } cases[] = {
      {"1.5", true, 1.5L},
      {" -1.5e3 ", true, -1500},
      {"+.5E-2", true, 0.005L},
      {"1.", true, 1},
      {".5", true, 0.5L},
      {"007", true, 7},
      {"0.1", true, 0.1L},
      {"000.000", true, 0},
      {"12345678901234567890.5", true, 12345678901234567890.5L},  // 21 significant digits
      {"0.0000000000000000000000000001", true, 1e-28L},           // 28 after the point
      {"1e4000", true, 1e4000L},
      {"1e-5000", true, 0},
      {"1e", false},
      {"e5", false},
      {".", false},
      {"1,5", false},
      {"1.5.5", false},
      {"1,000", false},
      {"", false},
      {"-", false},
      {"1e99999999999999999999", false},
      {"INF", false},
      {"1.5x", false},
  };
  for (const Case& c : cases) {
    long double v = 0;
    const bool ok = TryStrToFloat(c.text, v, us);
    EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
    if (ok && c.ok) {
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
  const FormatSettings comma = CommaSettings();
  EXPECT_EQ(StrToFloat("1,5", comma), 1.5L);
  // The settings' decimal separator replaces the point and is not an alternative to it; here the
  // point is the thousands separator, which this parser does not accept.
  EXPECT_THROW(StrToFloat("1.5", comma), EConvertError);
  try {
    StrToFloat("abc", us);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
  }
}

// Short numbers take a quicker road than the C library's; every digit count, decimal point
// and exponent near and past its edges must give strtold's correctly rounded value, bit for bit.
TEST(StrToFloat, AsStrtoldBitForBit) {
  const FormatSettings us = FormatSettings::UsEnglish();
  // The fixed seed produces the same 200000 texts on each run, so a failure can be repeated.
  std::mt19937_64 generator(20261216);
  int differing = 0;
  for (int i = 0; i < 200000; ++i) {
    // Up to 21 digits goes past the 19 that an unsigned 64-bit integer can hold for any digits.
    const int digits = 1 + static_cast<int>(generator() % 21);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + generator() % 10);
    if (generator() % 4 == 0) mantissa.back() = '5';  // a tie in the last place is likelier
    // The point may land before the first digit or after the last, so forms such as ".25" and
    // "25." are covered too.
    const int point = static_cast<int>(generator() % (digits + 1));
    std::string text = (generator() % 2 ? "-" : "") + mantissa.substr(0, point) + "." +
                       mantissa.substr(point);
    // Two texts in three get an exponent, from -35 to 35.
    if (generator() % 3 != 0) text += "e" + std::to_string(static_cast<int>(generator() % 71) - 35);
    long double fast = 0;
    ASSERT_TRUE(TryStrToFloat(text, fast, us)) << text;
    // strtold takes its decimal point from the C library's locale, so the comparison needs that
    // locale to use a full stop, as the US settings do.
    const long double reference = std::strtold(text.c_str(), nullptr);
    // Ten bytes are the x87 extended value; the rest of the long double is padding with no defined
    // content. Comparing bytes also tells -0 from 0. The counter moves only on a difference, and
    // only the first five are printed.
    if (std::memcmp(&fast, &reference, 10) != 0 && ++differing <= 5)
      ADD_FAILURE() << text << ": " << static_cast<double>(fast) << " differs from strtold";
  }
  EXPECT_EQ(differing, 0);
}

TEST(StrToFloat, ReadsBackFloatToStr) {
  const FormatSettings fs = CommaSettings();
  for (double v : {0.1, -1.0 / 3, 6.02214076e23, 1e-300, 123456789012345.0, -2.5e-10}) {
    const std::string text = FloatToStr(v, fs);
    const double back = double(StrToFloat(text, fs));
    // FloatToStr keeps 15 significant digits, fewer than some doubles need, so the value returns
    // close but not always equal. Rounding there costs at most 5e-15 of the value, inside the
    // 1e-14 allowed.
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << text;
  }
}

TEST(StrToCurr, FourDecimalsRoundedToEven) {
  const FormatSettings us = FormatSettings::UsEnglish();
  // Ties go to the even unit here, whereas the formatters round them away from zero: 0.00015 is
  // 1.5 units and becomes 2, 0.00005 is half a unit and becomes 0. The range is checked on the
  // rounded result, so 922337203685477.58075 ties up to one past the maximum and fails. 1e14 is
  // 10^18 units and fits; 1e15 does not.
  struct Case { const char* text; bool ok; Currency value = 0; } cases[] = {
      {"1.5", true, 15000},
      {"1.23456", true, 12346},
      {"0.00005", true, 0},   // tie: to even
      {"0.00015", true, 2},
      {"0.000151", true, 2},
      {"-0.00015", true, -2},
      {"922337203685477.5807", true, std::numeric_limits<Currency>::max()},
      {"-922337203685477.5808", true, std::numeric_limits<Currency>::min()},
      {"922337203685477.5808", false},
      {"922337203685477.58075", false},
      {"1e14", true, 1000000000000000000},
      {"1e15", false},
      {"1e-10", true, 0},
      {"123e-2", true, 12300},
      {"0.0000000000000000000000000000001", true, 0},
      {"1,5", false},
      {"", false},
  };
  for (const Case& c : cases) {
    Currency v = 0;
    const bool ok = TryStrToCurr(c.text, v, us);
    EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
    if (ok && c.ok) {
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
  EXPECT_EQ(StrToCurr("2,5", CommaSettings()), 25000);
  try {
    StrToCurr("x", us);
    FAIL();
  } catch (const EConvertError& e) {
    // Currency parsing reports failure with the same message as StrToFloat.
    EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
  }
}

}  // namespace
}  // namespace quor
