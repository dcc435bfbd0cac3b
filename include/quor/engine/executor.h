// SPDX-License-Identifier: MIT
#pragma once

// The engine's lookups of a built-in code's call in the process's function registry. The
// contract with the computations themselves is engine/exec_context.h.

#include <quor/export.h>
#include <quor/catalogue/function_registry.h>
#include <quor/catalogue/symbols.h>
#include <quor/engine/exec_context.h>

namespace quor {

// Lookups in the process's function registry (catalogue/function_registry.h).
QUOR_EXPORT ExecFn DispatchFor(TQuorSymbol code);  // nullptr for a code without a computation

// Number of operands the run loop takes for a call of `code` written with `argsLength`
// argument letters: as many as the letters, within the bounds of the code's row
// (FunctionDef::minOperands, maxOperands).
QUOR_EXPORT int OperandCount(TQuorSymbol code, int argsLength);

}  // namespace quor
