// SPDX-License-Identifier: MIT
#pragma once

// The function registry: one row per function or operator, holding everything the engine
// and the catalogue know of it. The built-in rows are registered explicitly on first use,
// from the function table (name, letters, group, code, texts) joined with the computations
// the function modules list (functions/builtin_computations.h); an application adds rows of
// its own with RegisterFunction.
//
// Threads: register an application's functions before expressions are compiled on other
// threads; lookups of a registry that no longer changes may come from any thread.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <quor/export.h>
#include <quor/catalogue/symbols.h>

namespace quor {

struct ExecContext;
// A computation: reads its arguments from the context and leaves its result there;
// failures go to the context's failure record (see engine/executor.h).
using ExecFn = void (*)(ExecContext&);

// Real kernels, for programs that work on reals only (the integration loop of TQuor): what
// a computation gives for operands that are integers or reals, at least one of them real,
// as a function of their values read as reals. The kernel raises what the computation
// raises; its result is the real the computation would give.
using RealKernel1 = double (*)(double);
using RealKernel2 = double (*)(double, double);
// A test of two or three integers or reals read as reals, giving a logical value (the
// comparisons; Between). Unlike a kernel, a test serves also two integers.
using RealTest2 = bool (*)(double, double);
using RealTest3 = bool (*)(double, double, double);

struct QUOR_EXPORT FunctionDef {
  std::string name;
  // One letter per argument, at most 10: R real, S text, I integer, L logical, @ date and
  // time, F file name, ? any.
  std::string args;
  char result = '?';  // the kind of the result, a letter like the arguments'
  TFnType group = fnMisc;
  TQuorSymbol code = esNone;  // a built-in's code; esNone for an application's function
  std::string description;
  std::string paramNames;  // separated by '|'
  // One of the functions with files, disks and the operating system, which an application
  // that computes text typed by strangers turns off (TQuor::SetAllowFileFunctions). An
  // application's own function that reaches the machine sets it too.
  bool fileOrSystem = false;
  ExecFn compute = nullptr;  // none: the function gives null
  RealKernel1 unary = nullptr;
  RealKernel2 binary = nullptr;
  RealTest2 comparison = nullptr;
  RealTest3 rangeTest = nullptr;
  // A function whose answer may differ between two calls with the same arguments, or that
  // changes anything besides its result (a counter, a log): a scan over records with it
  // runs on one thread, in record order (TQuor::SetThreads).
  bool sideEffects = false;
  // The computation reads its arguments through ExecContext::Arg only and never changes
  // them, nor keeps them beyond the call: the run loop may then hand it a record's values
  // and the constants where they lie, without a copy (every built-in function and the
  // comparisons; not the other operators, which may turn their operands into text in
  // place).
  bool readsOperandsOnly = false;
};

class QUOR_EXPORT FunctionRegistry {
 public:
  // Adds a row after the others and returns it; the row stays where it is for the life of
  // the registry. Raises EQuorError when the name is empty, has more than 10 argument
  // letters or is taken already (names compare with ASCII case folding).
  const FunctionDef& Register(FunctionDef def);
  // A computation and its kernels for a built-in code that has no row of its own (unary
  // minus).
  void RegisterComputation(TQuorSymbol code, ExecFn compute, RealKernel1 unary);

  int Count() const { return static_cast<int>(rows_.size()); }
  const FunctionDef* Row(int row) const;  // 1-based; nullptr outside
  const FunctionDef* Find(const std::string& name) const;  // nullptr when unknown
  int RowOfCode(TQuorSymbol code) const;  // 0 when no row has it
  ExecFn ComputationOf(TQuorSymbol code) const;
  // The kernels of a computation; nullptr when it has none.
  RealKernel1 UnaryKernelOf(ExecFn fn) const;
  RealKernel2 BinaryKernelOf(ExecFn fn) const;
  RealTest2 ComparisonOf(ExecFn fn) const;
  RealTest3 RangeTestOf(ExecFn fn) const;
  // Whether a row with this computation says it reads its operands only.
  bool ReadsOperandsOnly(ExecFn fn) const;

 private:
  struct Kernels {
    RealKernel1 unary = nullptr;
    RealKernel2 binary = nullptr;
    RealTest2 comparison = nullptr;
    RealTest3 rangeTest = nullptr;
    // Whether a kernel came from an unnamed computation, which a named row overrides.
    bool unnamedUnary = false, unnamedBinary = false, unnamedComparison = false,
         unnamedRangeTest = false;
    bool readsOperandsOnly = false;
  };
  void IndexKernels(const FunctionDef& def, bool named);
  const Kernels* KernelsOf(ExecFn fn) const;

  std::vector<std::unique_ptr<FunctionDef>> rows_;
  static size_t FoldedHash(std::string_view name);
  void IndexName(int row);
  std::vector<int> nameSlots_;  // rows by folded name, open-addressed; 0 is a free slot
  std::array<int, kSymbolCount> rowsByCode_{};
  std::array<ExecFn, kSymbolCount> computations_{};
  std::vector<FunctionDef> unnamed_;  // kernels of the codes without a row
  std::unordered_map<ExecFn, Kernels> kernels_;  // by computation
};

// The process's registry, with the built-in functions in place.
QUOR_EXPORT FunctionRegistry& Functions();

// Registers an application's own function in the process's registry (see
// FunctionRegistry::Register): from then on expressions may call it, and the pickers and
// the HTML list show it.
QUOR_EXPORT const FunctionDef& RegisterFunction(FunctionDef def);

}  // namespace quor
