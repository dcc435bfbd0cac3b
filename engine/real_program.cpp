// SPDX-License-Identifier: MIT
#include "engine/real_program.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "catalogue/function_registry.h"

namespace quor {
namespace {

// Joins the commonest pairs and triples into one step each: the same kernels, called on
// the same operands in the same order, with fewer dispatches.
void Fuse(std::vector<RealStep>& steps) {
  std::vector<RealStep> fused;
  // Joining only shortens the list, so this size is enough.
  fused.reserve(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    const RealStep& step = steps[i];
    const RealStep* next = i + 1 < steps.size() ? &steps[i + 1] : nullptr;
    const RealStep* third = i + 2 < steps.size() ? &steps[i + 2] : nullptr;
    // The triple is tried before the pair it begins with: joining variable and unary first would
    // leave the binary step a dispatch of its own.
    if (step.kind == RealStep::kVariable && next && next->kind == RealStep::kUnary &&
        third && third->kind == RealStep::kBinary) {
      // Copying the binary step brings its kernel and its run kernel along; only the unary kernel
      // has to be added.
      RealStep f = *third;
      f.kind = RealStep::kOnUnaryOfVariable;
      f.unary = next->unary;
      fused.push_back(f);
      i += 2;
    } else if (step.kind == RealStep::kVariable && next && next->kind == RealStep::kUnary) {
      RealStep f = *next;
      f.kind = RealStep::kUnaryOfVariable;
      fused.push_back(f);
      ++i;
    } else if (step.kind == RealStep::kConstant && next && next->kind == RealStep::kVariable &&
               third && third->kind == RealStep::kBinary) {
      // The constant was pushed first, so it stays the left operand. The three steps together
      // raise the stack by one value, and so does the joined one.
      RealStep f = *third;
      f.kind = RealStep::kConstantOnVariable;
      f.value = step.value;
      fused.push_back(f);
      i += 2;
    } else {
      fused.push_back(step);
    }
  }
  steps.swap(fused);
}

}  // namespace

// Follows the program once with a stack of types beside it. A false return can leave `steps`
// partly filled, so the list counts only after true.
bool BuildRealProgram(const Program& program, int variableSlot, std::vector<RealStep>& steps) {
  // Only a program that the run loop would run to its end without faults of the stack;
  // every value on its stack is statically an integer constant or a real.
  steps.clear();
  if (program.Empty() || program.Fault() != StackFault::None) return false;
  if (!program.Fused()) return false;  // plain calls asked for: the run loop computes it
  std::vector<bool> real;  // per stack value: real (true) or an integer constant
  for (size_t i = 0; i < program.Size(); ++i) {
    const Instruction& in = program.At(i);
    RealStep step{};
    if (in.op == Op::PushConstant) {
      const Variant& value = program.Constant(in.a);
      const VarType type = value.Type();
      if (type != VarType::Real && type != VarType::Integer) return false;
      step.kind = RealStep::kConstant;
      // The number is widened to a double here, and only `real` still knows that it was an
      // integer. That is what lets 2 and 3 meeting be refused below, while 2 and 3.5 pass.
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
      // The run kernel matches the row's own binary kernel only. For another kernel it stays null,
      // and RealBatch::Fill then calls the kernel value by value.
      step.binaryRun = in.row && in.kernel == in.row->binary ? in.row->binaryRun : nullptr;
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
      // Jumps end here too, so an accepted program is a straight line and each step runs exactly
      // once per value.
      return false;
    } else if (in.operands == 1 && in.row && (step.unary = in.row->unary)) {
      // A unary call on an integer constant is left to the run loop. A real operand gives a real,
      // so the type on top stays as it is.
      if (!real.back()) return false;
      step.kind = RealStep::kUnary;
    } else if (in.operands == 2 && in.row && (step.binary = in.row->binary)) {
      step.binaryRun = in.row->binaryRun;
      // The right operand is on top; after the pop, `real.back()` describes the left one, whose
      // place the result takes.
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
  // One real must remain: a program that is just the integer constant 5 is refused, since its
  // result would turn from an integer into a real.
  if (real.size() != 1 || !real.back()) return false;
  Fuse(steps);
  return true;
}

// The stack is not checked here; it relies on BuildRealProgram having refused programs with a
// stack fault or without exactly one result.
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
        // After the decrement the left operand is at top[-1] and the right one at top[0]: with 7
        // pushed before 3, a subtracting kernel gets (7, 3).
        top[-1] = step.binary(top[-1], top[0]);
        break;
      case RealStep::kOnConstant: top[-1] = step.binary(top[-1], step.value); break;
      case RealStep::kVariableOnConstant: *top++ = step.binary(x, step.value); break;
      case RealStep::kUnaryOfVariable: *top++ = step.unary(x); break;
      case RealStep::kOnUnaryOfVariable: top[-1] = step.binary(top[-1], step.unary(x)); break;
      case RealStep::kConstantOnVariable: *top++ = step.binary(step.value, x); break;
    }
  }
  return stack[0];
}

namespace {

// The deepest the stack of the (fused) program gets.
int StackDepth(const std::vector<RealStep>& steps) {
  // Steps that replace the top value leave the depth alone. For kVariable, kConstantOnVariable,
  // kBinary the depth goes 1, 2, 1, so the answer is 2.
  int depth = 0, deepest = 0;
  for (const RealStep& step : steps) {
    switch (step.kind) {
      case RealStep::kConstant: case RealStep::kVariable: case RealStep::kVariableOnConstant:
      case RealStep::kUnaryOfVariable: case RealStep::kConstantOnVariable: ++depth; break;
      case RealStep::kBinary: --depth; break;
      default: break;
    }
    deepest = std::max(deepest, depth);
  }
  return deepest;
}

}  // namespace

bool RealBatch::Fill(const std::vector<RealStep>& steps, double x, double h, int count) {
  // Cleared first, so that Find gives nothing from an earlier run if a kernel raises.
  count_ = 0;
  const int n = std::clamp(count, 0, kSize);
  // The sum is repeated instead of computing x + i * h, because Find compares bits: from 0 by 0.1,
  // ten additions give 0.9999999999999999, not 1.
  for (int i = 0; i < n; ++i, x += h) xs_[i] = x;
  // Sized before `base` is taken, since growing may move the storage. Each level takes kSize
  // values whatever `n` is, so a depth of 2 needs 512.
  stack_.resize(static_cast<size_t>(std::max(1, StackDepth(steps))) * kSize);
  double* const base = stack_.data();
  double* top = base;  // the next free level
  const double* const xs = xs_;
  // A binary step reads a run for each operand and writes one.
  auto binary = [n](const RealStep& step, const double* x, const double* y, double* out) {
    // `out` is often the same run as `x`, so a run kernel must accept writing over its left
    // operand.
    if (step.binaryRun) {
      step.binaryRun(x, y, out, n);
    } else {
      for (int i = 0; i < n; ++i) out[i] = step.binary(x[i], y[i]);
    }
  };
  auto constant = [this, n](double value) {
    // There is one buffer for all constants, so its content lasts only until the next constant
    // operand; no step needs two.
    std::fill(constant_, constant_ + n, value);
    return constant_;
  };
  try {
    for (const RealStep& step : steps) {
      double* const below = top - kSize;  // the top value's run
      switch (step.kind) {
        case RealStep::kConstant:
          std::fill(top, top + n, step.value);
          top += kSize;
          break;
        case RealStep::kVariable:
          std::copy(xs, xs + n, top);
          top += kSize;
          break;
        case RealStep::kUnary:
          for (int i = 0; i < n; ++i) below[i] = step.unary(below[i]);
          break;
        case RealStep::kBinary:
          // The left run lies one level below the right one and receives the result, which frees
          // the right one's level.
          binary(step, below - kSize, below, below - kSize);
          top = below;
          break;
        case RealStep::kOnConstant:
          binary(step, below, constant(step.value), below);
          break;
        case RealStep::kVariableOnConstant:
          binary(step, xs, constant(step.value), top);
          top += kSize;
          break;
        case RealStep::kUnaryOfVariable:
          for (int i = 0; i < n; ++i) top[i] = step.unary(xs[i]);
          top += kSize;
          break;
        case RealStep::kOnUnaryOfVariable:
          // These values go to a buffer of their own because StackDepth counts no level for them:
          // at the deepest point `top` is already the end of `stack_`.
          for (int i = 0; i < n; ++i) unary_[i] = step.unary(xs[i]);
          binary(step, below, unary_, below);
          break;
        case RealStep::kConstantOnVariable:
          binary(step, constant(step.value), xs, top);
          top += kSize;
          break;
      }
    }
  } catch (...) {
    return false;  // computed one at a time, where the fault is raised as it should be
  }
  std::copy(base, base + n, ys_);
  // Set last, once `ys_` holds all `n` values, because Find trusts any index below it.
  count_ = n;
  return true;
}

}  // namespace quor
