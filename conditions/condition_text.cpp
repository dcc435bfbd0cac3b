// SPDX-License-Identifier: MIT
#include "conditions/condition_text.h"

#include "catalogue/catalogue.h"
#include "engine/lexer.h"
#include "engine/quor.h"
#include "rtl/strutil.h"

namespace quor {

namespace {

std::string Quoted(const std::string& piece) {
  const char quote = piece.find('\'') == std::string::npos ? '\'' : '"';
  return quote + piece + quote;
}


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

std::string TextLiteral(const std::string& text) {
  if (text.find('\'') == std::string::npos || text.find('"') == std::string::npos)
    return Quoted(text);
  // Each piece is the longest run that lacks one of the two quote characters.
  std::string joined;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    bool apostrophe = false, doubleQuote = false;
    for (; end < text.size(); ++end) {
      apostrophe = apostrophe || text[end] == '\'';
      doubleQuote = doubleQuote || text[end] == '"';
      if (apostrophe && doubleQuote) break;
    }
    if (!joined.empty()) joined += "+";
    joined += Quoted(text.substr(start, end - start));
    start = end;
  }
  return "(" + joined + ")";
}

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
