// SPDX-License-Identifier: MIT
#pragma once

// The catalogue of functions and operators: the rows of the function registry
// (catalogue/function_registry.h), the 190 built-in ones numbered 1 to 190, then those an
// application registers.

#include <cstdint>
#include <string>

#include "catalogue/symbols.h"
#include "rtl/string_list.h"

// Private to Quor; exported from the engine library for the widgets library.
#include "quor/export.h"

namespace quor {

// A set of groups: bit n stands for the TFnType of ordinal n.
using TFnTypes = uint16_t;
constexpr TFnTypes FnSet(TFnType t) { return TFnTypes(1u << t); }

struct QUOR_EXPORT TDefFun {
  std::string Name;
  std::string Args;  // one letter per argument, at most 10
  TFnType Group = fnNone;
  TQuorSymbol Code = esNone;
  std::string Description;
  std::string ParamNames;  // separated by '|'
};

QUOR_EXPORT int FunctionCount();  // 190 and the functions an application registers
// Each lookup fills `out` with a copy of the row, or with the empty record.
QUOR_EXPORT void GetFunctionByIndex(int row, TDefFun& out);
QUOR_EXPORT void GetFunctionByName(const std::string& name, TDefFun& out);  // ASCII case folding
QUOR_EXPORT void GetFunctionByCode(TQuorSymbol code, TDefFun& out);
// Row number (1..190) of a code, 0 when no row has it.
QUOR_EXPORT int FunctionRowOfCode(TQuorSymbol code);
QUOR_EXPORT std::string FunctionCallTemplate(int row);
QUOR_EXPORT void FillFunctionNames(TFnTypes groups, TStrings& list);
QUOR_EXPORT void FillGroupNames(TStrings& list);
// Display names indexed by TFnType ("" for fnNone, "All functions", ...).
QUOR_EXPORT const std::string& FunctionGroupName(TFnType group);

}  // namespace quor
