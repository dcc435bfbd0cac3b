// SPDX-License-Identifier: MIT
// Text functions over text beyond code page 1250 (Russian, Greek, Chinese, emoji), and the
// promise that text code page 1250 can hold behaves the same in either form: UTF-8, or
// the code page 1250 bytes older callers pass.

#include <gtest/gtest.h>

#include <string>

#include "rtl/codepage.h"
#include "test_text_call.h"

namespace quor {
namespace {

using namespace quor::testing;

// Checks that the text functions count, cut and compare whole characters, whatever number of bytes
// each one takes: "😀a" is five bytes long but has length 2. Tables run through CheckCases cover
// scripts beyond code page 1250 and damaged bytes. The remaining tests walk the list from
// CodePageChars, which holds each character in both forms, and compare the two results or check
// them against the byte value. Cp1250ToUtf8 both builds that list and translates code page
// results, so those tests depend on it being right.
TEST(UnicodeText, CountingCuttingAndSearching) {
  CheckCases({
      {"Length Russian", esLength, {T("Петр")}, I(4)},
      {"Length Greek", esLength, {T("Ελλάδα")}, I(6)},
      {"Length Chinese", esLength, {T("北京")}, I(2)},
      {"Length emoji", esLength, {T("😀a")}, I(2)},
      {"Copy Russian", esCopy, {T("Петр"), I(2), I(2)}, T("ет")},
      {"Copy past the end", esCopy, {T("北京市"), I(3), I(5)}, T("市")},
      {"Copy emoji", esCopy, {T("😀😁😂"), I(2), I(1)}, T("😁")},
      {"Left", esLeft, {T("Петр"), I(2)}, T("Пе")},
      {"Right", esRight, {T("Петр"), I(2)}, T("тр")},
      {"Delete", esDelete, {T("Петр"), I(2), I(2)}, T("Пр")},
      {"Insert", esInsert, {T("Пр"), T("ет"), I(2)}, T("Петр")},
      {"Pos Russian", esPos, {T("ет"), T("Петр")}, I(2)},
      {"Pos Chinese", esPos, {T("王"), T("李王")}, I(2)},
      {"Pos emoji", esPos, {T("😂"), T("😀😁😂")}, I(3)},
      {"Pos Greek", esAnsiPos, {T("λ"), T("Ελλάδα")}, I(2)},
      {"Pos of a character in no row", esPos, {T("王"), T("Иван")}, I(0)},
      // An ASCII search counts the characters before its match, in either form.
      {"Pos ASCII after Cyrillic", esPos, {T("ab"), T("Пёab")}, I(3)},
      {"Pos ASCII before Cyrillic", esPos, {T("ab"), T("xabПё")}, I(2)},
      {"Pos ASCII after code page 1250", esPos, {T("ab"), T("\xE8\x9A" "ab")}, I(3)},
      {"Pos ASCII absent", esPos, {T("ba"), T("Пёab")}, I(0)},
      {"Contain", esContain, {T("λά"), T("Ελλάδα")}, L(true)},
      {"Before", esBefore, {T("Петр"), T("т")}, T("Пе")},
      {"After", esAfter, {T("Петр"), T("е")}, T("тр")},
      {"Replace", esReplace, {T("ет"), T("Петр Петр"), T("ЁТ")}, T("ПЁТр ПЁТр")},
      {"DelChars", esDelChars, {T("Петр 王"), T("ет王")}, T("Пр ")},
      {"WordCount", esWordCount, {T("Иван,Петр 王")}, I(3)},
      {"GetWord", esGetWord, {T("Иван,Петр"), I(2)}, T("Петр")},
  });
}

// Widths count characters: "Ж" takes two bytes but one place, so width 5 leaves 4 to fill, 2 on
// each side, and "Петр" with its eight bytes already fills width 4. The plain case functions leave
// Cyrillic alone, while the Ansi ones map it. Ord gives the Unicode code point for a character
// outside the code page, here 0x416.
TEST(UnicodeText, CaseTrimAndWidth) {
  CheckCases({
      {"UpperCase maps ASCII only", esUpperCase, {T("abcж")}, T("ABCж")},
      {"LowerCase maps ASCII only", esLowerCase, {T("ABCЖ")}, T("abcЖ")},
      {"AnsiUpperCase Russian", esAnsiUpperCase, {T("петр")}, T("ПЕТР")},
      {"AnsiLowerCase Greek", esAnsiLowerCase, {T("ΕΛΛΆΔΑ")}, T("ελλάδα")},
      {"AnsiUpperCase no case", esAnsiUpperCase, {T("北京😀")}, T("北京😀")},
      {"AnsiUpperCase mixed", esAnsiUpperCase, {T("šж")}, T("ŠЖ")},
      {"Capitalize", esCapFirst, {T("иван петр")}, T("Иван Петр")},
      {"Trim", esTrim, {T("  Петр\t ")}, T("Петр")},
      {"TrimLeft", esTrimLeft, {T(" 北京 ")}, T("北京 ")},
      {"Center fill beyond the code page", esCenter, {T("ab"), I(5), T("Ж")}, T("ЖabЖЖ")},
      {"Center counts characters", esCenter, {T("Ж"), I(5), T("*")}, T("**Ж**")},
      {"Center wide enough", esCenter, {T("Петр"), I(4), T("*")}, T("Петр")},
      {"AnsiQuotedStr", esAnsiQuotedStr, {T("aЖb"), T("Ж")}, T("ЖaЖЖbЖ")},
      {"AnsiExtractQuotedStr", esAnsiExtractQuotedStr, {T("ЖaЖЖbЖ"), T("Ж")}, T("aЖb")},
      {"Ord beyond the code page", esOrd, {T("Ж")}, I(0x416)},
      {"Ord emoji", esOrd, {T("😀")}, I(0x1F600)},
  });
}

// Code page characters rank by their byte, the others by code point plus 256, which puts them
// after all 256 bytes: "z" against "Ж" is 122 - 256 - 1046 = -1180. Between two characters beyond
// the code page the 256 cancels out. By code point alone "Š" (352) would follow "á" (225), but
// their bytes 138 and 225 keep the older order. In PosWithError "я" and "е" differ in both of
// their bytes yet count as one error.
TEST(UnicodeText, ComparingAndMatching) {
  CheckCases({
      {"CompareStr Russian", esCompareStr, {T("Иван"), T("Петр")}, I(0x418 - 0x41F)},
      {"CompareStr counts characters", esCompareStr, {T("Петр"), T("Петра")}, I(-1)},
      {"CompareStr after the code page", esCompareStr, {T("z"), T("Ж")}, I('z' - 256 - 0x416)},
      {"CompareStr code page order", esCompareStr, {T("Š"), T("á")}, I(138 - 225)},
      {"CompareStr emoji", esCompareStr, {T("😀"), T("王")}, I(0x1F600 - 0x738B)},
      {"CompareText folds ASCII only", esCompareText, {T("и"), T("И")}, I(0x438 - 0x418)},
      {"AnsiCompareText Greek", esAnsiCompareText, {T("ελλάδα"), T("ΕΛΛΆΔΑ")}, I(0)},
      {"AnsiCompareStr Russian", esAnsiCompareStr, {T("Иван"), T("Петр")}, I(-1)},
      {"equal", esEqual, {T("Петр"), T("Петр")}, L(true)},
      {"not equal", esEqual, {T("Иван"), T("Петр")}, L(false)},
      {"less", esLess, {T("Иван"), T("Петр")}, L(true)},
      {"code page order kept", esLess, {T("Š"), T("á")}, L(true)},
      {"beyond the code page after it", esAbove, {T("Ж"), T("ž")}, L(true)},
      {"emoji last", esAbove, {T("😀"), T("王")}, L(true)},
      {"MatchStrings ? is one character", esMatchStrings, {T("Ж"), T("?")}, L(true)},
      {"MatchStrings Russian", esMatchStrings, {T("Петр"), T("П?тр")}, L(true)},
      {"MatchStrings too short", esMatchStrings, {T("Петр"), T("П??")}, L(false)},
      {"MatchStrings Chinese", esMatchStrings, {T("北京市"), T("北*")}, L(true)},
      {"MatchStrings emoji", esMatchStrings, {T("😀😁"), T("?😁")}, L(true)},
      {"SoundLike first letter whole", esSoundLike, {T("Жan"), T("Шan")}, L(false)},
      {"SoundLike", esSoundLike, {T("Жan"), T("Жon")}, L(true)},
      {"SoundLike Greek", esSoundLike, {T("Ελλάδα"), T("Ελλάδα")}, L(true)},
      {"PosWithError one changed character", esPosWithError, {T("Пятр"), T("Петр"), I(1)},
       L(true)},
      {"PosWithError exact", esPosWithError, {T("Пятр"), T("Петр"), I(0)}, L(false)},
  });
}

// Every character of code page 1250, once as UTF-8 and once as its code page byte.
struct CodePageChar {
  // An int from 0 to 255, because a signed char would make the upper half negative and spoil the
  // differences computed from it.
  int byte;
  std::string utf8;
  std::string cp1250;
};

// Lists the characters in ascending byte order, with gaps where a byte has no character, so an
// index in the result is not a byte value.
std::vector<CodePageChar> CodePageChars() {
  std::vector<CodePageChar> chars;
  // The counter is an int because an unsigned char would wrap to 0 before reaching 256 and the
  // loop would not end.
  for (int b = 0; b < 256; ++b) {
    // Built from a count, so byte 0 also gives a string of length 1.
    const std::string cp(1, static_cast<char>(b));
    const std::string utf8 = Cp1250ToUtf8(cp);
    // These three bytes are U+FFFD in UTF-8, the replacement character, which is not itself in the
    // code page, so no real character is skipped.
    if (utf8 == "\xEF\xBF\xBD") continue;  // a byte the code page leaves undefined
    chars.push_back({b, utf8, cp});
  }
  return chars;
}

// Copies the bytes, because the Variant passed in is often a temporary and a view into it could
// outlive it.
std::string Bytes(const Variant& v) { return std::string(v.RawText()); }

// Chr answers in UTF-8 but takes the code page number, and Ord turns it back: 138 gives "Š" in two
// bytes, and Ord of that is 138, not the code point 352.
TEST(UnicodeText, ChrAndOrdKeepTheCodePage) {
  for (const CodePageChar& c : CodePageChars()) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(Bytes(CallFunction(esChr, {I(c.byte)})), c.utf8);
    EXPECT_EQ(CallFunction(esOrd, {T(c.utf8)}).AsInteger(), c.byte);
    // The added "x" shows that the character before it counts as exactly one, even when it is a
    // zero byte or takes several bytes.
    EXPECT_EQ(CallFunction(esLength, {T(c.utf8 + "x")}).AsInteger(), 2);
  }
  EXPECT_EQ(Bytes(CallFunction(esChr, {I(138)})), "Š");
  EXPECT_EQ(CallFunction(esOrd, {T("Š")}).AsInteger(), 138);
}

// A function of a text that holds the character gives the same characters from either form.
TEST(UnicodeText, EveryFunctionAgreesForEveryCodePageCharacter) {
  // One function to try, with a way to build its arguments from the text and the single character.
  // The member is a plain function pointer, so a row's lambda must not capture anything.
  struct Shape {
    const char* label;
    TQuorSymbol code;
    std::vector<Variant> (*args)(const std::string& text, const std::string& ch);
  };
  const Shape shapes[] = {
      {"Length", esLength, [](auto& t, auto&) { return std::vector{T(t)}; }},
      {"AnsiUpperCase", esAnsiUpperCase, [](auto& t, auto&) { return std::vector{T(t)}; }},
      {"AnsiLowerCase", esAnsiLowerCase, [](auto& t, auto&) { return std::vector{T(t)}; }},
      {"UpperCase", esUpperCase, [](auto& t, auto&) { return std::vector{T(t)}; }},
      {"LowerCase", esLowerCase, [](auto& t, auto&) { return std::vector{T(t)}; }},
      {"Trim", esTrim, [](auto& t, auto&) { return std::vector{T(t)}; }},
      {"CapitalizeFirstLetter", esCapFirst, [](auto& t, auto&) { return std::vector{T(t)}; }},
      {"Ord", esOrd, [](auto&, auto& ch) { return std::vector{T(ch)}; }},
      {"Copy", esCopy, [](auto& t, auto&) { return std::vector{T(t), I(2), I(2)}; }},
      {"Right", esRight, [](auto& t, auto&) { return std::vector{T(t), I(2)}; }},
      {"Delete", esDelete, [](auto& t, auto&) { return std::vector{T(t), I(2), I(1)}; }},
      {"Pos", esPos, [](auto& t, auto& ch) { return std::vector{T(ch), T(t)}; }},
      {"After", esAfter, [](auto& t, auto& ch) { return std::vector{T(t), T(ch)}; }},
      {"Center", esCenter, [](auto& t, auto& ch) { return std::vector{T(t), I(7), T(ch)}; }},
      {"DelChars", esDelChars, [](auto& t, auto& ch) { return std::vector{T(t), T(ch)}; }},
      {"QuotedStr", esAnsiQuotedStr, [](auto& t, auto& ch) { return std::vector{T(t), T(ch)}; }},
      {"MatchStrings", esMatchStrings, [](auto& t, auto&) { return std::vector{T(t), T("a?Z*")}; }},
      {"SoundLike", esSoundLike, [](auto& t, auto& ch) { return std::vector{T(ch + "b"), T(t)}; }},
      {"WordCount", esWordCount, [](auto& t, auto&) { return std::vector{T(t)}; }},
  };
  for (const CodePageChar& c : CodePageChars()) {
    SCOPED_TRACE(c.byte);
    // The character stands once inside a word and once alone at the end, after a blank. Capitalize
    // thus meets it in both roles, and Trim meets it at the edge, where control characters are
    // removed.
    const std::string utf8Text = "a" + c.utf8 + "Z " + c.utf8;
    const std::string cpText = "a" + c.cp1250 + "Z " + c.cp1250;
    for (const Shape& s : shapes) {
      const Variant fromUtf8 = CallFunction(s.code, s.args(utf8Text, c.utf8));
      const Variant fromCp = CallFunction(s.code, s.args(cpText, c.cp1250));
      // The kinds must agree first, since the kind of one result decides below how both are read.
      ASSERT_EQ(fromUtf8.Type(), fromCp.Type()) << s.label;
      // Text results may differ in bytes and still be the same characters, so the code page result
      // is translated before comparing. Other kinds, such as lengths and positions, must be equal
      // as they are.
      if (fromUtf8.IsText())
        EXPECT_EQ(Bytes(fromUtf8), Cp1250ToUtf8(fromCp.RawText())) << s.label;
      else
        EXPECT_TRUE(fromUtf8.SameAs(fromCp)) << s.label;
    }
  }
}

// The ordinal comparisons give the difference of the code page bytes, as they always have,
// and the locale's collation orders the UTF-8 form as it orders the code page form.
TEST(UnicodeText, ComparisonsKeepTheCodePageOrder) {
  const std::vector<CodePageChar> chars = CodePageChars();
  // Mirrors the folding expected of CompareText: just a to z move to capitals, 97 to 65, and
  // accented bytes stay as they are.
  auto fold = [](int b) { return b >= 'a' && b <= 'z' ? b - 32 : b; };
  for (const CodePageChar& a : chars) {
    for (const CodePageChar& b : chars) {
      // The shared "k" makes the comparison pass an equal character before it meets the
      // difference.
      const std::string x = "k" + a.utf8, y = "k" + b.utf8;
      ASSERT_EQ(CallFunction(esCompareStr, {T(x), T(y)}).AsInteger(), a.byte - b.byte)
          << a.byte << " " << b.byte;
      ASSERT_EQ(CallFunction(esCompareText, {T(x), T(y)}).AsInteger(),
                fold(a.byte) - fold(b.byte))
          << a.byte << " " << b.byte;
      // Equal characters must give false here, as the order is strict.
      ASSERT_EQ(CallFunction(esLess, {T(x), T(y)}).RawLogical(), a.byte < b.byte)
          << a.byte << " " << b.byte;
      // No fixed order is expected: the result for the code page form serves as the reference, so
      // the check holds whichever locale is in effect.
      ASSERT_EQ(CallFunction(esAnsiCompareText, {T(x), T(y)}).AsInteger(),
                CallFunction(esAnsiCompareText, {T("k" + a.cp1250), T("k" + b.cp1250)}).AsInteger())
          << a.byte << " " << b.byte;
    }
  }
}

// Bytes that form no UTF-8 character (damaged data) are kept, one character each.
TEST(UnicodeText, MalformedBytesAreKept) {
  // Six bytes: a, D0, b, F0, 9F, 98. The literal is split after \xD0 because "b" is a hex digit
  // and would join the escape.
  const std::string damaged = "a\xD0" "b\xF0\x9F\x98";  // a cut two-byte and four-byte form
  // Each stray byte counts as one character, so Length is 6 and "b" is at position 3. The lead
  // byte D0 must not swallow the "b" after it: Copy from 2 with count 2 returns both.
  CheckCases({
      {"Length", esLength, {T(damaged)}, I(6)},
      {"Copy", esCopy, {T(damaged), I(2), I(2)}, T("\xD0" "b")},
      {"Pos", esPos, {T("b"), T(damaged)}, I(3)},
      {"UpperCase", esUpperCase, {T(damaged)}, T("A\xD0" "B\xF0\x9F\x98")},
      {"equal to itself", esEqual, {T(damaged), T(damaged)}, L(true)},
  });
}

}  // namespace
}  // namespace quor
