// SPDX-License-Identifier: MIT
// The built-in rows of the function registry: the function table's texts, the modules'
// computations and kernels, and the facts below, joined into one row per built-in.

#include <array>
#include <cstdint>

#include "catalogue/function_registry.h"
#include "catalogue/function_table.h"
#include "functions/builtin_computations.h"

namespace quor {
namespace {

// What the compiler and the run loop need to know of a built-in beyond its letters; each
// becomes a column of its row (FunctionDef).
enum Fact : uint16_t {
  kLogical = 1 << 0,           // every result is a logical value
  kFoldable = 1 << 1,          // computed once on numeric constants
  kInfix = 1 << 2,             // written between its operands
  kChain = 1 << 3,             // between any number of operands in its template
  kOrderDependent = 1 << 4,    // its answer depends on more than its arguments and record
  kReachesSystem = 1 << 5,     // asks the operating system (beside the group of files)
  kChangesOperands = 1 << 6,   // may turn its operands into text in place
};

struct RowFacts {
  TQuorSymbol code;
  uint16_t facts;
  int8_t minOperands = 0;
  int8_t maxOperands = 10;
};

constexpr uint16_t kArithmetic = kFoldable | kInfix | kChain | kChangesOperands;
constexpr uint16_t kComparison = kLogical | kFoldable | kInfix;
constexpr uint16_t kIntegerOperator = kFoldable | kInfix | kChangesOperands;
constexpr uint16_t kLogicalOperator = kInfix | kChain | kChangesOperands;

// The built-ins with a fact; every other function reads its operands only, folds when it
// has a real kernel for as many operands as it has letters, and takes one operand per
// letter. The group of files reaches the machine as a whole.
constexpr RowFacts kRowFacts[] = {
    {esPLUS, kArithmetic, 2, 2},
    {esMINUS, kArithmetic, 2, 2},
    {esMULTIPLY, kArithmetic, 2, 2},
    {esDIVISION, kArithmetic, 2, 2},
    {esMOD, kIntegerOperator, 2, 2},
    {esDIV, kIntegerOperator, 2, 2},
    // The call forms and(a,b,c) and or(a,b,c) combine all their arguments.
    {esAND, kLogicalOperator, 2, 10},
    {esOR, kLogicalOperator, 2, 10},
    {esXOR, kInfix | kChangesOperands},
    {esUN_MINUS, kFoldable | kChangesOperands, 1, 1},
    {esNOT, kLogical | kChangesOperands, 1, 1},
    {esAbove, kComparison, 2, 2},
    {esAboveEqual, kComparison, 2, 2},
    {esLess, kComparison, 2, 2},
    {esLessEqual, kComparison, 2, 2},
    {esEqual, kComparison, 2, 2},
    {esNotEqual, kComparison, 2, 2},
    {esBetween, kLogical},
    {esBetweenStrings, kLogical},
    {esRandom, kOrderDependent},
    {esDate, kOrderDependent},
    {esTime, kOrderDependent},
    {esNow, kOrderDependent},
    {esStringAnywhere, kOrderDependent},
    {esAnsiStringAnywhere, kOrderDependent},
    {esSysErrorMessage, kReachesSystem},
    {esGetLocaleStr, kReachesSystem},
};

// The row of `code` made of its computation and its facts; the caller adds the texts.
FunctionDef RowOf(TQuorSymbol code, TFnType group, int letters, const FunctionEntry* entry,
                  const std::array<const RowFacts*, kSymbolCount>& factsByCode) {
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
  const RowFacts* facts = factsByCode[code];
  const uint16_t f = facts ? facts->facts : 0;
  def.logical = f & kLogical;
  def.foldable = (f & kFoldable) || (letters == 1 && def.unary) || (letters == 2 && def.binary);
  def.infix = f & kInfix;
  def.chain = f & kChain;
  def.sideEffects = f & kOrderDependent;
  def.fileOrSystem = group == fnFile || (f & kReachesSystem);
  def.readsOperandsOnly = !(f & kChangesOperands);
  if (facts) {
    def.minOperands = facts->minOperands;
    def.maxOperands = facts->maxOperands;
  }
  return def;
}

}  // namespace

void RegisterBuiltinFunctions(FunctionRegistry& registry) {
  std::array<const FunctionEntry*, kSymbolCount> byCode{};
  const std::vector<FunctionEntry> computations = BuiltinComputations();
  for (const FunctionEntry& e : computations) byCode[e.code] = &e;
  std::array<const RowFacts*, kSymbolCount> factsByCode{};
  for (const RowFacts& f : kRowFacts) factsByCode[f.code] = &f;
  std::array<bool, kSymbolCount> named{};
  for (const TFunctionRow& row : kFunctionTable) {
    const int letters = static_cast<int>(std::string_view(row.Args).size());
    FunctionDef def = RowOf(row.Code, row.Group, letters, byCode[row.Code], factsByCode);
    def.name = row.Name;
    def.args = row.Args;
    def.description = row.Description;
    def.paramNames = row.ParamNames;
    named[row.Code] = true;
    registry.Register(std::move(def));
  }
  // The codes that expressions reach by their sign only (unary minus).
  for (const FunctionEntry& e : computations)
    if (!named[e.code]) registry.RegisterUnnamed(RowOf(e.code, fnOperators, 1, &e, factsByCode));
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
