#pragma once

// The catalogue of functions and operators: the rows of the function registry
// (catalogue/function_registry.h), the 190 built-in ones numbered 1 to 190, then those an
// application registers.

#include <cstdint>
#include <string>

#include "catalogue/symbols.h"
#include "rtl/string_list.h"

namespace quor {

// A set of groups: bit n stands for the TFnType of ordinal n.
using TFnTypes = uint16_t;
constexpr TFnTypes FnSet(TFnType t) { return TFnTypes(1u << t); }

struct TDefFun {
  std::string Name;
  std::string Args;  // one letter per argument, at most 10
  TFnType Group = fnNone;
  TQuorSymbol Code = esNone;
  std::string Description;
  std::string ParamNames;  // separated by '|'
};

int FunctionCount();  // 190 and the functions an application registers
// Each lookup fills `out` with a copy of the row, or with the empty record.
void GetFunctionByIndex(int row, TDefFun& out);
void GetFunctionByName(const std::string& name, TDefFun& out);  // ASCII case folding
void GetFunctionByCode(TQuorSymbol code, TDefFun& out);
// Row number (1..190) of a code, 0 when no row has it.
int FunctionRowOfCode(TQuorSymbol code);
std::string FunctionCallTemplate(int row);
void FillFunctionNames(TFnTypes groups, TStrings& list);
void FillGroupNames(TStrings& list);
// Display names indexed by TFnType ("" for fnNone, "All functions", ...).
const std::string& FunctionGroupName(TFnType group);

}  // namespace quor
