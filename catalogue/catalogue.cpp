#include "catalogue/catalogue.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "catalogue/function_table.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

const TFunctionRow* RowAt(int row) {
  if (row < 1 || row > kFunctionRowCount) return nullptr;
  return &kFunctionTable[row - 1];
}

void CopyRow(const TFunctionRow* source, TDefFun& out) {
  if (!source) {
    out = TDefFun{};
    return;
  }
  out.Name = source->Name;
  out.Args = source->Args;
  out.Group = source->Group;
  out.Code = source->Code;
  out.Description = source->Description;
  out.ParamNames = source->ParamNames;
}

// Row number by code; 0 for the codes no row carries (token kinds, unary minus and the
// two unnamed functions).
const std::array<int, kSymbolCount>& RowsByCode() {
  static const std::array<int, kSymbolCount> rows = [] {
    std::array<int, kSymbolCount> r{};
    for (int i = 0; i < kFunctionRowCount; ++i) r[kFunctionTable[i].Code] = i + 1;
    return r;
  }();
  return rows;
}

// Row number by ASCII-folded name. The tokenizer asks for every identifier it reads, so
// the lookup is a hash probe rather than a walk over the table. Names are unique under
// folding; emplace keeps the first row should that ever change.
const std::unordered_map<std::string, int>& RowsByFoldedName() {
  static const std::unordered_map<std::string, int> rows = [] {
    std::unordered_map<std::string, int> r;
    r.reserve(kFunctionRowCount);
    for (int i = 0; i < kFunctionRowCount; ++i)
      r.emplace(AsciiLowerCase(kFunctionTable[i].Name), i + 1);
    return r;
  }();
  return rows;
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

// The operators written between any number of operands in the template.
bool IsChainOperator(TQuorSymbol code) {
  switch (code) {
    case esPLUS: case esMINUS: case esMULTIPLY: case esDIVISION: case esAND: case esOR:
      return true;
    default:
      return false;
  }
}

std::string OperatorTemplate(const TFunctionRow& f) {
  const std::string name = f.Name;
  if (std::string_view(f.Args).size() == 1) return name + " Argument";
  if (IsChainOperator(f.Code))
    return "argument1 " + name + " argument2 " + name + " argument3 " + name + " ...";
  return "argument1 " + name + " argument2";
}

}  // namespace

int FunctionCount() { return kFunctionRowCount; }

void GetFunctionByIndex(int row, TDefFun& out) { CopyRow(RowAt(row), out); }

void GetFunctionByName(const std::string& name, TDefFun& out) {
  const auto& rows = RowsByFoldedName();
  auto it = rows.find(AsciiLowerCase(name));
  CopyRow(it == rows.end() ? nullptr : RowAt(it->second), out);
}

void GetFunctionByCode(TQuorSymbol code, TDefFun& out) {
  CopyRow(RowAt(FunctionRowOfCode(code)), out);
}

int FunctionRowOfCode(TQuorSymbol code) {
  if (code >= kSymbolCount) return 0;
  return RowsByCode()[code];
}

std::string FunctionCallTemplate(int row) {
  const TFunctionRow* f = RowAt(row);
  if (!f) return std::string();
  if (f->Group == fnOperators) return OperatorTemplate(*f);
  std::string result = f->Name;
  std::string_view args = f->Args;
  if (args.empty()) return result;
  result += '(';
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
  for (int i = 0; i < kFunctionRowCount; ++i) {
    const TFunctionRow& f = kFunctionTable[i];
    if (all || (groups & FnSet(f.Group)) != 0) list.Add(f.Name, i + 1);
  }
}

void FillGroupNames(TStrings& list) {
  list.Clear();
  for (int g = fnAll; g < kFnTypeCount; ++g) list.Add(kFunctionGroupNames[g], g);
}

const std::string& FunctionGroupName(TFnType group) {
  static const std::array<std::string, kFnTypeCount> names = [] {
    std::array<std::string, kFnTypeCount> n;
    for (int g = 0; g < kFnTypeCount; ++g) n[g] = kFunctionGroupNames[g];
    return n;
  }();
  static const std::string empty;
  return group < kFnTypeCount ? names[group] : empty;
}

}  // namespace quor
