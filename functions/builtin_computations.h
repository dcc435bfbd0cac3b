// SPDX-License-Identifier: MIT
#pragma once

// The computations of the built-in functions, listed by each function module and joined
// into the function registry (catalogue/function_registry.h) when it is first used. Every
// list is asked for by name from BuiltinComputations, so a program linked against the
// static libraries the ordinary way has all of them.

#include <span>
#include <vector>

#include "engine/executor.h"

namespace quor {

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
