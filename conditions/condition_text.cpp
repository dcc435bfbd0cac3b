// SPDX-License-Identifier: MIT
#include "conditions/condition_text.h"

#include "catalogue/catalogue.h"
#include "engine/lexer.h"
#include "engine/quor.h"
#include "rtl/strutil.h"

namespace quor {

namespace {

// Whether the tokenizer resolves `name` before it looks at the dataset's fields.
bool NameIsTakenBeforeFields(const std::string& name, const TQuor* quor) {
  TDefFun row;
  GetFunctionByName(name, row);
  if (row.Code != esNone) return true;
  for (const char* word : {"True", "False", "Null"})
    if (SameTextAscii(name, word)) return true;
  return quor && quor->VariableIndex(name) >= 0;
}

}  // namespace

std::string FieldReference(const std::string& name, const TQuor* quor) {
  if (!IsIdentifierName(name)) {
    // Brackets reach a field whatever its characters; only a variable comes before it.
    const std::string bracketed = NameInExpression(name);
    return quor && quor->VariableIndex(name) >= 0 ? "T." + bracketed : bracketed;
  }
  if (NameIsTakenBeforeFields(name, quor)) return "T." + name;
  return name;
}

}  // namespace quor
