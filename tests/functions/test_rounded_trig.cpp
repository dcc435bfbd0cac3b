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

// Arguments whose sine or cosine lies within 2^-66 of its size from a midpoint between two
// doubles, found by a search over the integral's grid, table boundaries and random
// magnitudes, followed by those that the double-double test accepts with the least room.
// Rounding the exact value would round several of them the other way from rounding sinl:
// the result must follow sinl.
TEST(RoundedTrig, ArgumentsNearMidpointsAsTheLibrary) {
  Comparison c;
  for (double x :
       {0x1.3aa99d880a0eap+3, 0x1.08709527e23fep+3, 0x1.316456f703175p+3,
        0x1.82d7a56d0c578p+2, 0x1.976492bb16dd3p+2, 0x1.baf6ec597c4d2p+2,
        0x1.6f4efbb068c93p+7, 0x1.039a8f8a3f1b7p+7, 0x1.7ce238c507bfep+6,
        -0x1.f4ad632acb79cp+7, -0x1.18992bbeb8aa7p+8, 0x1.45bbc34774538p+7,
        -0x1.66ab38631932ep+11, -0x1.ca9e8f973a195p+9, -0x1.a1a3fc727b736p+12,
        0x1.6d66b7bae8f29p+13, -0x1.e0a2501b979f5p-9, -0x1.6ae1d3c464f72p+6,
        // Accepted with the least room.
        0x1.1e503a749815bp+3, 0x1.69201cd5756b2p+2, 0x1.2d4d844c94aa1p+3,
        0x1.0ba85fcf4913fp+3, 0x1.05c404a6138e4p+3, 0x1.51788fc8fe16fp+2,
        -0x1.f6a5a295535a8p+7, 0x1.69467cdb51d79p+7, 0x1.1e408ade8b9a4p+7,
        -0x1.2d39c7f32f067p+7, 0x1.6f32fbb06352bp+7, 0x1.11808d346461fp+8,
        0x1.d96b4a49d54f4p-11, -0x1.4489955941053p-10, 0x1.b01825cca91d9p-10,
        -0x1.3cf7449c9934dp-9, 0x1.488b5910a45d8p-9, -0x1.a92e9364d3ea5p-4})
    c.Check(x);
  EXPECT_EQ(c.differing, 0);
}

// Next to multiples of pi/6 the sine or cosine is near +-1/2 or +-1, where the double below
// a power of two is nearer than the one above: the midpoint below is a quarter of an ulp.
TEST(RoundedTrig, ResultsNearPowersOfTwoAsTheLibrary) {
  Comparison c;
  for (long k = -3000; k <= 3000; ++k) {
    double x = static_cast<double>(k) * 0.5235987755982988;
    for (int step = 0; step < 3; ++step) x = std::nextafter(x, -HUGE_VAL);
    for (int step = 0; step < 7; ++step, x = std::nextafter(x, HUGE_VAL)) c.Check(x);
  }
  EXPECT_EQ(c.differing, 0) << "of " << c.checked;
}

// The double-double tier interpolates from a table at steps of 1/128 in the reduced
// argument: arguments at the midpoints between its entries, where the remaining series is
// longest, in every quadrant, and uniformly over the range the tier takes.
TEST(RoundedTrig, TableBoundariesAndUniformArgumentsAsTheLibrary) {
  std::mt19937_64 generator(20261216);
  std::uniform_real_distribution<double> unit(-1, 1);
  Comparison c;
  for (int i = 0; i < 300000; ++i) {
    const long quadrant = static_cast<long>(generator() % 1200001) - 600000;
    const int k = static_cast<int>(generator() % 203) - 101;
    c.Check(static_cast<double>(quadrant) * 1.5707963267948966 + (k + 0.5) / 128 +
            std::ldexp(unit(generator), -30));
  }
  for (int i = 0; i < 300000; ++i) c.Check(std::ldexp(unit(generator), 20));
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
