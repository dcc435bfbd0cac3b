// SPDX-License-Identifier: MIT
#pragma once

// The mathematics routines behind the numeric, goniometric and financial functions.
// Everything is computed in extended precision (long double, 64-bit mantissa on x86) and
// checked explicitly instead of relying on floating-point traps: an invalid operation,
// a division by zero and an overflow raise EInvalidOp, EZeroDivide and EOverflow with the
// platform's texts; underflow and precision loss pass silently.

#include <cstdint>

namespace quor::math {

// Constants as the platform holds them in extended precision.
inline constexpr long double kPi = 3.1415926535897932385L;
inline constexpr long double kTwoPi = 6.283185307179586477L;
inline constexpr long double kDegToRad = 0.017453292519943295769L;
inline constexpr long double kRadToDeg = 57.295779513082320877L;
inline constexpr long double kGradToRad = 0.015707963267948966192L;
inline constexpr long double kRadToGrad = 63.661977236758134305L;
inline constexpr long double kRadToCycle = 0.15915494309189533577L;
inline constexpr long double kLn2 = 0.69314718055994530942L;
inline constexpr long double kTanhCutoff = 5678.22249441322L;
inline constexpr long double kInverseHyperbolicLarge = 1e10L;

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// An intermediate result: an infinity is an overflow, a NaN an invalid operation.
long double CheckedSlow(long double value);
inline long double Checked(long double value) {
  return __builtin_isfinite(value) ? value : CheckedSlow(value);
}
// A result stored as a 64-bit real: beyond the double range is an overflow. A finite
// double needs no further look.
double StoreRealSlow(long double value);
inline double StoreReal(long double value) {
  const double stored = static_cast<double>(value);
  return __builtin_isfinite(stored) ? stored : StoreRealSlow(value);
}
// a / b with the platform's faults: 0/0 invalid, x/0 division by zero.
long double DivideByZero(long double a);
inline long double Divide(long double a, long double b) {
  if (b == 0) return DivideByZero(a);
  return Checked(a / b);
}
// Checked conversion to a 32-bit integer of an already integral value.
int32_t ToInt32(long double integral);

long double Sqrt(long double x);           // negative: invalid
long double Ln(long double x);             // negative: invalid, zero: division by zero
long double Log2(long double x);
long double Log10(long double x);
long double LnXP1(long double x);          // ln(1 + x); below -1 invalid, -1 division by zero
long double LogN(long double base, long double x);
long double Exp(long double x);            // infinity on overflow is caught by the caller
long double IntPower(long double base, int64_t exponent);
long double Power(long double base, long double exponent);
long double Faktorial(int64_t n);          // overflow beyond the extended range
long double Hypot(long double x, long double y);
long double ArcTan2(long double y, long double x);

// Trigonometric and hyperbolic functions.
// The extended-precision sine and cosine rounded to the double that is stored.
double Sin(double x);
double Cos(double x);
long double Tan(long double x);
long double CoTan(long double x);
long double ArcSin(long double x);
long double ArcCos(long double x);
long double CosH(long double x);
long double SinH(long double x);
long double TanH(long double x);
long double ArcCosH(long double x);
long double ArcSinH(long double x);
long double ArcTanH(long double x);

}  // namespace quor::math
