// SPDX-License-Identifier: MIT
#include "engine/executor.h"

namespace quor {

// Lookups handed on to the function registry. A code leads to its computation, and the
// computation's pointer, not the code, is then the key to its kernels, its tests and whether it
// reads operands only.
ExecFn DispatchFor(TQuorSymbol code) { return Functions().ComputationOf(code); }
RealKernel1 RealKernel1For(ExecFn fn) { return Functions().UnaryKernelOf(fn); }
RealKernel2 RealKernel2For(ExecFn fn) { return Functions().BinaryKernelOf(fn); }
RealTest2 RealTest2For(ExecFn fn) { return Functions().ComparisonOf(fn); }
RealTest3 RealTest3For(ExecFn fn) { return Functions().RangeTestOf(fn); }
bool ReadsOperandsOnly(ExecFn fn) { return Functions().ReadsOperandsOnly(fn); }

int OperandCount(TQuorSymbol code, int argsLength) {
  switch (code) {
    // The larger of 2 and argsLength: 0 gives 2, 6 gives 6.
    case esAND: case esOR:
      // The call forms and(...) and or(...) combine all their arguments.
      return argsLength > 2 ? argsLength : 2;
    // Fixed counts: argsLength is ignored for these operators.
    case esPLUS: case esMINUS: case esMULTIPLY: case esDIVISION:
    case esAbove: case esLess: case esAboveEqual: case esLessEqual: case esEqual:
    case esNotEqual: case esMOD: case esDIV:
      return 2;
    case esUN_MINUS: case esNOT:
      return 1;
    default:
      // May be 0, for a call without arguments.
      return argsLength;
  }
}

}  // namespace quor
