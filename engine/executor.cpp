// SPDX-License-Identifier: MIT
#include "engine/executor.h"

#include <algorithm>

namespace quor {

// Looks up a symbol's computation and operand count in the function registry.
ExecFn DispatchFor(TQuorSymbol code) { return Functions().ComputationOf(code); }

int OperandCount(TQuorSymbol code, int argsLength) {
  const FunctionDef* row = Functions().CallRowOf(code);
  if (!row) return argsLength;
  // Operators are emitted with no letters, so their 0 rises to the row's minimum.
  return std::clamp(argsLength, static_cast<int>(row->minOperands),
                    static_cast<int>(row->maxOperands));
}

}  // namespace quor
