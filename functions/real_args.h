#pragma once

// Argument readers and result setters shared by the numeric, goniometric and financial
// computations: each argument is read with the value readers at the moment it is needed;
// every real result passes the 64-bit store check.

#include <cstdint>

#include "engine/executor.h"
#include "functions/math_routines.h"

namespace quor::math {

inline long double RealArg(const ExecContext& c, int index) { return c.Arg(index).AsReal(); }
inline int32_t IntArg(const ExecContext& c, int index) { return c.Arg(index).AsInteger(); }

inline void SetReal(ExecContext& c, long double value) {
  c.result = Variant::FromReal(StoreReal(value));
}
inline void SetInteger(ExecContext& c, int32_t value) { c.result = Variant::FromInteger(value); }

// The real kernel of UnaryReal<F>, registered once for every F in use.
template <long double (*F)(long double)>
double UnaryRealKernel(double x) {
  return StoreReal(F(x));
}
template <long double (*F)(long double)>
void UnaryReal(ExecContext& c);
template <long double (*F)(long double)>
struct UnaryRealRegistration {
  UnaryRealRegistration() { RegisterRealKernel(&UnaryReal<F>, &UnaryRealKernel<F>); }
  static UnaryRealRegistration instance;
};
template <long double (*F)(long double)>
UnaryRealRegistration<F> UnaryRealRegistration<F>::instance;

// One real argument to one real result. A refused conversion goes to the failure record.
template <long double (*F)(long double)>
void UnaryReal(ExecContext& c) {
  (void)&UnaryRealRegistration<F>::instance;  // registers the kernel at start-up
  double x;
  if (!c.failure.ReadReal(c.Arg(1), x)) return;
  SetReal(c, F(x));
}

// UnaryReal for a function that works on doubles and gives the double to store (Sin,
// Cos): the function itself is the kernel, with nothing between it and the loop.
template <double (*F)(double)>
void UnaryDouble(ExecContext& c);
template <double (*F)(double)>
struct UnaryDoubleRegistration {
  UnaryDoubleRegistration() { RegisterRealKernel(&UnaryDouble<F>, F); }
  static UnaryDoubleRegistration instance;
};
template <double (*F)(double)>
UnaryDoubleRegistration<F> UnaryDoubleRegistration<F>::instance;

template <double (*F)(double)>
void UnaryDouble(ExecContext& c) {
  (void)&UnaryDoubleRegistration<F>::instance;  // registers the kernel at start-up
  double x;
  if (!c.failure.ReadReal(c.Arg(1), x)) return;
  c.result = Variant::FromReal(F(x));
}

// Two real arguments to one real result, read from the first.
template <long double (*F)(long double, long double)>
void BinaryReal(ExecContext& c) {
  double x, y;
  if (!c.failure.ReadReal(c.Arg(1), x) || !c.failure.ReadReal(c.Arg(2), y)) return;
  SetReal(c, F(x, y));
}

}  // namespace quor::math
