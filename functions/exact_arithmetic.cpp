// SPDX-License-Identifier: MIT
#include "functions/exact_arithmetic.h"

#include "functions/math_routines.h"

namespace quor::math {

// Out of line: the rare case, kept out of the callers' code.
[[gnu::noinline]] double ExtendedAdd(double x, double y) {
  return StoreReal(static_cast<long double>(x) + y);
}
[[gnu::noinline]] double ExtendedSub(double x, double y) {
  return StoreReal(static_cast<long double>(x) - y);
}
[[gnu::noinline]] double ExtendedMul(double x, double y) {
  return StoreReal(static_cast<long double>(x) * y);
}
[[gnu::noinline]] double ExtendedDiv(double x, double y) { return StoreReal(Divide(x, y)); }

namespace exact {

[[gnu::target("fma")]] double MulWithFma(double x, double y) { return FmaMul(x, y); }
[[gnu::target("fma")]] double DivWithFma(double x, double y) { return FmaDiv(x, y); }

double MulPortable(double x, double y) {
  const double p = x * y;
  if (InWindow(p) && InWindow(x) && InWindow(y) && RoundsAlike(p, ProductError(x, y, p), 1))
    return p;
  return ExtendedMul(x, y);
}

double DivPortable(double x, double y) {
  const double q = x / y;
  if (QuotientInWindow(x, y, q)) {
    // q * y lies within a factor of two of x, so x - p is exact, and so is the remainder.
    const double p = q * y;
    const double remainder = (x - p) - ProductError(q, y, p);
    if (RoundsAlike(q, remainder, y)) return q;
  }
  return ExtendedDiv(x, y);
}

bool HasFma() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma");
#else
  return false;
#endif
}

}  // namespace exact

// The form is chosen once, when the program is loaded: a pointer to ExactMul is then the
// chosen function itself, so the function tables hold it with no dispatch in between.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
// The resolvers run while the program is loaded, before any sanitizer's runtime is ready:
// nothing in them may be instrumented.
using ExactBinary = double (*)(double, double);
extern "C" [[gnu::no_sanitize("address", "thread", "undefined")]] ExactBinary
QuorResolveExactMul() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") ? exact::MulWithFma : exact::MulPortable;
}
extern "C" [[gnu::no_sanitize("address", "thread", "undefined")]] ExactBinary
QuorResolveExactDiv() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") ? exact::DivWithFma : exact::DivPortable;
}
[[gnu::ifunc("QuorResolveExactMul")]] double ExactMul(double x, double y);
[[gnu::ifunc("QuorResolveExactDiv")]] double ExactDiv(double x, double y);
#else
double ExactMul(double x, double y) { return exact::MulPortable(x, y); }
double ExactDiv(double x, double y) { return exact::DivPortable(x, y); }
#endif

}  // namespace quor::math
