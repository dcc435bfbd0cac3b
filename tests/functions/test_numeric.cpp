// SPDX-License-Identifier: MIT
// The numeric and goniometric functions, called as the run loop calls them.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "rtl/random.h"
#include "rtl/resources.h"
#include "test_numeric_call.h"

namespace quor::testing {
namespace {

// Feeds fixed arguments to one function at a time and compares the outcome with a table. Results
// that must match as written go to CheckCases, results that depend on rounding go to
// CheckRealCases, which wants a real within a tolerance, and failures go to CheckErrorCases, which
// wants the exception's class name and message. The random tests use no table: they work on the
// generator's seed directly. That seed outlives a single test, so they save it first and put it
// back last.
constexpr double kPi = std::numbers::pi;

// Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and Odd rounds its argument
// the same way first. The expected kind matters too: Trunc gives an integer where Int gives a
// real, and Abs, Min, Max and Sqr give reals even for integers. Hi and Lo split the low 16 bits:
// 4660 is 0x1234, so 0x12 = 18 and 0x34 = 52.
TEST(NumericFunctions, RoundingAndPartsOfNumbers) {
  CheckCases({
      {"Round(2.5)", esRound, {R(2.5)}, I(2)},
      {"Round(3.5)", esRound, {R(3.5)}, I(4)},
      {"Round(-2.5)", esRound, {R(-2.5)}, I(-2)},
      {"Trunc(-2.7)", esTrunc, {R(-2.7)}, I(-2)},
      {"Int(-2.7)", esInt, {R(-2.7)}, R(-2)},
      {"Ceil(-2.5)", esCeil, {R(-2.5)}, I(-2)},
      {"Ceil(2.1)", esCeil, {R(2.1)}, I(3)},
      {"Ceil(2)", esCeil, {I(2)}, I(2)},
      {"Floor(-2.5)", esFloor, {R(-2.5)}, I(-3)},
      {"Floor(2.9)", esFloor, {R(2.9)}, I(2)},
      {"Ceil(2147483646.5)", esCeil, {R(2147483646.5)}, I(2147483647)},
      {"Abs(-3) of an integer is real", esAbs, {I(-3)}, R(3)},
      {"Hi(4660)", esHi, {I(4660)}, I(18)},
      {"Lo(4660)", esLo, {I(4660)}, I(52)},
      {"Hi(-1)", esHi, {I(-1)}, I(255)},
      {"Odd(-3)", esOdd, {I(-3)}, L(true)},
      {"Odd(2.5) rounds to 2", esOdd, {R(2.5)}, L(false)},
      {"Sign(-0.001)", esSign, {R(-0.001)}, I(-1)},
      {"Sign(0)", esSign, {I(0)}, I(0)},
      {"Sign(7)", esSign, {I(7)}, I(1)},
      {"Min(3, 2)", esMin, {I(3), I(2)}, R(2)},
      {"Max(2, 3)", esMax, {I(2), I(3)}, R(3)},
      {"Sqr(3)", esSqr, {I(3)}, R(9)},
      {"Sqrt(16)", esSqrt, {I(16)}, R(4)},
      {"PI", esPI, {}, R(kPi)},
  });
}

// Mantissa and Exponent split a number so that mantissa * 2^exponent restores it: 8 = 0.5 * 2^4.
// Permutation(n, k) divides n! by k! and (n-k)!, so (5, 2) gives 120 / (2 * 6) = 10. A negative
// count has the factorial 1, which is why (5, 7) gives 120 / 5040. Underflow ends in 0 without an
// error.
TEST(NumericFunctions, PowersLogarithmsAndFactorials) {
  CheckCases({
      {"IntPower(2, -2)", esIntPower, {I(2), I(-2)}, R(0.25)},
      {"IntPower(2.5, 2) rounds the base", esIntPower, {R(2.5), I(2)}, R(4)},
      {"IntPower(0, 0)", esIntPower, {I(0), I(0)}, R(1)},
      {"IntPower(1, -2147483648)", esIntPower, {I(1), I(INT32_MIN)}, R(1)},
      {"Power(-2, 3)", esPower, {I(-2), I(3)}, R(-8)},
      {"Power(0, 5)", esPower, {I(0), I(5)}, R(0)},
      {"Power(0, 0)", esPower, {I(0), I(0)}, R(1)},
      {"Power(1, 1e300)", esPower, {I(1), R(1e300)}, R(1)},
      {"LogN(2, 8)", esLogN, {I(2), I(8)}, R(3)},
      {"Log2(8)", esLog2, {I(8)}, R(3)},
      {"Mantissa(8)", esMantissa, {I(8)}, R(0.5)},
      {"Exponent(8)", esExponent, {I(8)}, I(4)},
      {"Mantissa(0)", esMantissa, {I(0)}, R(0)},
      {"Exponent(0)", esExponent, {I(0)}, I(0)},
      {"Mantissa(-3)", esMantissa, {I(-3)}, R(-0.75)},
      {"LDExp(0.5, 4)", esLDExp, {R(0.5), I(4)}, R(8)},
      {"LDExp(1, -2147483648) underflows silently", esLDExp, {I(1), I(INT32_MIN)}, R(0)},
      {"Exp(-100000) underflows silently", esExp, {I(-100000)}, R(0)},
      {"Faktorial(0)", esFaktorial, {I(0)}, R(1)},
      {"Faktorial(-5)", esFaktorial, {I(-5)}, R(1)},
      {"Faktorial(5)", esFaktorial, {I(5)}, R(120)},
      {"Permutation(5, 2)", esPermutation, {I(5), I(2)}, R(10)},
      {"Permutation(5, 7)", esPermutation, {I(5), I(7)}, R(120.0 / 5040.0)},
      {"Permutation(1000, 998) from factorials beyond 64 bits", esPermutation,
       {I(1000), I(998)}, R(499500)},
  });
  // The default tolerance of 1e-15 is multiplied by the size of the expected value, but by no less
  // than 1. Faktorial(170) gets a wider 1e-14; it is the last factorial that fits a double.
  CheckRealCases({
      {"Frac(-2.7)", esFrac, {R(-2.7)}, -0.7},
      {"Power(2, 0.5)", esPower, {I(2), R(0.5)}, std::sqrt(2.0)},
      {"Power(8, 1/3)", esPower, {I(8), R(1.0 / 3)}, 2.0},
      {"Exp(1)", esExp, {I(1)}, std::numbers::e},
      {"Ln(e)", esLn, {R(std::numbers::e)}, 1.0},
      {"Log10(1000)", esLog10, {I(1000)}, 3.0},
      {"LNPX1(1)", esLNXP1, {I(1)}, std::log(2.0)},
      {"LNPX1(-0.5)", esLNXP1, {R(-0.5)}, std::log(0.5)},
      {"Faktorial(170)", esFaktorial, {I(170)}, 7.257415615307994e306, 1e-14},
  });
  // ln(1 + x) keeps the precision of arguments far below the resolution of 1 + x.
  Variant tiny = CallFunction(esLNXP1, {R(1e-20)});
  // CheckRealCases would allow an error of 1e-15 here, so even a result of 0 would pass. The bound
  // of 1e-35 asks for about fifteen correct digits of 1e-20.
  EXPECT_NEAR(tiny.AsReal(), 1e-20, 1e-35);
}

// The class tells the kind of failure: EInvalidOp for an argument outside the domain or a result
// that does not fit 32 bits, EZeroDivide at a pole, EOverflow for a real that grows too large.
// LogN(1, 5) counts as a pole because it divides by ln(1) = 0. Ceil(2147483647.5) would be
// 2147483648, one more than an integer holds.
TEST(NumericFunctions, FailuresByClass) {
  CheckErrorCases({
      {"Faktorial(171)", esFaktorial, {I(171)}, "EOverflow", SOverflow},
      {"Power(-8, 1/3)", esPower, {I(-8), R(1.0 / 3)}, "EInvalidOp", SInvalidOp},
      {"Trunc(3e9)", esTrunc, {R(3e9)}, "EInvalidOp", SInvalidOp},
      {"Round(-3e9)", esRound, {R(-3e9)}, "EInvalidOp", SInvalidOp},
      {"Ceil(2147483647.5)", esCeil, {R(2147483647.5)}, "EInvalidOp", SInvalidOp},
      {"Floor(-2147483648.5)", esFloor, {R(-2147483648.5)}, "EInvalidOp", SInvalidOp},
      {"Hi(3e9): the argument does not fit 32 bits", esHi, {R(3e9)}, "EInvalidOp", SInvalidOp},
      {"Sqrt(-1)", esSqrt, {I(-1)}, "EInvalidOp", SInvalidOp},
      {"Ln(-1)", esLn, {I(-1)}, "EInvalidOp", SInvalidOp},
      {"Ln(0)", esLn, {I(0)}, "EZeroDivide", SZeroDivide},
      {"Log10(0)", esLog10, {I(0)}, "EZeroDivide", SZeroDivide},
      {"Log2(-1)", esLog2, {I(-1)}, "EInvalidOp", SInvalidOp},
      {"LNPX1(-1)", esLNXP1, {I(-1)}, "EZeroDivide", SZeroDivide},
      {"LNPX1(-2)", esLNXP1, {I(-2)}, "EInvalidOp", SInvalidOp},
      {"LogN(1, 5)", esLogN, {I(1), I(5)}, "EZeroDivide", SZeroDivide},
      {"LogN(-2, 5)", esLogN, {I(-2), I(5)}, "EInvalidOp", SInvalidOp},
      {"IntPower(0, -1)", esIntPower, {I(0), I(-1)}, "EZeroDivide", SZeroDivide},
      {"Power(0, -1)", esPower, {I(0), I(-1)}, "EZeroDivide", SZeroDivide},
      {"Power(0, -0.5)", esPower, {I(0), R(-0.5)}, "EZeroDivide", SZeroDivide},
      {"Exp(710)", esExp, {I(710)}, "EOverflow", SOverflow},
      {"Sqr(1e200)", esSqr, {R(1e200)}, "EOverflow", SOverflow},
      {"Power(10, 400)", esPower, {I(10), I(400)}, "EOverflow", SOverflow},
      {"LDExp(1, 2000)", esLDExp, {I(1), I(2000)}, "EOverflow", SOverflow},
  });
}

// The largest counts must end quickly with an error, not loop or allocate.
TEST(NumericFunctions, ExtremeCountsEndWithOverflow) {
  // Permutation(5, -2147483648) needs the factorial of 5 + 2147483648, a count that no longer fits
  // 32 bits itself. IntPower(2, -2147483648) is expected to overflow, unlike LDExp with the same
  // exponent, which gives 0.
  CheckErrorCases({
      {"Faktorial(2147483647)", esFaktorial, {I(INT32_MAX)}, "EOverflow", SOverflow},
      {"Permutation(2147483647, 1)", esPermutation, {I(INT32_MAX), I(1)}, "EOverflow", SOverflow},
      {"Permutation(5, -2147483648)", esPermutation, {I(5), I(INT32_MIN)}, "EOverflow", SOverflow},
      {"Permutation(10, 2147483647)", esPermutation, {I(10), I(INT32_MAX)}, "EOverflow", SOverflow},
      {"IntPower(2, 2147483647)", esIntPower, {I(2), I(INT32_MAX)}, "EOverflow", SOverflow},
      {"IntPower(2, -2147483648)", esIntPower, {I(2), I(INT32_MIN)}, "EOverflow", SOverflow},
      {"Power(2, 1e10)", esPower, {I(2), R(1e10)}, "EOverflow", SOverflow},
      {"LDExp(1, 2147483647)", esLDExp, {I(1), I(INT32_MAX)}, "EOverflow", SOverflow},
  });
}

// The expected draws pin down the generator's arithmetic, so a change to its multiplier, its
// increment or its scaling shows up here.
TEST(NumericFunctions, RandomFollowsTheGenerator) {
  uint32_t saved = RandomSeed();
  SetRandomSeed(1);
  // 1 * 134775813 + 1, scaled into 0 .. 999 by the high half of the product.
  EXPECT_TRUE(CallFunction(esRandom, {I(1000)}).SameAs(I(31)));
  // The draw leaves its unscaled product behind as the next seed. Scaling gives 134775814 * 1000 /
  // 2^32 = 31.38, cut to 31.
  EXPECT_EQ(RandomSeed(), 134775814u);

  SetRandomSeed(12345);
  for (int i = 0; i < 1000; ++i) {
    int32_t draw = CallFunction(esRandom, {I(10)}).AsInteger();
    // ASSERT ends the test at the first draw out of range instead of reporting up to a thousand of
    // them.
    ASSERT_GE(draw, 0);
    ASSERT_LT(draw, 10);
  }
  // With a bound of 0 the scaled product is 0, so the draw is 0 and no error is raised.
  EXPECT_TRUE(CallFunction(esRandom, {I(0)}).SameAs(I(0)));

  // A negative bound is a large unsigned one: the draw is the new seed minus one.
  SetRandomSeed(0);
  // Seed 0 becomes 0 * 134775813 + 1 = 1, and the high half of 1 * 4294967295 is 0.
  EXPECT_TRUE(CallFunction(esRandom, {I(-1)}).SameAs(I(0)));
  SetRandomSeed(saved);
}

TEST(NumericFunctions, RandomizeFromClockSetsMillisecondOfTheDay) {
  uint32_t saved = RandomSeed();
  RandomizeFromClock();
  // A day has 86400000 milliseconds, so the largest possible seed is 86399999. The clock is not
  // fixed here, which leaves only the range to check.
  EXPECT_LT(RandomSeed(), 86400u * 1000u);
  SetRandomSeed(saved);
}

// These are the arguments where a fixed value stands in for an error: ArcCosH below its domain
// gives 0, and sine and cosine of huge arguments both give 0. TanH(6000) must settle at 1 although
// e^6000 is far beyond a double.
TEST(GoniometricFunctions, Values) {
  CheckCases({
      {"ArcTan2(0, 0)", esArcTan2, {I(0), I(0)}, R(0)},
      {"Hypot(3, 4)", esHypot, {I(3), I(4)}, R(5)},
      {"Hypot(0, -7)", esHypot, {I(0), I(-7)}, R(7)},
      {"ArcCosH(0.5)", esArcCosh, {R(0.5)}, R(0)},
      {"TanH(6000)", esTanH, {I(6000)}, R(1)},
      {"TanH(-6000)", esTanH, {I(-6000)}, R(-1)},
      {"Sin(1e19) beyond reduction", esSin, {R(1e19)}, R(0)},
      {"Cos(-1e19) beyond reduction", esCos, {R(-1e19)}, R(0)},
      {"ArcSinH(0)", esArcSinh, {I(0)}, R(0)},
      {"ArcTanH(0)", esArcTanH, {I(0)}, R(0)},
      {"CircleO(1)", esCircleO, {I(1)}, R(2 * kPi)},
  });
  // ArcTan2 takes y before x: (1, -1) lies in the second quadrant and gives 3 * pi / 4. For 1e11
  // the square is 1e22, where adding or subtracting 1 is lost in a double. Squaring 1e300 would
  // overflow, so Hypot has to avoid it.
  CheckRealCases({
      {"Sin(pi/6)", esSin, {R(kPi / 6)}, 0.5},
      {"Cos(0)", esCos, {I(0)}, 1.0},
      {"Tan(pi/4)", esTan, {R(kPi / 4)}, 1.0},
      {"CoTan(pi/4)", esCoTan, {R(kPi / 4)}, 1.0},
      {"ArcSin(1)", esArcSin, {I(1)}, kPi / 2},
      {"ArcCos(-1)", esArcCos, {I(-1)}, kPi},
      {"ArcCos(0.5)", esArcCos, {R(0.5)}, kPi / 3},
      {"ArcTan(1)", esArcTan, {I(1)}, kPi / 4},
      {"ArcTan2(1, 0)", esArcTan2, {I(1), I(0)}, kPi / 2},
      {"ArcTan2(1, -1)", esArcTan2, {I(1), I(-1)}, 3 * kPi / 4},
      {"DegToRad(180)", esDegToRad, {I(180)}, kPi},
      {"RadToDeg(pi)", esRadToDeg, {R(kPi)}, 180.0},
      {"GradToRad(200)", esGradToRad, {I(200)}, kPi},
      {"RadToGrad(pi)", esRadToGrad, {R(kPi)}, 200.0},
      {"CycleToRad(1)", esCycleToRad, {I(1)}, 2 * kPi},
      {"RadToCycle(pi)", esRadToCycle, {R(kPi)}, 0.5},
      {"CircleP(2)", esCircleP, {I(2)}, 4 * kPi},
      {"CosH(0)", esCosh, {I(0)}, 1.0},
      {"SinH(1)", esSinh, {I(1)}, std::sinh(1.0)},
      {"TanH(0.5)", esTanH, {R(0.5)}, std::tanh(0.5)},
      {"ArcCosH(2)", esArcCosh, {I(2)}, std::acosh(2.0)},
      {"ArcCosH(1e11) large branch", esArcCosh, {R(1e11)}, std::acosh(1e11)},
      {"ArcSinH(-1)", esArcSinh, {I(-1)}, std::asinh(-1.0)},
      {"ArcSinH(1e11) large branch", esArcSinh, {R(1e11)}, std::asinh(1e11)},
      {"ArcTanH(0.5)", esArcTanH, {R(0.5)}, std::atanh(0.5)},
      {"ArcTanH(-0.9)", esArcTanH, {R(-0.9)}, std::atanh(-0.9)},
      {"Hypot(1e300, 1e300) without overflow", esHypot, {R(1e300), R(1e300)},
       std::sqrt(2.0) * 1e300},
  });
}

// ArcTanH reports EOverflow both at 1 and beyond its domain, while ArcSin and ArcCos report
// EInvalidOp there. Text that is no number fails while the argument is converted, with the variant
// error class.
TEST(GoniometricFunctions, FailuresByClass) {
  CheckErrorCases({
      {"CoTan(0)", esCoTan, {I(0)}, "EZeroDivide", SZeroDivide},
      {"ArcSin(1.5)", esArcSin, {R(1.5)}, "EInvalidOp", SInvalidOp},
      {"ArcCos(-2)", esArcCos, {I(-2)}, "EInvalidOp", SInvalidOp},
      {"ArcTanH(1)", esArcTanH, {I(1)}, "EOverflow", SOverflow},
      {"ArcTanH(-3)", esArcTanH, {I(-3)}, "EOverflow", SOverflow},
      {"CosH(800)", esCosh, {I(800)}, "EOverflow", SOverflow},
      {"SinH(-800)", esSinh, {I(-800)}, "EOverflow", SOverflow},
      {"CosH(-20000)", esCosh, {I(-20000)}, "EOverflow", SOverflow},
      {"Sin of text that is no number", esSin, {T("abc")}, "EVariantError", SInvalidVarCast},
  });
}

}  // namespace
}  // namespace quor::testing
