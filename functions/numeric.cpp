// SPDX-License-Identifier: MIT
// The numeric functions: rounding and parts of numbers, powers and logarithms, a random
// integer, factorial and combinations.

#include <cmath>

#include "engine/exec_context.h"
#include "functions/builtin_computations.h"
#include "functions/math_routines.h"
#include "rtl/random.h"
#include "functions/real_args.h"
#include "rtl/variant.h"

namespace quor {
namespace {

using namespace quor::math;

long double AbsOf(long double x) { return fabsl(x); }
long double IntOf(long double x) { return truncl(x); }
long double FracOf(long double x) { return x - truncl(x); }
long double SqrOf(long double x) { return x * x; }
long double MinOf(long double a, long double b) { return b <= a ? b : a; }
long double MaxOf(long double a, long double b) { return b >= a ? b : a; }

void Trunc(ExecContext& c) { SetInteger(c, ToInt32(truncl(RealArg(c, 1)))); }
void Round(ExecContext& c) { SetInteger(c, RoundToInt32(RealArg(c, 1))); }
void Ceil(ExecContext& c) { SetInteger(c, ToInt32(ceill(RealArg(c, 1)))); }
void Floor(ExecContext& c) { SetInteger(c, ToInt32(floorl(RealArg(c, 1)))); }

void Hi(ExecContext& c) { SetInteger(c, (IntArg(c, 1) >> 8) & 0xFF); }
void Lo(ExecContext& c) { SetInteger(c, IntArg(c, 1) & 0xFF); }
void Odd(ExecContext& c) { c.result = Variant::FromLogical((IntArg(c, 1) & 1) != 0); }

void Sign(ExecContext& c) {
  long double x = RealArg(c, 1);
  SetInteger(c, x > 0 ? 1 : (x < 0 ? -1 : 0));
}

// A negative bound is taken as a large unsigned one, as the generator always did.
void Random(ExecContext& c) {
  SetInteger(c, static_cast<int32_t>(RandomDraw(static_cast<uint32_t>(IntArg(c, 1)))));
}

void Pi(ExecContext& c) { SetReal(c, kPi); }

// The base is rounded to an integer before it is raised.
void IntPowerFn(ExecContext& c) {
  long double base = IntArg(c, 1);
  SetReal(c, IntPower(base, IntArg(c, 2)));
}

void MantissaFn(ExecContext& c) {
  int exponent = 0;
  SetReal(c, frexpl(RealArg(c, 1), &exponent));
}

void ExponentFn(ExecContext& c) {
  int exponent = 0;
  frexpl(RealArg(c, 1), &exponent);
  SetInteger(c, exponent);
}

void LDExp(ExecContext& c) {
  long double x = RealArg(c, 1);
  SetReal(c, Checked(ldexpl(x, IntArg(c, 2))));
}

void FaktorialFn(ExecContext& c) { SetReal(c, Faktorial(IntArg(c, 1))); }

// Combinations of n over k from three factorials; only the quotient is stored, so the
// factorials may exceed the 64-bit range as long as they stay within the extended one.
void Permutation(ExecContext& c) {
  int64_t n = IntArg(c, 1);
  int64_t k = IntArg(c, 2);
  long double numerator = Faktorial(n);
  long double denominator = Checked(Faktorial(k) * Faktorial(n - k));
  SetReal(c, Divide(numerator, denominator));
}

const FunctionEntry kNumeric[] = {
    {esAbs, UnaryReal<AbsOf>, StoredKernel<AbsOf>},
    {esFrac, UnaryReal<FracOf>, StoredKernel<FracOf>},
    {esInt, UnaryReal<IntOf>, StoredKernel<IntOf>},
    {esTrunc, Trunc},
    {esRound, Round},
    {esCeil, Ceil},
    {esFloor, Floor},
    {esHi, Hi},
    {esLo, Lo},
    {esOdd, Odd},
    {esSign, Sign},
    {.code = esRandom, .fn = Random, .facts = kOrderDependent},
    {esSqr, UnaryReal<SqrOf>, StoredKernel<SqrOf>},
    {esSqrt, UnaryReal<Sqrt>, StoredKernel<Sqrt>},
    {esMin, BinaryReal<MinOf>},
    {esMax, BinaryReal<MaxOf>},
    {esExp, UnaryReal<Exp>, StoredKernel<Exp>},
    {esPI, Pi},
    {esLNXP1, UnaryReal<LnXP1>, StoredKernel<LnXP1>},
    {esLn, UnaryReal<Ln>, StoredKernel<Ln>},
    {esLog10, UnaryReal<Log10>, StoredKernel<Log10>},
    {esLog2, UnaryReal<Log2>, StoredKernel<Log2>},
    {esLogN, BinaryReal<LogN>},
    {esIntPower, IntPowerFn},
    {esPower, BinaryReal<Power>},
    {esMantissa, MantissaFn},
    {esExponent, ExponentFn},
    {esLDExp, LDExp},
    {esFaktorial, FaktorialFn},
    {esPermutation, Permutation},
};

}  // namespace

std::span<const FunctionEntry> NumericComputations() { return kNumeric; }

}  // namespace quor
