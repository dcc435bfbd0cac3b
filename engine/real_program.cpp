// SPDX-License-Identifier: MIT
#include "engine/real_program.h"

namespace quor {

bool BuildRealProgram(const Program& program, int variableSlot, std::vector<RealStep>& steps) {
  // Only a program that the run loop would run to its end without faults of the stack;
  // every value on its stack is statically an integer constant or a real.
  steps.clear();
  if (program.Empty() || program.Fault() != StackFault::None) return false;
  std::vector<bool> real;  // per stack value: real (true) or an integer constant
  for (size_t i = 0; i < program.Size(); ++i) {
    const Instruction& in = program.At(i);
    RealStep step{};
    if (in.op == Op::PushConstant) {
      const Variant& value = program.Constant(in.a);
      const VarType type = value.Type();
      if (type != VarType::Real && type != VarType::Integer) return false;
      step.kind = RealStep::kConstant;
      step.value = value.AsReal();
      real.push_back(type == VarType::Real);
    } else if (in.op == Op::PushVariable) {
      // The integration variable holds a real at every step.
      if (static_cast<int>(in.a) != variableSlot) return false;
      step.kind = RealStep::kVariable;
      real.push_back(true);
    } else if (in.op == Op::CallOnConstant || in.op == Op::VariableOnConstant) {
      const Variant& value = program.Constant(in.op == Op::CallOnConstant ? in.a : in.b);
      const VarType type = value.Type();
      if (!in.kernel || (type != VarType::Real && type != VarType::Integer)) return false;
      step.value = value.AsReal();
      step.binary = in.kernel;
      if (in.op == Op::VariableOnConstant) {
        if (static_cast<int>(in.a) != variableSlot) return false;
        step.kind = RealStep::kVariableOnConstant;
        real.push_back(true);
      } else {
        if (!real.back() && type != VarType::Real) return false;  // two integers
        step.kind = RealStep::kOnConstant;
        real.back() = true;
      }
    } else if (in.op != Op::Call) {
      return false;
    } else if (in.operands == 1 && (step.unary = RealKernel1For(in.fn))) {
      if (!real.back()) return false;
      step.kind = RealStep::kUnary;
    } else if (in.operands == 2 && (step.binary = RealKernel2For(in.fn))) {
      const bool right = real.back();
      real.pop_back();
      if (!right && !real.back()) return false;  // two integers: the integer rule
      real.back() = true;
      step.kind = RealStep::kBinary;
    } else {
      return false;
    }
    steps.push_back(step);
  }
  return real.size() == 1 && real.back();
}

double RunRealProgram(const std::vector<RealStep>& steps, double x) {
  double stack[Program::kStackCapacity];
  double* top = stack;
  for (const RealStep& step : steps) {
    switch (step.kind) {
      case RealStep::kConstant: *top++ = step.value; break;
      case RealStep::kVariable: *top++ = x; break;
      case RealStep::kUnary: top[-1] = step.unary(top[-1]); break;
      case RealStep::kBinary:
        --top;
        top[-1] = step.binary(top[-1], top[0]);
        break;
      case RealStep::kOnConstant: top[-1] = step.binary(top[-1], step.value); break;
      case RealStep::kVariableOnConstant: *top++ = step.binary(x, step.value); break;
    }
  }
  return stack[0];
}

}  // namespace quor
