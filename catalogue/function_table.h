// SPDX-License-Identifier: MIT
#pragma once

// The constant data behind the catalogue lookups. Only catalogue code reads it; everyone
// else goes through the lookups in catalogue.h, which hand out copies.

#include <array>

#include "catalogue/symbols.h"

// Marks a text that the widgets show translated (the engine keeps the English source):
// Qt's lupdate collects it as QT_TRANSLATE_NOOP when run with
// -tr-function-alias QT_TRANSLATE_NOOP+=QUOR_TRANSLATE_NOOP.
#define QUOR_TRANSLATE_NOOP(context, text) text

namespace quor {

inline constexpr int kFunctionRowCount = 190;

struct TFunctionRow {
  const char* Name;
  const char* Args;
  TFnType Group;
  TQuorSymbol Code;
  const char* Description;
  const char* ParamNames;
};

// Index 0 holds row 1: the row number is the position plus one.
extern const std::array<TFunctionRow, kFunctionRowCount> kFunctionTable;
// Display names indexed by TFnType.
extern const std::array<const char*, kFnTypeCount> kFunctionGroupNames;

class FunctionRegistry;
// Registers the built-in rows into a new registry, in the order of kFunctionTable: each
// row's texts joined with its computation, kernels and facts. The function modules define
// it (functions/builtin_functions.cpp), beneath the catalogue: the registry calls it once,
// on its first use, and knows the computations by the rows it is handed only.
void RegisterBuiltinFunctions(FunctionRegistry& registry);

}  // namespace quor
