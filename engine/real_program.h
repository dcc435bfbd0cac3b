// SPDX-License-Identifier: MIT
#pragma once

// A program on reals: what the integration loop of TQuor runs instead of the general run
// loop when the expression computes on reals only. Built only where it computes exactly
// what the run loop computes.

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
};

// Fills `steps` from `program`, whose only variable is `variableSlot` and holds a real;
// false when some instruction has no real form (a text, a field, a function without a real
// kernel, two integers meeting, a fault of the stack).
bool BuildRealProgram(const Program& program, int variableSlot, std::vector<RealStep>& steps);

// The value of the program for the variable `x`.
double RunRealProgram(const std::vector<RealStep>& steps, double x);

}  // namespace quor
