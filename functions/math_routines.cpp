// SPDX-License-Identifier: MIT
#include "functions/math_routines.h"

#include <cmath>
#include <utility>

#include "functions/rounded_trig.h"
#include "rtl/exceptions.h"
#include "rtl/resources.h"

namespace quor::math {

namespace {
// The processor's sine and cosine give up on arguments it cannot reduce; the platform then
// answers 0.
constexpr long double kTrigLimit = 9223372036854775808.0L;  // 2 to the 63rd
}  // namespace

void RaiseInvalidOp() { throw EInvalidOp(SInvalidOp); }
void RaiseZeroDivide() { throw EZeroDivide(SZeroDivide); }
void RaiseOverflow() { throw EOverflow(SOverflow); }

long double CheckedSlow(long double value) {
  if (std::isnan(value)) RaiseInvalidOp();
  if (std::isinf(value)) RaiseOverflow();
  return value;
}

double StoreRealSlow(long double value) {
  if (std::isnan(value)) RaiseInvalidOp();
  double stored = static_cast<double>(value);
  if (std::isinf(stored)) RaiseOverflow();
  return stored;
}

long double DivideByZero(long double a) {
  if (a == 0 || std::isnan(a)) RaiseInvalidOp();
  RaiseZeroDivide();
}

int32_t ToInt32(long double integral) {
  if (!(integral >= -2147483648.0L && integral <= 2147483647.0L)) RaiseInvalidOp();
  return static_cast<int32_t>(integral);
}

long double Sqrt(long double x) {
  if (x < 0) RaiseInvalidOp();
  return Checked(sqrtl(x));
}

// The logarithms share their domain faults: below zero is invalid, zero divides by zero.
static void CheckLogArgument(long double x) {
  if (std::isnan(x) || x < 0) RaiseInvalidOp();
  if (x == 0) RaiseZeroDivide();
}

long double Ln(long double x) {
  CheckLogArgument(x);
  return Checked(logl(x));
}

long double Log2(long double x) {
  CheckLogArgument(x);
  return Checked(log2l(x));
}

long double Log10(long double x) {
  CheckLogArgument(x);
  return Checked(log10l(x));
}

long double LnXP1(long double x) {
  // log1p keeps the precision of small arguments without forming 1 + x.
  if (std::isnan(x) || x < -1) RaiseInvalidOp();
  if (x == -1) RaiseZeroDivide();
  return Checked(log1pl(x));
}

long double LogN(long double base, long double x) {
  long double numerator = Log2(x);
  long double denominator = Log2(base);
  return Divide(numerator, denominator);
}

long double Exp(long double x) { return Checked(expl(x)); }

long double IntPower(long double base, int64_t exponent) {
  if (exponent == 0) return 1;
  uint64_t remaining = exponent < 0 ? uint64_t(-exponent) : uint64_t(exponent);
  long double result = 1;
  long double power = base;
  // Square only while bits remain, so that no square beyond the last needed one can
  // overflow.
  for (;;) {
    if (remaining & 1) result = Checked(result * power);
    remaining >>= 1;
    if (remaining == 0) break;
    power = Checked(power * power);
  }
  return exponent < 0 ? Divide(1, result) : result;
}

long double Power(long double base, long double exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  if (truncl(exponent) == exponent && fabsl(exponent) <= 2147483647.0L)
    return IntPower(base, static_cast<int64_t>(exponent));
  return Exp(exponent * Ln(base));
}

long double Faktorial(int64_t n) {
  long double result = 1;
  // The product leaves the extended range after 1754 factors, so the loop is short
  // whatever n is.
  for (int64_t i = 2; i <= n; ++i) result = Checked(result * static_cast<long double>(i));
  return result;
}

long double Hypot(long double x, long double y) {
  long double a = fabsl(x);
  long double b = fabsl(y);
  if (b > a) std::swap(a, b);
  if (b == 0) return a;
  long double ratio = b / a;
  return Checked(a * sqrtl(1 + ratio * ratio));
}

long double ArcTan2(long double y, long double x) {
  if (std::isnan(x) || std::isnan(y)) RaiseInvalidOp();
  return atan2l(y, x);
}

double Sin(double x) {
  if (std::isnan(x)) RaiseInvalidOp();
  return std::fabs(x) >= kTrigLimit ? 0 : RoundedSin(x);
}

double Cos(double x) {
  if (std::isnan(x)) RaiseInvalidOp();
  return std::fabs(x) >= kTrigLimit ? 0 : RoundedCos(x);
}

// The processor gives no tangent for arguments it cannot reduce; we answer with the
// exactly reduced tangent of the C library for every argument.
long double Tan(long double x) { return Checked(tanl(Checked(x))); }

long double CoTan(long double x) { return Divide(1, Tan(x)); }

long double ArcSin(long double x) { return ArcTan2(x, Sqrt(1 - x * x)); }

long double ArcCos(long double x) { return ArcTan2(Sqrt(1 - x * x), x); }

long double CosH(long double x) {
  long double c = Exp(x) / 2;
  // e^x vanishes below the extended range; the true result is then far beyond it.
  if (c == 0) RaiseOverflow();
  return Checked(c + 0.25L / c);
}

long double SinH(long double x) {
  long double c = Exp(x) / 2;
  if (c == 0) RaiseOverflow();
  return Checked(c - 0.25L / c);
}

long double TanH(long double x) {
  if (x > kTanhCutoff) return 1;
  if (x < -kTanhCutoff) return -1;
  long double e = Exp(x);
  long double d = Checked(e * e);
  return (d - 1) / (d + 1);
}

long double ArcCosH(long double x) {
  if (x <= 1) return 0;
  if (x > kInverseHyperbolicLarge) return kLn2 + Ln(x);
  return Ln(x + Sqrt((x - 1) * (x + 1)));
}

long double ArcSinH(long double x) {
  if (x == 0) return 0;
  long double a = fabsl(x);
  long double r = a > kInverseHyperbolicLarge ? kLn2 + Ln(a)
                                               : LnXP1(a + a * a / (sqrtl(a * a + 1) + 1));
  return x < 0 ? -r : r;
}

long double ArcTanH(long double x) {
  if (x == 0) return 0;
  long double a = fabsl(x);
  // The platform answers the largest extended real here, which no 64-bit real can hold.
  if (a >= 1) RaiseOverflow();
  long double r = 0.5L * LnXP1(2 * a / (1 - a));
  return x < 0 ? -r : r;
}

}  // namespace quor::math
