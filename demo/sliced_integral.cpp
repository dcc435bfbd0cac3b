// SPDX-License-Identifier: MIT
#include "demo/sliced_integral.h"

#include <algorithm>

#include "engine/quor.h"

namespace quor::demo {

// Computes an integral in resumable slices: the constructor settles the step width and the
// variable's index, each Step continues from the shared position and sum, and Result scales that
// sum by the range.
SlicedIntegral::SlicedIntegral(TQuor& quor, const std::string& expression,
                               const std::string& variable, double low, double high,
                               int32_t steps)
    : quor_(quor), low_(low), high_(high) {
  if (!(low < high)) return;  // Done at once, with 0
  steps_ = steps < 1 ? 1000 : steps;
  variable_ = quor.VariableIndex(variable);
  if (variable_ < 0) variable_ = quor.AddVariable(variable, Variant::FromInteger(0));
  quor.SetExpression(expression);
  h_ = (high - low) / static_cast<double>(steps_);
  x_ = low;
}

void SlicedIntegral::Step(int64_t samples) {
  // A negative request counts as 0 and the end stops at steps_: with 1000 steps, 900 done and 300
  // asked, 100 run.
  const int64_t end = std::min(steps_, done_ + std::max<int64_t>(samples, 0));
  for (; done_ < end; ++done_) {
    quor_.SetVariable(variable_, Variant::FromReal(x_));
    sum_ += quor_.AsFloat();
    x_ += h_;
  }
}

double SlicedIntegral::Result() const {
  if (steps_ == 0) return 0.0;
  return (high_ - low_) * sum_ / static_cast<double>(steps_);
}

}  // namespace quor::demo
