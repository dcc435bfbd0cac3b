// SPDX-License-Identifier: MIT
#pragma once

// Runs one function computation the way the run loop does: arguments in slots 1..N, the
// result register null on entry, the code's computation from the dispatch table.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dataset_bindings.h"
#include "engine/executor.h"
#include "engine/quor.h"
#include "rtl/variant.h"

namespace quor::testing {

inline Variant T(std::string_view text) { return Variant::FromText(text); }
inline Variant I(int32_t value) { return Variant::FromInteger(value); }
inline Variant R(double value) { return Variant::FromReal(value); }
inline Variant L(bool value) { return Variant::FromLogical(value); }

inline Variant CallFunction(TQuorSymbol code, const std::vector<Variant>& args,
                            TQuor* quor = nullptr) {
  ExecContext c;
  // What a run of the component passes on: its ForceString and its dataset's record.
  DataSetBindings record(quor ? quor->DataSet() : nullptr);
  c.forceString = quor && quor->ForceString();
  c.source = &record;
  for (const Variant& a : args) c.slot[++c.argc] = a;
  c.result = Variant::Null();
  ExecFn fn = DispatchFor(code);
  if (!fn) ADD_FAILURE() << "no computation registered for code " << int(code);
  else fn(c);
  return c.result;
}

// "text 'abc'", "integer 5": kind and value, bytes outside printable ASCII as \xNN.
inline std::string Describe(const Variant& v) {
  std::string out = VarTypeName(v.Type());
  if (v.IsText()) {
    out += " '";
    for (unsigned char ch : v.RawText()) {
      if (ch >= 32 && ch < 127) {
        out.push_back(char(ch));
      } else {
        static const char hex[] = "0123456789ABCDEF";
        out += "\\x";
        out.push_back(hex[ch >> 4]);
        out.push_back(hex[ch & 15]);
      }
    }
    out += "'";
  } else if (!v.IsNull() && !v.IsEmpty()) {
    out += " " + v.AsText();
  }
  return out;
}

// One row of a table of cases: a code, its arguments and the expected result.
struct FunctionCase {
  const char* label;
  TQuorSymbol code;
  std::vector<Variant> args;
  Variant expected;
};

inline void CheckCases(const std::vector<FunctionCase>& cases) {
  for (const FunctionCase& fc : cases) {
    Variant got = CallFunction(fc.code, fc.args);
    EXPECT_TRUE(got.SameAs(fc.expected))
        << fc.label << ": got " << Describe(got) << ", expected " << Describe(fc.expected);
  }
}

}  // namespace quor::testing
