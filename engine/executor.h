#pragma once

// The contract between the run loop and the built-in functions. The run loop takes an
// operator or function item's operands off the value stack into the argument slots
// (slot 1 = first argument in source order), clears the result register to null, calls
// the code's computation from the dispatch table, and pushes the result register.
// A code without a computation pushes null.
//
// Operand counts: two-operand operators (esPLUS ... esDIVISION, esAND, esOR, the six
// comparisons, esMOD, esDIV) take 2; esUN_MINUS and esNOT take 1; every other code takes
// as many as its item's Args has letters. The call forms of and and or, and(a,b,c,d,e,f),
// take all their arguments.
//
// Each function module registers its computations with a table and one static registrar:
//
//   namespace {
//   void Copy(ExecContext& c) { ... c.result = Variant::FromText(...); }
//   const FunctionEntry kText[] = {{esCopy, Copy}, ...};
//   const FunctionRegistrar registrar(kText);
//   }

#include <cstddef>

#include "catalogue/symbols.h"
#include "rtl/variant.h"

namespace quor {

class TQuor;

struct ExecContext {
  TQuor* quor = nullptr;  // the component running: ForceString(), DataSet()
  int argc = 0;           // number of filled slots
  Variant slot[11];       // slot[1] .. slot[10]; slot[0] unused
  Variant result;         // null on entry

  const Variant& Arg(int index) const { return slot[index]; }
};

using ExecFn = void (*)(ExecContext&);

struct FunctionEntry {
  TQuorSymbol code;
  ExecFn fn;
};

// The dispatch table, indexed by TQuorSymbol; null entries have no computation.
ExecFn DispatchFor(TQuorSymbol code);
void RegisterFunction(TQuorSymbol code, ExecFn fn);

struct FunctionRegistrar {
  template <size_t N>
  explicit FunctionRegistrar(const FunctionEntry (&entries)[N]) {
    for (const FunctionEntry& e : entries) RegisterFunction(e.code, e.fn);
  }
};

// Number of operands the run loop takes for an item.
int OperandCount(TQuorSymbol code, int argsLength);

// Work a function module wants done whenever a TQuor is created (the random-number
// module reseeds its generator from the clock, as every new component did on the
// platform). Registered from static initialisers like the computations.
using CreationHook = void (*)();
void RegisterCreationHook(CreationHook hook);
void RunCreationHooks();

}  // namespace quor
