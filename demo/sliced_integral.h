// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace quor {
class TQuor;
}

namespace quor::demo {

// The left rectangle sum that TQuor::Integral computes, done a slice of samples at a
// time so that a long one can show its progress and stop between slices. It samples and
// sums exactly as the component does (each abscissa reached by adding the step width
// once more, the samples added in order), so the result is the same to the last bit.
class SlicedIntegral {
 public:
  // As TQuor::Integral: nothing is computed, and the formula is not even compiled, when
  // `low` is not below `high`; a step count below 1 means 1000; the variable is added to
  // `quor` when missing. A formula that does not compile raises here.
  SlicedIntegral(TQuor& quor, const std::string& expression, const std::string& variable,
                 double low, double high, int32_t steps);

  bool Done() const { return done_ >= steps_; }
  // Computes up to `samples` more samples; the component's errors pass on.
  void Step(int64_t samples);
  int64_t Computed() const { return done_; }
  int64_t Steps() const { return steps_; }
  // The integral once Done.
  double Result() const;

 private:
  TQuor& quor_;
  int variable_ = -1;
  double low_;
  double high_;
  int64_t steps_ = 0;
  int64_t done_ = 0;
  double h_ = 0.0;
  double x_ = 0.0;
  double sum_ = 0.0;
};

}  // namespace quor::demo
