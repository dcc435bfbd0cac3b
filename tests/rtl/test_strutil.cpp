// SPDX-License-Identifier: MIT
// The string helpers the compiler leans on to compare names.

#include <gtest/gtest.h>

#include <string_view>

#include "rtl/strutil.h"

namespace quor {
namespace {

// Names match whatever the case of their ASCII letters, and only of those: other bytes that
// differ by the case bit (@ and `, [ and {) and bytes beyond ASCII stay apart.
TEST(SameTextAscii, FoldsTheCaseOfAsciiLettersOnly) {
  struct Case {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"", "", true},
      {"Sin", "Sin", true},
      {"SIN", "sin", true},
      {"ArcTan", "aRCtAN", true},
      {"x_1", "X_1", true},
      {"Sin", "Sinh", false},
      {"Sin", "Sim", false},
      {"@", "`", false},
      {"[", "{", false},
      {"^", "~", false},
      {"\xC3\xA9", "\xC3\x89", false},  // é and É: no folding beyond ASCII
      {"\xC3\xA9", "\xC3\xA9", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameTextAscii(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameTextAscii(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace quor
