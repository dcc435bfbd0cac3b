// SPDX-License-Identifier: MIT
#pragma once

// The computations of the built-in functions, listed by each function module and joined
// with the function table's rows into the function registry when it is first used
// (RegisterBuiltinFunctions, functions/builtin_functions.cpp). Every list is asked for by
// name from BuiltinComputations, so a program linked against the static libraries the
// ordinary way has all of them.
//
// A module's list:
//
//   namespace {
//   void Copy(ExecContext& c) { ... c.result = Variant::FromText(...); }
//   const FunctionEntry kText[] = {{esCopy, Copy}, ...};
//   }
//   std::span<const FunctionEntry> TextComputations() { return kText; }

#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/function_registry.h"
#include "engine/exec_context.h"

namespace quor {

// What the compiler and the run loop need to know of a built-in beyond its letters; each
// becomes a column of its row (FunctionDef).
enum Fact : uint16_t {
  kLogical = 1 << 0,          // every result is a logical value
  kFoldable = 1 << 1,         // computed once on numeric constants
  kInfix = 1 << 2,            // written between its operands
  kChain = 1 << 3,            // between any number of operands in its template
  kOrderDependent = 1 << 4,   // its answer depends on more than its arguments and record
  kReachesSystem = 1 << 5,    // asks the operating system (beside the group of files)
  kChangesOperands = 1 << 6,  // may turn its operands into text in place
};

// A built-in code's computation, with its real kernels where it has them, and its facts.
// Without a fact a function reads its operands only, folds when it has a real kernel for
// as many operands as it has letters, and takes one operand per letter; the group of
// files reaches the machine as a whole.
struct FunctionEntry {
  TQuorSymbol code;
  ExecFn fn;
  RealKernel1 unary = nullptr;
  RealKernel2 binary = nullptr;
  RealTest3 rangeTest = nullptr;
  RealTest2 comparison = nullptr;
  RealRun2 binaryRun = nullptr;
  uint16_t facts = 0;
  int8_t minOperands = 0;  // the operands a call takes: its letters, within these
  int8_t maxOperands = 10;
};

std::span<const FunctionEntry> OperatorComputations();
std::span<const FunctionEntry> TextComputations();
std::span<const FunctionEntry> MatchingComputations();
std::span<const FunctionEntry> NumericComputations();
std::span<const FunctionEntry> GoniometricComputations();
std::span<const FunctionEntry> DateTimeComputations();
std::span<const FunctionEntry> FinancialComputations();
std::span<const FunctionEntry> ConversionComputations();
std::span<const FunctionEntry> FileComputations();
std::span<const FunctionEntry> SystemComputations();
std::span<const FunctionEntry> NumberWordComputations();

// Every list above, in this order.
std::vector<FunctionEntry> BuiltinComputations();

}  // namespace quor
