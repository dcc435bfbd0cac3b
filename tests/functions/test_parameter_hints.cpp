// SPDX-License-Identifier: MIT
// The parameter names of a function name its arguments in the order its computation reads
// them: a call written by filling in the names, one value per name, computes what the
// name promises.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "catalogue/function_registry.h"
#include "engine/quor.h"
#include "rtl/datetime.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

// The value a user types for each parameter name. Day, month and year differ from one
// another so that any two swapped arguments give another result or an error.
const std::map<std::string, std::string> kValueOfName = {
    {"Day", "15"},
    {"Month", "3"},
    {"Year", "2024"},
    {"Format string", "'yyyy-mm-dd hh:nn #0.0'"},
    {"Date & Time", "{15.3.2024 18:30}"},
    {"Real number", "1234.5"},
    {"Money", "1234.5"},
    {"Text", "'Planet'"},
    {"Inserted text", "'oid'"},
    {"To position", "7"},
};

// The call of `name` with the value of each of its parameter names, in their order.
std::string CallFromParameterNames(const std::string& name) {
  const FunctionDef* def = Functions().Find(name);
  if (!def) return "no such function";
  std::string call = def->name + "(";
  size_t count = 0;
  size_t start = 0;
  for (;;) {
    const size_t end = def->paramNames.find('|', start);
    const std::string parameter = def->paramNames.substr(start, end - start);
    const auto value = kValueOfName.find(parameter);
    if (value == kValueOfName.end()) return "unknown parameter name " + parameter;
    call += (count++ ? "," : "") + value->second;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  EXPECT_EQ(count, def->args.size()) << name;
  return call + ")";
}

TEST(ParameterNames, FollowTheOrderOfTheArguments) {
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  struct Case {
    const char* function;
    const char* call;
    const char* shown;   // the expression computed, with the call for %s
    const char* result;  // what it gives, as text
  } cases[] = {
      {"EncodeDate", "EncodeDate(15,3,2024)", "FormatDateTime('yyyy-mm-dd', %s)",
       "2024-03-15"},
      {"FormatDateTime", "FormatDateTime('yyyy-mm-dd hh:nn #0.0',{15.3.2024 18:30})", "%s",
       "2024-03-15 18:30 #0.0"},
      {"DateTimeToString", "DateTimeToString('yyyy-mm-dd hh:nn #0.0',{15.3.2024 18:30})",
       "%s", "2024-03-15 18:30 #0.0"},
      {"FormatFloat", "FormatFloat('yyyy-mm-dd hh:nn #0.0',1234.5)", "%s",
       "yyyy-mm-dd hh:nn 1234.5"},
      {"FormatCurr", "FormatCurr('yyyy-mm-dd hh:nn #0.0',1234.5)", "%s",
       "yyyy-mm-dd hh:nn 1234.5"},
      {"Insert", "Insert('Planet','oid',7)", "%s", "Planetoid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    const std::string call = CallFromParameterNames(c.function);
    EXPECT_EQ(call, c.call);
    std::string expression = c.shown;
    expression.replace(expression.find("%s"), 2, call);
    TQuor quor;
    quor.SetNullOnCalcError(false);  // a swapped argument fails instead of giving null
    quor.SetExpression(expression);
    EXPECT_EQ(quor.AsString(), c.result);
  }
}

}  // namespace
}  // namespace quor
