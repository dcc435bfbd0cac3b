// SPDX-License-Identifier: MIT
#include "functions/rounded_trig.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace quor::math {
namespace {

// Everything here is inlined into the two entry points: a long double passed through
// memory costs more on the x87 than the arithmetic.

// The constants, the rounding trick and the error bounds are those of the x87's 64-bit
// mantissa; elsewhere the library is called.
constexpr bool kX87Extended = std::numeric_limits<long double>::digits == 64;

// Beyond this the quadrant number outgrows the exact products below; the library reduces.
constexpr double kFastLimit = 0x1p20;

constexpr long double kTwoOverPi = 0x517cc1b727220a95p-63L;
// pi/2 in three pieces. The first two have 40 significant bits, so their products with a
// quadrant number below 2^20 are exact in the 64-bit mantissa of long double; the third
// carries the next 64 bits, leaving a remainder near 2^-145.
constexpr long double kPiOver2Hi = 0xc90fdaa221p-39L;
constexpr long double kPiOver2Mid = 0x34611a6263p-78L;
constexpr long double kPiOver2Lo = 0xc51701b839a25205p-144L;
// Adding and subtracting 1.5 * 2^63 rounds a long double below 2^62 to an integer.
constexpr long double kRoundingShift = 0x1.8p63L;

// Taylor coefficients (-1)^k/(2k+1)! and (-1)^k/(2k)!, k = 1..10. On |r| <= pi/4 the
// first omitted terms are below 2^-77 of the result. From the fourth on a term is below
// 2^-13 of the first, so a double's 53 bits carry it as well as 64 would, and a double
// loads much faster than a long double.
struct Coefficients {
  long double head[3];
  double tail[7];
};
constexpr Coefficients kSin = {
    {-0xaaaaaaaaaaaaaaabp-66L, 0x8888888888888889p-70L, -0xd00d00d00d00d00dp-76L},
    {0x1.71de3a556c734p-19, -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
     -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49, -0x1.2f49b46814157p-57,
     0x1.71b8ef6dcf572p-66}};
constexpr Coefficients kCos = {
    {-0x1p-1L, 0xaaaaaaaaaaaaaaabp-68L, -0xb60b60b60b60b60bp-73L},
    {0x1.a01a01a01a01ap-16, -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29,
     -0x1.93974a8c07c9dp-37, 0x1.ae7f3e733b81fp-45, -0x1.6827863b97d97p-53,
     0x1.e542ba4020225p-62}};

// The series c0 + c1 z + ... + c9 z^9 by Estrin's scheme: five independent pairs, so the
// multiplications overlap instead of waiting on each other as in Horner's rule. The terms
// fall fast enough that every rounding stays near 2^-64 of the sum.
[[gnu::always_inline]] inline long double Series(const Coefficients& c, long double z) {
  const long double z2 = z * z;
  const long double z4 = z2 * z2;
  const long double a0 = c.head[0] + z * c.head[1];
  const long double a1 = c.head[2] + z * c.tail[0];
  const long double a2 = c.tail[1] + z * c.tail[2];
  const long double a3 = c.tail[3] + z * c.tail[4];
  const long double a4 = c.tail[5] + z * c.tail[6];
  return (a0 + z2 * a1) + z4 * ((a2 + z2 * a3) + z4 * a4);
}

[[gnu::always_inline]] inline long double SinOfReduced(long double r) {
  const long double z = r * r;
  return r + r * z * Series(kSin, z);
}

[[gnu::always_inline]] inline long double CosOfReduced(long double r) {
  const long double z = r * r;
  return 1 + z * Series(kCos, z);
}

// x = quadrant * pi/2 + r with |r| <= pi/4 (plus rounding), and a bound on |error of r|.
struct Reduction {
  long double r;
  long double error;
  unsigned quadrant;
};

[[gnu::always_inline]] inline Reduction Reduce(double x) {
  const long double xl = x;
  const long double shifted = xl * kTwoOverPi + kRoundingShift;
  const long double n = shifted - kRoundingShift;
  // The low bits of the shifted mantissa are n's, in two's complement: the quadrant
  // without a conversion to an integer, which costs a change of the x87 rounding mode.
  uint64_t mantissa;
  std::memcpy(&mantissa, &shifted, sizeof mantissa);
  // x - n*hi and the next step cancel exactly or round once each; n*lo rounds once and
  // the rest of pi/2 is below 2^-145 per unit of n.
  const long double r1 = xl - n * kPiOver2Hi;
  const long double r2 = r1 - n * kPiOver2Mid;
  const long double r = r2 - n * kPiOver2Lo;
  // Each rounding above is at most 2^-64 of its result; the bound takes four times that.
  const long double error =
      0x1p-62L * (std::fabs(r1) + std::fabs(r2) + std::fabs(r)) + std::fabs(n) * 0x1p-120L;
  return {r, error, static_cast<unsigned>(mantissa) & 3u};
}

// Whether sinl/cosl round to the same double as the series' value `v`, whose argument
// erred by at most `reductionError`. The series and its evaluation err by at most 3*2^-64
// of the result, the library by at most one unit in its 64-bit last place (2^-63); the
// bound takes 2^-60, over twice their sum with the rounding of the bounds themselves. When
// the whole interval rounds to one double, so does the library's result.
[[gnu::always_inline]] inline bool RoundIfCertain(long double v, long double reductionError,
                                                  double& out) {
  const long double bound = 0x1p-60L * std::fabs(v) + reductionError;
  const double low = static_cast<double>(v - bound);
  const double high = static_cast<double>(v + bound);
  if (low != high) return false;
  out = low;
  return true;
}

// The sine of r + quadrant*pi/2.
[[gnu::always_inline]] inline long double SinInQuadrant(const Reduction& q) {
  switch (q.quadrant) {
    case 0: return SinOfReduced(q.r);
    case 1: return CosOfReduced(q.r);
    case 2: return -SinOfReduced(q.r);
    default: return -CosOfReduced(q.r);
  }
}

}  // namespace

double RoundedSin(double x) {
  if (kX87Extended && x != 0 && std::fabs(x) < kFastLimit) {
    const Reduction q = Reduce(x);
    double result;
    if (RoundIfCertain(SinInQuadrant(q), q.error, result)) return result;
  }
  return static_cast<double>(sinl(x));
}

double RoundedCos(double x) {
  if (kX87Extended && std::fabs(x) < kFastLimit) {
    // cos x = sin(x + pi/2): one quadrant further on.
    Reduction q = Reduce(x);
    q.quadrant = (q.quadrant + 1) & 3u;
    double result;
    if (RoundIfCertain(SinInQuadrant(q), q.error, result)) return result;
  }
  return static_cast<double>(cosl(x));
}

}  // namespace quor::math
