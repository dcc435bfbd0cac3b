// SPDX-License-Identifier: MIT
#include "catalogue/function_registry.h"

#include <algorithm>
#include <cstdint>

#include "catalogue/function_table.h"
#include "functions/builtin_computations.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

constexpr const char* SFunctionNameTaken = "Function \"%s\" is already registered";
constexpr const char* SFunctionNameEmpty = "A function needs a name";
constexpr const char* SFunctionTooManyArgs =
    "Function \"%s\" has more than 10 arguments";
constexpr size_t kMaxArgs = 10;

// The functions outside the group of files that ask the operating system: its error
// texts and its locale data. Every function of the group of files counts as well, the
// pure file-name texts included: the group is turned off as a whole.
constexpr TQuorSymbol kSystemFunctions[] = {esSysErrorMessage, esGetLocaleStr};

bool ReachesSystem(TFnType group, TQuorSymbol code) {
  if (group == fnFile) return true;
  for (TQuorSymbol system : kSystemFunctions)
    if (code == system) return true;
  return false;
}

// The built-in rows: the function table's texts with the modules' computations.
void RegisterBuiltinFunctions(FunctionRegistry& registry) {
  std::array<const FunctionEntry*, kSymbolCount> byCode{};
  const std::vector<FunctionEntry> computations = BuiltinComputations();
  for (const FunctionEntry& e : computations) byCode[e.code] = &e;
  std::array<bool, kSymbolCount> named{};
  for (const TFunctionRow& row : kFunctionTable) {
    FunctionDef def;
    def.name = row.Name;
    def.args = row.Args;
    def.group = row.Group;
    def.code = row.Code;
    def.description = row.Description;
    def.paramNames = row.ParamNames;
    def.fileOrSystem = ReachesSystem(row.Group, row.Code);
    // The functions and the comparisons take their arguments through Arg; the other
    // operators turn theirs into text in place.
    def.readsOperandsOnly = row.Code >= esSTRING || (row.Code >= esAbove && row.Code <= esNotEqual);
    if (const FunctionEntry* e = byCode[row.Code]) {
      def.compute = e->fn;
      def.unary = e->unary;
      def.binary = e->binary;
      def.rangeTest = e->rangeTest;
      def.comparison = e->comparison;
    }
    named[row.Code] = true;
    registry.Register(std::move(def));
  }
  for (const FunctionEntry& e : computations)
    if (!named[e.code]) registry.RegisterComputation(e.code, e.fn, e.unary);
}

}  // namespace

const FunctionDef& FunctionRegistry::Register(FunctionDef def) {
  if (def.name.empty()) throw EQuorError(SFunctionNameEmpty);
  if (def.args.size() > kMaxArgs)
    throw EQuorError(Format(SFunctionTooManyArgs, def.name.c_str()));
  if (Find(def.name)) throw EQuorError(Format(SFunctionNameTaken, def.name.c_str()));
  rows_.push_back(std::make_unique<FunctionDef>(std::move(def)));
  const int row = Count();
  IndexName(row);
  const FunctionDef& added = *rows_.back();
  if (added.code != esNone && added.code < kSymbolCount) {
    if (!rowsByCode_[added.code]) rowsByCode_[added.code] = row;
    computations_[added.code] = added.compute;
  }
  IndexKernels(added, true);
  return added;
}

// Each kernel of a computation comes from the first row that has one for it, the named
// rows before the unnamed ones; the compiler asks for them once per call it compiles.
void FunctionRegistry::IndexKernels(const FunctionDef& def, bool named) {
  if (!def.compute) return;
  const auto [at, first] = kernels_.try_emplace(def.compute);
  Kernels& k = at->second;
  auto take = [&](auto& slot, auto kernel, bool& unnamedSlot) {
    if (!kernel || (slot && !(named && unnamedSlot))) return;
    slot = kernel;
    unnamedSlot = !named;
  };
  take(k.unary, def.unary, k.unnamedUnary);
  take(k.binary, def.binary, k.unnamedBinary);
  take(k.comparison, def.comparison, k.unnamedComparison);
  take(k.rangeTest, def.rangeTest, k.unnamedRangeTest);
  // A computation reads its operands only when every row that has it says so.
  k.readsOperandsOnly = (first || k.readsOperandsOnly) && def.readsOperandsOnly;
}

const FunctionRegistry::Kernels* FunctionRegistry::KernelsOf(ExecFn fn) const {
  auto it = kernels_.find(fn);
  return it == kernels_.end() ? nullptr : &it->second;
}

void FunctionRegistry::RegisterComputation(TQuorSymbol code, ExecFn compute,
                                           RealKernel1 unary) {
  computations_[code] = compute;
  FunctionDef def;
  def.code = code;
  def.compute = compute;
  def.unary = unary;
  IndexKernels(def, false);
  unnamed_.push_back(std::move(def));
}

const FunctionDef* FunctionRegistry::Row(int row) const {
  return row >= 1 && row <= Count() ? rows_[row - 1].get() : nullptr;
}

// Names are found in an open-addressed table of row numbers (0: free), hashed on their
// ASCII-folded bytes, kept at most half full: a lookup folds and hashes the name once and
// compares a row or two, with no copy of the name.
size_t FunctionRegistry::FoldedHash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    h = (h ^ (u >= 'A' && u <= 'Z' ? u + 32 : u)) * 1099511628211ull;
  }
  return static_cast<size_t>(h ^ (h >> 29));
}

void FunctionRegistry::IndexName(int row) {
  if (static_cast<size_t>(row) * 2 > nameSlots_.size()) {
    std::vector<int> old = std::move(nameSlots_);
    nameSlots_.assign(std::max<size_t>(256, old.size() * 2), 0);
    for (int r : old)
      if (r) IndexName(r);
  }
  const size_t mask = nameSlots_.size() - 1;
  size_t i = FoldedHash(rows_[row - 1]->name) & mask;
  while (nameSlots_[i]) i = (i + 1) & mask;
  nameSlots_[i] = row;
}

const FunctionDef* FunctionRegistry::Find(const std::string& name) const {
  if (nameSlots_.empty()) return nullptr;
  const size_t mask = nameSlots_.size() - 1;
  for (size_t i = FoldedHash(name) & mask; nameSlots_[i]; i = (i + 1) & mask) {
    const FunctionDef& def = *rows_[nameSlots_[i] - 1];
    if (SameTextAscii(def.name, name)) return &def;
  }
  return nullptr;
}

int FunctionRegistry::RowOfCode(TQuorSymbol code) const {
  return code < kSymbolCount ? rowsByCode_[code] : 0;
}

ExecFn FunctionRegistry::ComputationOf(TQuorSymbol code) const {
  return code < kSymbolCount ? computations_[code] : nullptr;
}

RealKernel1 FunctionRegistry::UnaryKernelOf(ExecFn fn) const {
  const Kernels* k = KernelsOf(fn);
  return k ? k->unary : nullptr;
}

RealKernel2 FunctionRegistry::BinaryKernelOf(ExecFn fn) const {
  const Kernels* k = KernelsOf(fn);
  return k ? k->binary : nullptr;
}

RealTest2 FunctionRegistry::ComparisonOf(ExecFn fn) const {
  const Kernels* k = KernelsOf(fn);
  return k ? k->comparison : nullptr;
}

RealTest3 FunctionRegistry::RangeTestOf(ExecFn fn) const {
  const Kernels* k = KernelsOf(fn);
  return k ? k->rangeTest : nullptr;
}

bool FunctionRegistry::ReadsOperandsOnly(ExecFn fn) const {
  const Kernels* k = KernelsOf(fn);
  return k && k->readsOperandsOnly;
}

FunctionRegistry& Functions() {
  static FunctionRegistry registry = [] {
    FunctionRegistry r;
    RegisterBuiltinFunctions(r);
    return r;
  }();
  return registry;
}

const FunctionDef& RegisterFunction(FunctionDef def) { return Functions().Register(std::move(def)); }

}  // namespace quor
