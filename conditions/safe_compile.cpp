// SPDX-License-Identifier: MIT
#include "conditions/safe_compile.h"

#include "engine/quor.h"

namespace quor {

void SetExpressionKeepingLastGood(TQuor& quor, const std::string& text) {
  const std::string previous = quor.Expression();
  try {
    quor.SetExpression(text);
  } catch (...) {
    try {
      quor.SetExpression(previous);
    } catch (...) {
      // The old text no longer compiles either (its dataset changed); the new error is
      // the one the user asked about.
    }
    throw;
  }
}

void CheckCompiles(const TQuor& like, const std::string& text, bool allowFileFunctions) {
  TQuor probe;
  probe.SetDataSet(like.DataSet());
  probe.SetEnableDataSet(like.EnableDataSet());
  probe.SetUseDecimalSeparator(like.UseDecimalSeparator());
  probe.SetAllowFileFunctions(like.AllowFileFunctions() && allowFileFunctions);
  for (int i = 0; i < like.VariableCount(); ++i)
    probe.AddVariable(like.VariableName(i), like.GetVariable(i));
  probe.SetExpression(text);
}

}  // namespace quor
