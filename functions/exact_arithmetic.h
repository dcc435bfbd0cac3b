// SPDX-License-Identifier: MIT
#pragma once

// + - * / of two doubles giving, bit for bit, what the extended-precision operation rounded
// to a double gives: the stored result of every real operator, with its faults (a result
// beyond the double range is an overflow, a NaN an invalid operation, x/0 a division by
// zero).
//
// The double operation rounds the exact result r once; the extended one rounds r to 64 bits
// first. The two differ only where r lies within half an extended ulp of a midpoint between
// two doubles without being that midpoint: the 64-bit rounding lands on the midpoint and the
// tie goes to the even neighbour, perhaps the farther one. The exact error of the double
// operation is cheap (TwoSum for a sum; a fused multiply-add for a product and for the
// remainder of a quotient), so the double result is kept unless that error lies near half
// an ulp, or the result or an operand sits where the error is not exact (tiny, zero, near
// overflow, not finite). Only those rare cases take the extended path.

#include <bit>
#include <cmath>
#include <cstdint>

namespace quor::math {

// The reference: the extended-precision operation, stored with its faults.
double ExtendedAdd(double x, double y);
double ExtendedSub(double x, double y);
double ExtendedMul(double x, double y);
double ExtendedDiv(double x, double y);

namespace exact {

constexpr uint64_t kMagnitude = 0x7fffffffffffffffull;
constexpr uint64_t kExponentBits = 0x7ff0000000000000ull;
// The window of magnitudes, [2^-960, 2^1020), where the errors below are exact and half an
// ulp is a normal double.
constexpr uint64_t kWindowLow = uint64_t{1023 - 960} << 52;
constexpr uint64_t kWindowSize = (uint64_t{1023 + 1020} << 52) - kWindowLow;
// The double rounding can differ only within 2^-11 of half an ulp (the 11 bits the extended
// mantissa has beyond the double's); anything within 2^-9 of it is sent to the reference.
constexpr double kNearMidpoint = 1 - 0x1p-9;

inline bool InWindow(double x) {
  return (std::bit_cast<uint64_t>(x) & kMagnitude) - kWindowLow < kWindowSize;
}

// Half an ulp of `d`, a double within the window.
inline double HalfUlp(double d) {
  const uint64_t exponent = std::bit_cast<uint64_t>(d) & kExponentBits;
  return std::bit_cast<double>(exponent - (uint64_t{53} << 52));
}

// Whether `d`, a double result within the window, is what the double rounding gives, when
// its exact error is `error`, or `error` over `scale` (the remainder of a quotient and the
// divisor). An error of exactly half an ulp is a midpoint that 64 bits hold as well: both
// roundings tie to the same even neighbour. A power of two d has closer neighbours below it
// but needs no look of its own: a result rounded up to it from near the midpoint below ties
// to d at 64 bits as well, d being even.
inline bool RoundsAlike(double d, double error, double scale) {
  const double e = std::fabs(error);
  const double half = std::fabs(scale) * HalfUlp(d);
  return e < half * kNearMidpoint || e == half;
}

// The exact errors of a product and of a quotient's remainder without a fused multiply-add:
// Dekker's product of halves split by Veltkamp's constant.
inline void Split(double x, double& high, double& low) {
  const double c = 0x1p27 * x + x;
  high = c - (c - x);
  low = x - high;
}
inline double ProductError(double x, double y, double p) {
  double xh, xl, yh, yl;
  Split(x, xh, xl);
  Split(y, yh, yl);
  return ((xh * yh - p) + xh * yl + xl * yh) + xl * yl;
}

// A quotient's error is its remainder over the divisor, which both operands in the window
// keep exact.
inline bool QuotientInWindow(double x, double y, double q) {
  return InWindow(q) && InWindow(x) && InWindow(y);
}

// The product and the quotient with a fused multiply-add, for code built for it.
[[gnu::target("fma"), gnu::always_inline]] inline double FmaMul(double x, double y) {
  const double p = x * y;
  if (InWindow(p) && RoundsAlike(p, __builtin_fma(x, y, -p), 1)) return p;
  return ExtendedMul(x, y);
}

[[gnu::target("fma"), gnu::always_inline]] inline double FmaDiv(double x, double y) {
  const double q = x / y;
  if (QuotientInWindow(x, y, q) && RoundsAlike(q, __builtin_fma(-q, y, x), y)) return q;
  return ExtendedDiv(x, y);
}

// The two forms of the product and the quotient; ExactMul and ExactDiv pick one by the
// processor at load time. Both are public for the tests.
double MulWithFma(double x, double y);
double DivWithFma(double x, double y);
double MulPortable(double x, double y);
double DivPortable(double x, double y);
// Whether the processor has the fused multiply-add.
bool HasFma();

}  // namespace exact

inline double ExactAdd(double x, double y) {
  const double s = x + y;
  const double yv = s - x;
  const double xv = s - yv;
  const double error = (x - xv) + (y - yv);
  // An exact sum, tiny or zero ones included, is exact in both.
  if (error == 0 && std::fabs(s) < 0x1p1020) return s;
  if (exact::InWindow(s) && exact::RoundsAlike(s, error, 1)) return s;
  return ExtendedAdd(x, y);
}

inline double ExactSub(double x, double y) {
  const double s = x - y;
  const double yv = x - s;
  const double xv = s + yv;
  const double error = (x - xv) - (y - yv);
  if (error == 0 && std::fabs(s) < 0x1p1020) return s;
  if (exact::InWindow(s) && exact::RoundsAlike(s, error, 1)) return s;
  return ExtendedSub(x, y);
}

double ExactMul(double x, double y);
double ExactDiv(double x, double y);

// The same over runs of operands: out[i] = x[i] op y[i] for i < n. `out` may be `x` or `y`.
void ExactAddRun(const double* x, const double* y, double* out, int n);
void ExactSubRun(const double* x, const double* y, double* out, int n);
void ExactMulRun(const double* x, const double* y, double* out, int n);
void ExactDivRun(const double* x, const double* y, double* out, int n);

}  // namespace quor::math
