// SPDX-License-Identifier: MIT
#pragma once

// The operators' building blocks that other computations reuse.

#include "rtl/variant.h"

namespace quor {

// With ForceString set, a two-operand operator first turns a non-text operand beside a
// text into text: the right one when the left is text, else the left one when the right
// is text. A null operand is never converted.
void CoerceToString(Variant& left, Variant& right);

// The two-operand computations of the operators, by code, after CoerceToString.
Variant OperatorPlus(const Variant& left, const Variant& right);
Variant OperatorMinus(const Variant& left, const Variant& right);
Variant OperatorMultiply(const Variant& left, const Variant& right);
Variant OperatorDivide(const Variant& left, const Variant& right);
// Comparison of two operands under the pair rules: negative, zero or positive.
int CompareOperands(const Variant& left, const Variant& right);

}  // namespace quor
