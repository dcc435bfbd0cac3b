// SPDX-License-Identifier: MIT
// Number words and Roman numerals computed through the dispatch table.

#include <gtest/gtest.h>

#include <string>

#include "test_text_call.h"

namespace quor {
namespace {

using namespace quor::testing;

// Checks how integers are turned into English number words and Roman numerals, calling the
// functions by code with expected texts compared whole. Arguments below one give empty text in
// both functions, and reals are first rounded to an integer, with halves going to the even
// neighbour.
TEST(NumberWords, NumberToSpell) {
  // The number is split into groups of three digits, joined by " and ", and groups of zero are
  // left out. 2500017 splits into 2 millions, 500 thousands and 17. 2147483647 has 2147 millions,
  // which split again into 2 billions and 147 millions.
  CheckCases({
      {"zero", esNumberToSpell, {I(0)}, T("")},
      {"negative", esNumberToSpell, {I(-5)}, T("")},
      {"smallest", esNumberToSpell, {I(-2147483647 - 1)}, T("")},
      {"unit", esNumberToSpell, {I(7)}, T("seven")},
      {"teen", esNumberToSpell, {I(13)}, T("thirteen")},
      {"tens", esNumberToSpell, {I(40)}, T("fourty")},
      {"tens and unit", esNumberToSpell, {I(95)}, T("nintyfive")},
      {"hundred", esNumberToSpell, {I(100)}, T("onehundred")},
      {"hundred and one", esNumberToSpell, {I(101)}, T("onehundred and one")},
      {"hundreds", esNumberToSpell, {I(342)}, T("threehundred and fourtytwo")},
      {"thousand", esNumberToSpell, {I(1000)}, T("onethousand")},
      {"thousand and one", esNumberToSpell, {I(1001)}, T("onethousand and one")},
      {"thousands", esNumberToSpell, {I(12345)},
       T("twelvethousand and threehundred and fourtyfive")},
      {"million", esNumberToSpell, {I(1000000)}, T("onemillion")},
      {"millions", esNumberToSpell, {I(2500017)},
       T("twomillion and fivehundredthousand and seventeen")},
      {"largest below a billion", esNumberToSpell, {I(999999999)},
       T("ninehundred and nintyninemillion and ninehundred and nintyninethousand and "
         "ninehundred and nintynine")},
      // A millions count of a thousand or more carries on with a billion group.
      {"billion", esNumberToSpell, {I(1000000000)}, T("onebillion")},
      {"billion and thousand", esNumberToSpell, {I(1000001000)},
       T("onebillion and onethousand")},
      {"largest", esNumberToSpell, {I(2147483647)},
       T("twobillion and onehundred and fourtysevenmillion and fourhundred and "
         "eightythreethousand and sixhundred and fourtyseven")},
      {"real rounds to even", esNumberToSpell, {R(2.5)}, T("two")},
      {"text converted", esNumberToSpell, {T("12")}, T("twelve")},
  });
}

TEST(NumberWords, DecToRoman) {
  // 1994 is read as M, CM, XC and IV. No sign stands above M, so 4000 repeats it four times.
  CheckCases({
      {"1994", esDecToRoman, {I(1994)}, T("MCMXCIV")},
      {"3999", esDecToRoman, {I(3999)}, T("MMMCMXCIX")},
      {"4000", esDecToRoman, {I(4000)}, T("MMMM")},
      {"49", esDecToRoman, {I(49)}, T("XLIX")},
      {"zero", esDecToRoman, {I(0)}, T("")},
      {"negative", esDecToRoman, {I(-7)}, T("")},
      {"real rounds", esDecToRoman, {R(3.5)}, T("IV")},
  });
}

// Thousands become that many M: the largest argument gives a long but bounded text.
TEST(NumberWords, DecToRomanOfTheLargestInteger) {
  Variant v = CallFunction(esDecToRoman, {I(2147483647)});
  ASSERT_TRUE(v.IsText());
  std::string_view text = v.RawText();
  // 2147483647 is 2147483 thousands and 647, and DCXLVII has 7 letters. The length is asserted
  // because substr below throws if the text is shorter than its start position.
  ASSERT_EQ(text.size(), 2147483u + 7u);
  EXPECT_EQ(text.find_first_not_of('M'), 2147483u);
  EXPECT_EQ(text.substr(2147483), "DCXLVII");
}

}  // namespace
}  // namespace quor
