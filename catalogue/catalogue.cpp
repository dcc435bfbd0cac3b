// SPDX-License-Identifier: MIT
#include "catalogue/catalogue.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "catalogue/function_registry.h"
#include "catalogue/function_table.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Answers catalogue queries from the rows of the one registry that Functions() returns. A lookup
// by row, name or code ends in a single row pointer, which CopyRow turns into a copy the caller
// keeps, or into the empty record when the pointer is null. The remaining functions build call
// templates and lists from the same registry rows and from the table of group names.
const FunctionDef* RowAt(int row) { return Functions().Row(row); }

void CopyRow(const FunctionDef* source, TDefFun& out) {
  if (!source) {
    // Clearing the whole record keeps a reused `out` from showing the previous lookup's row after
    // a failed one.
    out = TDefFun{};
    return;
  }
  out.Name = source->name;
  out.Args = source->args;
  out.Group = source->group;
  out.Code = source->code;
  out.Description = source->description;
  out.ParamNames = source->paramNames;
}

// Template words of the argument-kind letters. C, D and T are known although no row uses
// them; a letter missing here prints "?".
struct LetterWord {
  char Letter;
  const char* Word;
};
constexpr LetterWord kLetterWords[] = {
    {'R', "Real"},     {'S', "String"}, {'I', "Integer"}, {'L', "Boolean"},
    {'@', "DateTime"}, {'F', "FileName"}, {'?', "?"},     {'X', "?"},
    {'C', "Char"},     {'D', "Date"},   {'T', "Time"},
};

const char* TemplateWord(char letter) {
  for (const auto& lw : kLetterWords)
    if (lw.Letter == letter) return lw.Word;
  return "?";
}

std::string OperatorTemplate(const FunctionDef& f) {
  const std::string& name = f.name;
  // One argument letter makes a prefix operator. Any other count gets the infix form, with three
  // arguments and dots when the operator chains.
  if (f.args.size() == 1) return name + " Argument";
  if (f.chain)
    return "argument1 " + name + " argument2 " + name + " argument3 " + name + " ...";
  return "argument1 " + name + " argument2";
}

}  // namespace

int FunctionCount() { return Functions().Count(); }

void GetFunctionByIndex(int row, TDefFun& out) { CopyRow(RowAt(row), out); }

void GetFunctionByName(const std::string& name, TDefFun& out) {
  CopyRow(Functions().Find(name), out);
}

void GetFunctionByCode(TQuorSymbol code, TDefFun& out) {
  CopyRow(RowAt(FunctionRowOfCode(code)), out);
}

int FunctionRowOfCode(TQuorSymbol code) { return Functions().RowOfCode(code); }

std::string FunctionCallTemplate(int row) {
  const FunctionDef* f = RowAt(row);
  if (!f) return std::string();
  if (f->group == fnOperators) return OperatorTemplate(*f);
  std::string result = f->name;
  std::string_view args = f->args;
  if (args.empty()) return result;
  result += '(';
  // A function F with the letters "RS" gives "F(Real,String)"; one without letters has already
  // returned as plain "F".
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) result += ',';
    result += TemplateWord(args[i]);
  }
  result += ')';
  return result;
}

void FillFunctionNames(TFnTypes groups, TStrings& list) {
  // TStrings raises no change notifications, so there is nothing to suspend here; list
  // controls fill themselves from the finished list in one step.
  list.Clear();
  const bool all = (groups & FnSet(fnAll)) != 0;
  const FunctionRegistry& functions = Functions();
  // Rows count from 1, so Row() is never null within this range. The row number is stored beside
  // the name and leads from a list entry back to its row.
  for (int row = 1; row <= functions.Count(); ++row) {
    const FunctionDef& f = *functions.Row(row);
    if (all || (groups & FnSet(f.group)) != 0) list.Add(f.name, row);
  }
}

void FillGroupNames(TStrings& list) {
  list.Clear();
  for (int g = fnAll; g < kFnTypeCount; ++g) list.Add(kFunctionGroupNames[g], g);
}

const std::string& FunctionGroupName(TFnType group) {
  // Built once, on the first call, so the returned reference stays valid afterwards; so does the
  // static empty string used for a group out of range.
  static const std::array<std::string, kFnTypeCount> names = [] {
    std::array<std::string, kFnTypeCount> n;
    for (int g = 0; g < kFnTypeCount; ++g) n[g] = kFunctionGroupNames[g];
    return n;
  }();
  static const std::string empty;
  return group < kFnTypeCount ? names[group] : empty;
}

}  // namespace quor
