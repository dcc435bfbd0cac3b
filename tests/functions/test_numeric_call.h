// SPDX-License-Identifier: MIT
#pragma once

// Tables of cases for the numeric, goniometric, financial, file and system functions:
// real results within a relative tolerance, and failures by class and message.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "test_text_call.h"

namespace quor::testing {

// A real result: the kind is real and the value is within `tolerance` of `expected`
// (relative for large values, absolute near zero).
struct RealCase {
  const char* label;
  TQuorSymbol code;
  std::vector<Variant> args;
  double expected;
  double tolerance = 1e-15;
};

inline void CheckRealCases(const std::vector<RealCase>& cases) {
  for (const RealCase& rc : cases) {
    Variant got = CallFunction(rc.code, rc.args);
    if (got.Type() != VarType::Real) {
      ADD_FAILURE() << rc.label << ": got " << Describe(got) << ", expected a real";
      continue;
    }
    double scale = std::max(1.0, std::fabs(rc.expected));
    EXPECT_NEAR(got.RawReal(), rc.expected, rc.tolerance * scale) << rc.label;
  }
}

// A failure: the exception's class name and its message.
struct ErrorCase {
  const char* label;
  TQuorSymbol code;
  std::vector<Variant> args;
  const char* className;
  std::string message;
};

inline void CheckErrorCases(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& ec : cases) {
    try {
      Variant got = CallFunction(ec.code, ec.args);
      ADD_FAILURE() << ec.label << ": no error, got " << Describe(got);
    } catch (const Exception& e) {
      EXPECT_STREQ(e.ClassName(), ec.className) << ec.label;
      EXPECT_EQ(e.Message(), ec.message) << ec.label;
    }
  }
}

}  // namespace quor::testing
