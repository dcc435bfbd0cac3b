// SPDX-License-Identifier: MIT
#include "catalogue/function_registry.h"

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
    if (const FunctionEntry* e = byCode[row.Code]) {
      def.compute = e->fn;
      def.unary = e->unary;
      def.binary = e->binary;
      def.rangeTest = e->rangeTest;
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
  std::string folded = AsciiLowerCase(def.name);
  if (rowsByFoldedName_.count(folded))
    throw EQuorError(Format(SFunctionNameTaken, def.name.c_str()));
  rows_.push_back(std::make_unique<FunctionDef>(std::move(def)));
  const int row = Count();
  rowsByFoldedName_.emplace(std::move(folded), row);
  const FunctionDef& added = *rows_.back();
  if (added.code != esNone && added.code < kSymbolCount) {
    if (!rowsByCode_[added.code]) rowsByCode_[added.code] = row;
    computations_[added.code] = added.compute;
  }
  IndexKernels();
  return added;
}

// Each kernel of a computation comes from the first row that has one for it, the named
// rows before the unnamed ones; the compiler asks for them once per call it compiles.
void FunctionRegistry::IndexKernels() {
  kernels_.clear();
  auto add = [this](const FunctionDef& def) {
    if (!def.compute) return;
    Kernels& k = kernels_[def.compute];
    if (!k.unary) k.unary = def.unary;
    if (!k.binary) k.binary = def.binary;
    if (!k.rangeTest) k.rangeTest = def.rangeTest;
  };
  for (const auto& row : rows_) add(*row);
  for (const FunctionDef& def : unnamed_) add(def);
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
  unnamed_.push_back(std::move(def));
  IndexKernels();
}

const FunctionDef* FunctionRegistry::Row(int row) const {
  return row >= 1 && row <= Count() ? rows_[row - 1].get() : nullptr;
}

const FunctionDef* FunctionRegistry::Find(const std::string& name) const {
  auto it = rowsByFoldedName_.find(AsciiLowerCase(name));
  return it == rowsByFoldedName_.end() ? nullptr : Row(it->second);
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

RealTest3 FunctionRegistry::RangeTestOf(ExecFn fn) const {
  const Kernels* k = KernelsOf(fn);
  return k ? k->rangeTest : nullptr;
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
