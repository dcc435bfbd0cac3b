// SPDX-License-Identifier: MIT
// Every numeric, goniometric, financial, file and system function under extreme argument
// values: each call either gives a value or raises one of the library's errors, and ends
// quickly.

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/catalogue.h"
#include "test_numeric_call.h"

namespace quor::testing {
namespace {

bool Covered(TQuorSymbol code) {
  return (code >= esChangeFileExt && code <= esCircleP) ||
         (code >= esSysErrorMessage && code <= esSYDDepreciation);
}

TEST(NumericExtremes, EveryArgumentValueEndsInAValueOrAnError) {
  const std::vector<Variant> values = {
      I(0), I(1), I(-1), I(INT32_MAX), I(INT32_MIN), R(0.5), R(-0.5), R(1e308), R(-1e308),
      R(5e-324), R(-1), T("abc"), T(""), T("\\\\"), Variant::Null(), L(true)};
  int calls = 0;
  for (int code = 0; code < kSymbolCount; ++code) {
    auto symbol = static_cast<TQuorSymbol>(code);
    if (!Covered(symbol) || !DispatchFor(symbol)) continue;
    TDefFun row;
    GetFunctionByCode(symbol, row);
    const size_t argc = row.Args.size();
    auto call = [&](const std::vector<Variant>& args) {
      ++calls;
      try {
        Variant v = CallFunction(symbol, args);
        EXPECT_FALSE(v.IsNull()) << row.Name << " pushed no result";
      } catch (const Exception&) {
      }
    };
    for (const Variant& v : values) {
      call(std::vector<Variant>(argc, v));
      for (size_t position = 0; position < argc; ++position) {
        std::vector<Variant> args(argc, I(2));
        args[position] = v;
        call(args);
      }
    }
  }
  EXPECT_GT(calls, 1000);
}

}  // namespace
}  // namespace quor::testing
