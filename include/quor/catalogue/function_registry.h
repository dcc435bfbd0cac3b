// SPDX-License-Identifier: MIT
#pragma once

// The function registry: one row per function or operator, holding everything the engine
// and the catalogue know of it: its name, letters and texts, its computation and typed
// kernels, and the facts the compiler and the run loop decide by (FunctionDef). The
// built-in rows are registered explicitly on first use by the function modules
// (RegisterBuiltinFunctions, catalogue/function_table.h); an application adds rows of its
// own with RegisterFunction. A compiled call refers to its row.
//
// Threads: register an application's functions before expressions are compiled on other
// threads; lookups of a registry that no longer changes may come from any thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <quor/export.h>
#include <quor/catalogue/symbols.h>

namespace quor {

struct ExecContext;
// A computation: reads its arguments from the context and leaves its result there;
// failures go to the context's failure record (see engine/exec_context.h).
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
// A two-real kernel over runs of operands: out[i] = kernel(x[i], y[i]) for i < n.
using RealRun2 = void (*)(const double* x, const double* y, double* out, int n);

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
  RealRun2 binaryRun = nullptr;  // `binary` over runs of operands
  // A function whose answer may differ between two calls with the same arguments (Random,
  // Now), or that changes anything besides its result (a counter, a log): a scan over
  // records with it runs on one thread, in record order (TQuor::SetThreads).
  bool sideEffects = false;
  // The computation reads its arguments through ExecContext::Arg only and never changes
  // them, nor keeps them beyond the call: the run loop may then hand it a record's values
  // and the constants where they lie, without a copy (every built-in function and the
  // comparisons; not the other operators, which may turn their operands into text in
  // place).
  bool readsOperandsOnly = false;
  // Every result of the computation is a logical value.
  bool logical = false;
  // The computation gives the same value from the same numbers wherever and whenever it
  // runs: a call of it on numeric constants is computed once, when the program is built.
  bool foldable = false;
  // An operator written between its operands (a + b, a mod b, a = b). Its real kernel also
  // serves a call whose right operand is a numeric constant; a function's does not.
  bool infix = false;
  // An operator written between any number of operands in its call template
  // (a + b + c ...).
  bool chain = false;
  // The operands the run loop takes for a call: as many as the call's argument letters,
  // held within these bounds (an operator written between two operands has no letters and
  // takes 2; and(a,b,c) takes all three).
  int8_t minOperands = 0;
  int8_t maxOperands = 10;
};

class QUOR_EXPORT FunctionRegistry {
 public:
  // Adds a row after the others and returns it; the row stays where it is for the life of
  // the registry. Raises EQuorError when the name is empty, has more than 10 argument
  // letters or is taken already (names compare with ASCII case folding).
  const FunctionDef& Register(FunctionDef def);
  // A row without a name, for a built-in code that expressions do not call by name (unary
  // minus): found by its code only, never by name, and not counted among the rows.
  const FunctionDef& RegisterUnnamed(FunctionDef def);

  int Count() const { return static_cast<int>(rows_.size()); }
  const FunctionDef* Row(int row) const;  // 1-based; nullptr outside
  const FunctionDef* Find(const std::string& name) const;  // nullptr when unknown
  int RowOfCode(TQuorSymbol code) const;  // 0 when no row has it
  // The row whose computation a call of a built-in code runs: the one registered last with
  // the code, named or not; nullptr when none has it.
  const FunctionDef* CallRowOf(TQuorSymbol code) const;
  ExecFn ComputationOf(TQuorSymbol code) const;  // CallRowOf(code)'s computation

 private:
  std::vector<std::unique_ptr<FunctionDef>> rows_;
  static size_t FoldedHash(std::string_view name);
  void IndexName(int row);
  std::vector<int> nameSlots_;  // rows by folded name, open-addressed; 0 is a free slot
  std::array<int, kSymbolCount> rowsByCode_{};
  std::array<const FunctionDef*, kSymbolCount> callRows_{};
  std::vector<std::unique_ptr<FunctionDef>> unnamed_;
};

// The process's registry, with the built-in functions in place.
QUOR_EXPORT FunctionRegistry& Functions();

// Registers an application's own function in the process's registry (see
// FunctionRegistry::Register): from then on expressions may call it, and the pickers and
// the HTML list show it.
QUOR_EXPORT const FunctionDef& RegisterFunction(FunctionDef def);

}  // namespace quor
