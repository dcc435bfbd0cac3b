// SPDX-License-Identifier: MIT
// The exact operators over runs of operands. With AVX2 and the fused multiply-add, four
// operations go at once: the double results and their exact errors for all four, one test
// that every result is what the extended rounding gives, and the rare group where one is
// not is computed again one by one.

#include "functions/exact_arithmetic.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quor::math {
namespace {

using Run = void (*)(const double*, const double*, double*, int);

#if defined(__x86_64__)
#define QUOR_VECTOR_RUNS 1

// The vector forms of InWindow, HalfUlp and RoundsAlike (exact_arithmetic.h), lane by lane.
// Ordered comparisons leave NaN outside the window, as the integer test does.
[[gnu::target("avx2,fma")]] inline __m256d InWindow4(__m256d x) {
  const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
  return _mm256_and_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(0x1p-960), _CMP_GE_OQ),
                       _mm256_cmp_pd(magnitude, _mm256_set1_pd(0x1p1020), _CMP_LT_OQ));
}

[[gnu::target("avx2,fma")]] inline __m256d RoundsAlike4(__m256d d, __m256d error, __m256d scale) {
  const __m256d sign = _mm256_set1_pd(-0.0);
  const __m256i exponent =
      _mm256_and_si256(_mm256_castpd_si256(d), _mm256_set1_epi64x(exact::kExponentBits));
  const __m256d halfUlp =
      _mm256_castsi256_pd(_mm256_sub_epi64(exponent, _mm256_set1_epi64x(int64_t{53} << 52)));
  const __m256d e = _mm256_andnot_pd(sign, error);
  const __m256d half = _mm256_mul_pd(_mm256_andnot_pd(sign, scale), halfUlp);
  return _mm256_or_pd(
      _mm256_cmp_pd(e, _mm256_mul_pd(half, _mm256_set1_pd(exact::kNearMidpoint)), _CMP_LT_OQ),
      _mm256_cmp_pd(e, half, _CMP_EQ_OQ));
}

// Whether all four results lie in the window and round as the extended path does, given
// their exact errors (over `scale`, for quotients).
[[gnu::target("avx2,fma")]] inline bool AllCertain(__m256d result, __m256d error, __m256d scale,
                                                   __m256d window) {
  const __m256d ok = _mm256_and_pd(_mm256_and_pd(window, InWindow4(result)),
                                   RoundsAlike4(result, error, scale));
  return _mm256_movemask_pd(ok) == 0xf;
}

[[gnu::target("avx2,fma")]] inline bool AddFour(__m256d a, __m256d b, __m256d& s) {
  s = _mm256_add_pd(a, b);
  const __m256d bv = _mm256_sub_pd(s, a);
  const __m256d av = _mm256_sub_pd(s, bv);
  const __m256d error = _mm256_add_pd(_mm256_sub_pd(a, av), _mm256_sub_pd(b, bv));
  const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  return AllCertain(s, error, _mm256_set1_pd(1), all);
}

// a - b is a + (-b): the negation is exact, and so the sum and its exact error are the
// difference's.
[[gnu::target("avx2,fma")]] inline bool SubFour(__m256d a, __m256d b, __m256d& s) {
  return AddFour(a, _mm256_xor_pd(b, _mm256_set1_pd(-0.0)), s);
}

[[gnu::target("avx2,fma")]] inline bool MulFour(__m256d a, __m256d b, __m256d& p) {
  p = _mm256_mul_pd(a, b);
  const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  return AllCertain(p, _mm256_fmsub_pd(a, b, p), _mm256_set1_pd(1), all);
}

[[gnu::target("avx2,fma")]] inline bool DivFour(__m256d a, __m256d b, __m256d& q) {
  q = _mm256_div_pd(a, b);
  // The remainder is exact only while the operands are in the window too.
  return AllCertain(q, _mm256_fnmadd_pd(q, b, a), b, _mm256_and_pd(InWindow4(a), InWindow4(b)));
}

[[gnu::target("avx2,fma")]] inline double MulOne(double a, double b) { return exact::FmaMul(a, b); }
[[gnu::target("avx2,fma")]] inline double DivOne(double a, double b) { return exact::FmaDiv(a, b); }

// Runs `Four` over groups of four; a group with a lane it cannot decide, and the last
// group short of four, go through `One`.
template <bool (*Four)(__m256d, __m256d, __m256d&), double (*One)(double, double)>
[[gnu::target("avx2,fma")]] void RunByFours(const double* x, const double* y, double* out, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m256d result;
    if (Four(_mm256_loadu_pd(x + i), _mm256_loadu_pd(y + i), result)) {
      _mm256_storeu_pd(out + i, result);
    } else {
      for (int k = i; k < i + 4; ++k) out[k] = One(x[k], y[k]);
    }
  }
  for (; i < n; ++i) out[i] = One(x[i], y[i]);
}

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#endif

template <double (*Op)(double, double)>
void RunOneByOne(const double* x, const double* y, double* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = Op(x[i], y[i]);
}

#ifdef QUOR_VECTOR_RUNS
constexpr Run kAddFours = RunByFours<AddFour, ExactAdd>;
constexpr Run kSubFours = RunByFours<SubFour, ExactSub>;
constexpr Run kMulFours = RunByFours<MulFour, MulOne>;
constexpr Run kDivFours = RunByFours<DivFour, DivOne>;
#else
constexpr Run kAddFours = nullptr, kSubFours = nullptr, kMulFours = nullptr, kDivFours = nullptr;
bool HasAvx2() { return false; }
#endif

// The vector form where the processor has it.
Run Choose(Run vector, Run scalar) { return vector && HasAvx2() ? vector : scalar; }

}  // namespace

void ExactAddRun(const double* x, const double* y, double* out, int n) {
  static const Run run = Choose(kAddFours, RunOneByOne<ExactAdd>);
  run(x, y, out, n);
}
void ExactSubRun(const double* x, const double* y, double* out, int n) {
  static const Run run = Choose(kSubFours, RunOneByOne<ExactSub>);
  run(x, y, out, n);
}
void ExactMulRun(const double* x, const double* y, double* out, int n) {
  static const Run run = Choose(kMulFours, RunOneByOne<ExactMul>);
  run(x, y, out, n);
}
void ExactDivRun(const double* x, const double* y, double* out, int n) {
  static const Run run = Choose(kDivFours, RunOneByOne<ExactDiv>);
  run(x, y, out, n);
}

}  // namespace quor::math
