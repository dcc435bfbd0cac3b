// SPDX-License-Identifier: MIT
// What counts as UTF-8: the input of the command line and of the history store is refused
// or read as code page 1250 when it is not.

#include <gtest/gtest.h>

#include <string_view>

#include "rtl/text_chars.h"

namespace quor {
namespace {

// Well formed is what Unicode's table 3-7 allows: no overlong form, no surrogate, nothing
// above U+10FFFF, no sequence cut short.
TEST(IsWellFormedUtf8, FollowsTheTableOfWellFormedSequences) {
  struct Case {
    const char* label;
    std::string_view bytes;
    bool wellFormed;
  } cases[] = {
      {"ASCII", "abc", true},
      {"empty", "", true},
      {"two bytes", "\xC3\xA9", true},
      {"three bytes", "\xE2\x82\xAC", true},
      {"the least three-byte form", "\xE0\xA0\x80", true},
      {"the last before the surrogates", "\xED\x9F\xBF", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"overlong slash in two bytes", "\xC0\xAF", false},
      {"overlong slash in three bytes", "\xE0\x80\xAF", false},
      {"overlong in three bytes, highest", "\xE0\x9F\xBF", false},
      {"overlong in four bytes", "\xF0\x80\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"F5 never starts a sequence", "\xF5\x80\x80\x80", false},
      {"a lone continuation byte", "a\x8B", false},
      {"cut short at the end", "\xE2\x82", false},
      {"cut short before ASCII", "\xE2\x82z", false},
      {"code page 1250 text", "\x8A\xE1l", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWellFormedUtf8(c.bytes), c.wellFormed) << c.label;
}

}  // namespace
}  // namespace quor
