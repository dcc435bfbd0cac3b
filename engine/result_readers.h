// SPDX-License-Identifier: MIT
#pragma once
// How TQuor's typed readers read the result of a calculation; TQuorField reads a value it
// kept for its record in the same way.

#include <cstdint>
#include <string>

#include "rtl/variant.h"

namespace quor {

// The empty value (a tolerated error) and null are false.
inline bool LogicalOfResult(const Variant& v) {
  return v.IsNull() || v.IsEmpty() ? false : v.AsLogical();
}
inline double RealOfResult(const Variant& v) { return v.IsNull() ? 0.0 : v.AsReal(); }
inline int32_t IntegerOfResult(const Variant& v) { return v.IsNull() ? 0 : v.AsInteger(); }
inline std::string TextOfResult(const Variant& v) {
  return v.IsNull() ? std::string() : v.AsText();
}

}  // namespace quor
