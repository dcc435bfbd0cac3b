// SPDX-License-Identifier: MIT
#pragma once

// A program on reals: what the integration loop of TQuor runs instead of the general run
// loop when the expression computes on reals only. Built only where it computes exactly
// what the run loop computes.

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/executor.h"
#include "engine/program.h"

namespace quor {

struct RealStep {
  // kOnConstant: the top value with the constant `value` on its right; kVariableOnConstant
  // the variable with it, pushed; kConstantOnVariable the constant with the variable on its
  // right, pushed; kUnaryOfVariable the unary kernel of the variable, pushed;
  // kOnUnaryOfVariable the top value with that on its right.
  enum Kind : uint8_t {
    kConstant, kVariable, kUnary, kBinary, kOnConstant, kVariableOnConstant,
    kUnaryOfVariable, kConstantOnVariable, kOnUnaryOfVariable,
  };
  Kind kind;
  double value;  // kConstant and the constant of the last two
  RealKernel1 unary;
  RealKernel2 binary;
  // The binary kernel over runs of operands, for the operators that have one.
  void (*binaryRun)(const double* x, const double* y, double* out, int n);
};

// Fills `steps` from `program`, whose only variable is `variableSlot` and holds a real;
// false when some instruction has no real form (a text, a field, a function without a real
// kernel, two integers meeting, a fault of the stack).
bool BuildRealProgram(const Program& program, int variableSlot, std::vector<RealStep>& steps);

// The value of the program for the variable `x`.
double RunRealProgram(const std::vector<RealStep>& steps, double x);

// The values of the program for a run of the variable's values, computed a step of the
// program at a time over all of them: one dispatch per step and run instead of per value,
// and independent values the processor can overlap. What a kernel raises leaves the run
// unfinished; the caller computes those values one at a time, where the fault is raised
// in its place.
class RealBatch {
 public:
  static constexpr int kSize = 256;
  // Computes the values for x, x + h, x + h + h, ... (`count` of them, at most kSize),
  // summed one step after another as the caller steps its variable. False, and no values
  // kept, when a kernel raised.
  bool Fill(const std::vector<RealStep>& steps, double x, double h, int count);
  // The value for `x` if it is the `index`th of the run, bit for bit.
  bool Find(int index, double x, double& value) const {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(count_) ||
        std::bit_cast<uint64_t>(xs_[index]) != std::bit_cast<uint64_t>(x))
      return false;
    value = ys_[index];
    return true;
  }

 private:
  double xs_[kSize];
  double ys_[kSize];
  int count_ = 0;
  std::vector<double> stack_;  // the program's stack: one run of kSize values per level
  double constant_[kSize];     // a constant operand, repeated
  double unary_[kSize];        // a kernel of the variable, the operand of a fused step
};

}  // namespace quor
