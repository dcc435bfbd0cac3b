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

#include <span>
#include <vector>

#include "catalogue/function_registry.h"
#include "engine/exec_context.h"

namespace quor {

// A built-in code's computation, with its real kernels where it has them.
struct FunctionEntry {
  TQuorSymbol code;
  ExecFn fn;
  RealKernel1 unary = nullptr;
  RealKernel2 binary = nullptr;
  RealTest3 rangeTest = nullptr;
  RealTest2 comparison = nullptr;
  RealRun2 binaryRun = nullptr;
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
