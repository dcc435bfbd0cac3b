// SPDX-License-Identifier: MIT
#pragma once

// Argument readers and result setters shared by the numeric, goniometric and financial
// computations: each argument is read with the value readers at the moment it is needed;
// every real result passes the 64-bit store check.

#include <cstdint>

#include "engine/exec_context.h"
#include "functions/math_routines.h"

namespace quor::math {

inline long double RealArg(const ExecContext& c, int index) { return c.Arg(index).AsReal(); }
inline int32_t IntArg(const ExecContext& c, int index) { return c.Arg(index).AsInteger(); }

inline void SetReal(ExecContext& c, long double value) {
  c.result = Variant::FromReal(StoreReal(value));
}
inline void SetInteger(ExecContext& c, int32_t value) { c.result = Variant::FromInteger(value); }

// One real argument to one real result, computed by a real kernel, which the function
// table lists beside the computation for the integration loop. A refused conversion goes
// to the failure record.
template <RealKernel1 Kernel>
void UnaryKernel(ExecContext& c) {
  double x;
  if (!c.failure.ReadReal(c.Arg(1), x)) return;
  c.result = Variant::FromReal(Kernel(x));
}

// The kernel of a function computed in extended precision: its result, stored.
template <long double (*F)(long double)>
double StoredResultOf(double x) {
  return StoreReal(F(x));
}

// The computation of a function on extended reals, and its kernel.
template <long double (*F)(long double)>
inline constexpr ExecFn UnaryReal = &UnaryKernel<&StoredResultOf<F>>;
template <long double (*F)(long double)>
inline constexpr RealKernel1 StoredKernel = &StoredResultOf<F>;
// The computation of a function that gives the double to store itself (Sin, Cos): the
// function is the kernel, with nothing between it and the integration loop.
template <double (*F)(double)>
inline constexpr ExecFn UnaryDouble = &UnaryKernel<F>;

// Two real arguments to one real result, read from the first.
template <long double (*F)(long double, long double)>
void BinaryReal(ExecContext& c) {
  double x, y;
  if (!c.failure.ReadReal(c.Arg(1), x) || !c.failure.ReadReal(c.Arg(2), y)) return;
  SetReal(c, F(x, y));
}

}  // namespace quor::math
