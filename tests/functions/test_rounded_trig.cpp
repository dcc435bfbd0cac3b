// SPDX-License-Identifier: MIT
// The fast sine and cosine must give, bit for bit, the double that rounding the C library's
// extended-precision result gives: Sin and Cos stored that before, and results must not
// move by a single bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "functions/rounded_trig.h"
#include "tests/trig_comparison.h"

namespace quor::math {
namespace {

using Comparison = TrigComparison;

TEST(RoundedTrig, SpecialArgumentsAsTheLibrary) {
  Comparison c;
  for (double x : {0.0, -0.0, 5e-324, -5e-324, 1e-300, 0x1p-30, 0.5, 0.7853981633974483,
                   0.7853981633974484, 1.0, 1.5707963267948966, 3.141592653589793,
                   6.283185307179586, 0x1p20 - 0.5, 0x1p20, -0x1p20, 0x1p20 + 1, 1e22, 1e300,
                   -1e300, HUGE_VAL, -HUGE_VAL})
    c.Check(x);
  EXPECT_EQ(c.differing, 0);
  EXPECT_TRUE(std::isnan(RoundedSin(NAN)));
  EXPECT_TRUE(std::isnan(RoundedCos(NAN)));
}

// Random magnitudes from 2^-70 to 2^22, both signs: the fast range, its edge and beyond.
TEST(RoundedTrig, RandomArgumentsAsTheLibrary) {
  std::mt19937_64 generator(20261215);
  std::uniform_real_distribution<double> unit(-1, 1);
  Comparison c;
  for (int i = 0; i < 1000000; ++i)
    c.Check(std::ldexp(unit(generator), static_cast<int>(generator() % 93) - 70));
  EXPECT_EQ(c.differing, 0) << "of " << c.checked;
}

// Next to multiples of pi/2 the reduced argument cancels to its last bits, and the sine or
// cosine is tiny: the hardest case for the reduction.
TEST(RoundedTrig, ArgumentsNearMultiplesOfHalfPiAsTheLibrary) {
  Comparison c;
  for (long k = -100000; k <= 100000; ++k) {
    const double multiple = static_cast<double>(k) * 1.5707963267948966;
    double x = multiple;
    for (int step = 0; step < 3; ++step) x = std::nextafter(x, -HUGE_VAL);
    for (int step = 0; step < 7; ++step, x = std::nextafter(x, HUGE_VAL)) c.Check(x);
  }
  EXPECT_EQ(c.differing, 0) << "of " << c.checked;
}

// Every tenth argument of the benchmark's integral, X from 5 to 10 in 10,000,000 steps.
TEST(RoundedTrig, IntegralGridAsTheLibrary) {
  Comparison c;
  const double h = 5.0 / 10000000;
  double x = 5;
  for (int i = 0; i < 10000000; ++i, x += h)
    if (i % 10 == 0) c.Check(x);
  EXPECT_EQ(c.differing, 0) << "of " << c.checked;
}

}  // namespace
}  // namespace quor::math
