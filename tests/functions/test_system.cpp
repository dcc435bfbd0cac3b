// SPDX-License-Identifier: MIT
// SysErrorMessage and GetLocaleStr.

#include <gtest/gtest.h>

#include "test_numeric_call.h"

namespace quor::testing {
namespace {

// Runs the system message and locale lookups by symbol and checks the Variants they return. Tables
// pin exact texts for known arguments, while a loop of direct calls checks just the form of the
// text for codes whose wording is left open. The tests share no state, so their order does not
// matter.
TEST(SystemFunctions, SysErrorMessageGivesTheSystemText) {
  CheckCases({
      {"ENOENT", esSysErrorMessage, {I(2)}, T("No such file or directory")},
      {"EACCES", esSysErrorMessage, {I(13)}, T("Permission denied")},
  });
  // Zero, negative codes and both ends of the int32 range must still give a text of at most 255
  // bytes.
  for (int code : {-5, 0, 100000, INT32_MAX, INT32_MIN}) {
    Variant text = CallFunction(esSysErrorMessage, {I(code)});
    // ASSERT ends the test here, since RawText below relies on the value being text.
    ASSERT_TRUE(text.IsText()) << code;
    std::string_view s = text.RawText();
    EXPECT_LE(s.size(), 255u) << code;
    // No trailing blanks, control characters or full stops.
    if (!s.empty()) {
      // Without the cast, a last byte such as 0xE8 would be -24 where char is signed and fail the
      // comparison.
      EXPECT_GT(static_cast<unsigned char>(s.back()), ' ') << code;
      EXPECT_NE(s.back(), '.') << code;
    }
  }
}

TEST(SystemFunctions, GetLocaleStrAnswersForWindowsLocaleIds) {
  const int32_t enUS = 0x0409, skSK = 0x041B, deDE = 0x0407;
  // The same item follows the locale: 0x0E gives "." for enUS and "," for skSK. Setting the top
  // bit, 0x8000000E, changes nothing here, and an unknown item or locale gives the text "0".
  CheckCases({
      {"decimal separator", esGetLocaleStr, {I(enUS), I(0x0E)}, T(".")},
      {"thousand separator", esGetLocaleStr, {I(enUS), I(0x0F)}, T(",")},
      {"no user override flag", esGetLocaleStr, {I(enUS), I(int32_t(0x8000000E))}, T(".")},
      {"currency", esGetLocaleStr, {I(enUS), I(0x14)}, T("$")},
      {"international currency", esGetLocaleStr, {I(enUS), I(0x15)}, T("USD")},
      {"first day name is Monday", esGetLocaleStr, {I(enUS), I(0x2A)}, T("Monday")},
      {"seventh day name is Sunday", esGetLocaleStr, {I(enUS), I(0x30)}, T("Sunday")},
      {"abbreviated day", esGetLocaleStr, {I(enUS), I(0x31)}, T("Mon")},
      {"month name", esGetLocaleStr, {I(enUS), I(0x38)}, T("January")},
      {"abbreviated December", esGetLocaleStr, {I(enUS), I(0x4F)}, T("Dec")},
      {"language in English", esGetLocaleStr, {I(enUS), I(0x1001)}, T("English")},
      {"country in English", esGetLocaleStr, {I(enUS), I(0x1002)}, T("United States")},
      {"localized language", esGetLocaleStr, {I(enUS), I(0x02)}, T("English (United States)")},
      {"ISO language", esGetLocaleStr, {I(enUS), I(0x59)}, T("en")},
      {"ISO country", esGetLocaleStr, {I(enUS), I(0x5A)}, T("US")},
      {"abbreviated country", esGetLocaleStr, {I(enUS), I(0x07)}, T("USA")},
      {"language identifier", esGetLocaleStr, {I(enUS), I(0x01)}, T("0409")},
      {"Slovak decimal separator", esGetLocaleStr, {I(skSK), I(0x0E)}, T(",")},
      {"Slovak language name", esGetLocaleStr, {I(skSK), I(0x04)}, T("sloven\xE8ina")},
      {"Slovak country in English", esGetLocaleStr, {I(skSK), I(0x1002)}, T("Slovakia")},
      {"German month name", esGetLocaleStr, {I(deDE), I(0x38)}, T("Januar")},
      {"unknown item", esGetLocaleStr, {I(enUS), I(9999)}, T("0")},
      {"unknown locale", esGetLocaleStr, {I(0x7FFFFFFF), I(0x0E)}, T("0")},
  });
}

}  // namespace
}  // namespace quor::testing
