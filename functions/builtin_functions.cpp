// SPDX-License-Identifier: MIT
// The built-in rows of the function registry: the function table's texts joined with the
// modules' computations, kernels and facts, one row per built-in.

#include <array>
#include <cstdint>

#include "catalogue/function_registry.h"
#include "catalogue/function_table.h"
#include "functions/builtin_computations.h"

namespace quor {
namespace {

// The row of `code` made of its computation and its facts; the caller adds the texts.
FunctionDef RowOf(TQuorSymbol code, TFnType group, int letters, const FunctionEntry* entry) {
  FunctionDef def;
  def.code = code;
  def.group = group;
  if (entry) {
    def.compute = entry->fn;
    def.unary = entry->unary;
    def.binary = entry->binary;
    def.rangeTest = entry->rangeTest;
    def.comparison = entry->comparison;
    def.binaryRun = entry->binaryRun;
  }
  const uint16_t f = entry ? entry->facts : 0;
  def.logical = f & kLogical;
  def.foldable = (f & kFoldable) || (letters == 1 && def.unary) || (letters == 2 && def.binary);
  def.infix = f & kInfix;
  def.chain = f & kChain;
  def.sideEffects = f & kOrderDependent;
  def.fileOrSystem = group == fnFile || (f & kReachesSystem);
  def.readsOperandsOnly = !(f & kChangesOperands);
  if (entry) {
    def.minOperands = entry->minOperands;
    def.maxOperands = entry->maxOperands;
  }
  return def;
}

}  // namespace

void RegisterBuiltinFunctions(FunctionRegistry& registry) {
  std::array<const FunctionEntry*, kSymbolCount> byCode{};
  const std::vector<FunctionEntry> computations = BuiltinComputations();
  for (const FunctionEntry& e : computations) byCode[e.code] = &e;
  std::array<bool, kSymbolCount> named{};
  for (const TFunctionRow& row : kFunctionTable) {
    const int letters = static_cast<int>(std::string_view(row.Args).size());
    FunctionDef def = RowOf(row.Code, row.Group, letters, byCode[row.Code]);
    def.name = row.Name;
    def.args = row.Args;
    def.description = row.Description;
    def.paramNames = row.ParamNames;
    named[row.Code] = true;
    registry.Register(std::move(def));
  }
  // The codes that expressions reach by their sign only (unary minus).
  for (const FunctionEntry& e : computations)
    if (!named[e.code]) registry.RegisterUnnamed(RowOf(e.code, fnOperators, 1, &e));
}

std::vector<FunctionEntry> BuiltinComputations() {
  std::vector<FunctionEntry> all;
  for (std::span<const FunctionEntry> list :
       {OperatorComputations(), TextComputations(), MatchingComputations(),
        NumericComputations(), GoniometricComputations(), DateTimeComputations(),
        FinancialComputations(), ConversionComputations(), FileComputations(),
        SystemComputations(), NumberWordComputations()})
    all.insert(all.end(), list.begin(), list.end());
  return all;
}

}  // namespace quor
