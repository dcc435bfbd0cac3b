// SPDX-License-Identifier: MIT
// Text functions computed through the dispatch table.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "functions/text_util.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "test_text_call.h"

namespace quor {
namespace {

using namespace quor::testing;

// Checks the text functions mostly through tables of rows: CheckCases runs each row through
// CallFunction, which takes the computation from the dispatch table, and compares the result with
// SameAs. A row that differs is reported under its label and the remaining rows still run. Texts
// are treated as bytes, so accented letters appear as hex escapes and positions count bytes from
// 1, with 0 for not found. Tests that expect an exception call CallFunction themselves, and the
// search test calls FindBytes directly. kNul is built by length because a zero byte in a plain
// literal would end the text there.
const std::string kNul(1, '\0');

// The byte search finds what std::string_view::find finds, in short subjects and in long
// ones, from every start, over a small alphabet with zero and high bytes (many near
// matches).
TEST(TextFunctions, FindBytesAsFind) {
  // The fixed seed makes a failure repeatable: the standard defines the exact output of mt19937.
  // The plain remainders below keep that property, whereas the library's distributions may differ
  // between implementations.
  std::mt19937 random(20261216);
  // A braced list, not a string literal, so that sizeof counts exactly these five bytes, with no
  // terminator added to the choices.
  const char alphabet[] = {'a', 'b', '\0', '\xC3', 'r'};
  // Draws from the shared generator by reference, so the order of the calls below is part of the
  // repeatable sequence.
  auto text = [&](size_t length) {
    std::string t;
    for (size_t i = 0; i < length; ++i) t += alphabet[random() % sizeof alphabet];
    return t;
  };
  // Mismatches are counted and asserted once at the end, so a broken search gives one failure
  // instead of thousands.
  int differing = 0;
  for (int round = 0; round < 4000; ++round) {
    // Lengths run from 0 to 149, which covers the empty subject and both sides of the 64-byte
    // boundary where the search changes its method.
    const std::string subject = text(random() % 150);
    // One to five bytes, never none: the empty search text is left out of this comparison.
    const std::string search = text(1 + random() % 5);
    // The last possible start is one past the end of the subject, where find answers npos. The
    // step of 1 to 7 is drawn anew each time, so the starts vary from round to round.
    for (size_t from = 0; from <= subject.size() + 1; from += 1 + random() % 7)
      differing += FindBytes(subject, search, from) != std::string_view(subject).find(search, from);
  }
  EXPECT_EQ(differing, 0);
}

TEST(TextFunctions, SearchingAndJoining) {
  // The searched text comes first and the subject second. An empty search text is never found,
  // unlike with std::string_view::find, which would match it at the start. Numbers are turned into
  // text first, so the length of -123 is 4, the sign included.
  CheckCases({
      {"Contain empty", esContain, {T(""), T("abc")}, L(false)},
      {"Contain", esContain, {T("bc"), T("abc")}, L(true)},
      {"Contain case", esContain, {T("B"), T("abc")}, L(false)},
      {"Pos empty", esPos, {T(""), T("abc")}, I(0)},
      {"Pos first", esPos, {T("c"), T("abcabc")}, I(3)},
      {"Pos absent", esPos, {T("x"), T("abc")}, I(0)},
      {"Pos longer", esPos, {T("abcd"), T("abc")}, I(0)},
      {"AnsiPos", esAnsiPos, {T("\xE8"), T("a\xC8\xE8")}, I(3)},
      {"Length", esLength, {T("abc")}, I(3)},
      {"Length empty", esLength, {T("")}, I(0)},
      {"Length of number", esLength, {I(-123)}, I(4)},
      {"Concat", esConcat, {T("a"), T("bc"), T("")}, T("abc")},
      {"Concat numbers", esConcat, {I(1), T("x"), I(2)}, T("1x2")},
  });
}

// Subjects of up to 64 bytes are walked byte by byte, longer ones go to memchr and memmem:
// each way must answer from the subject's first byte, not from where the search began.
TEST(TextFunctions, PosOnEitherSideOfTheShortSubjectWalk) {
  const std::string a64(64, 'a');
  const std::string a100(100, 'a');
  // The rows with 64 and 65 bytes sit on the two sides of the boundary. In the row with "ab", a
  // hundred a's are followed by one b, so the only match starts at the last a, position 100.
  CheckCases({
      {"one byte, 65 bytes", esPos, {T("b"), T(a64 + "b")}, I(65)},
      {"one byte, 101 bytes", esPos, {T("b"), T(a100 + "b")}, I(101)},
      {"one byte absent, 100 bytes", esPos, {T("b"), T(a100)}, I(0)},
      {"one byte first of 101 bytes", esPos, {T("b"), T("b" + a100)}, I(1)},
      {"two bytes, 101 bytes", esPos, {T("ab"), T(a100 + "b")}, I(100)},
      {"two bytes at the start", esPos, {T("aa"), T(a100)}, I(1)},
      {"one byte, 64 bytes", esPos, {T("b"), T(std::string(63, 'a') + "b")}, I(64)},
  });
}

TEST(TextFunctions, CopyDeleteInsertBoundaries) {
  // The smallest value is written as a subtraction because 2147483648 does not fit an int, so its
  // negated literal would have a wider type.
  const int32_t kMax = 2147483647, kMin = -2147483647 - 1;
  // The three functions treat an index below 1 differently. Copy starts at 1 and keeps the whole
  // count, so index -5 with count 2 gives "ab"; Delete with index 0 changes nothing; Insert puts
  // the piece in front. An index past the end gives an empty copy, no deletion, or an append. The
  // rows with kMin and kMax catch index and count sums that overflow 32 bits. Real indexes round
  // half to even: 2.5 becomes 2, and 3.5 becomes 4.
  CheckCases({
      {"Copy middle", esCopy, {T("abcdef"), I(2), I(3)}, T("bcd")},
      {"Copy past end", esCopy, {T("abc"), I(2), I(100)}, T("bc")},
      {"Copy beyond", esCopy, {T("abc"), I(4), I(1)}, T("")},
      {"Copy index 0 keeps count", esCopy, {T("abcdef"), I(0), I(2)}, T("ab")},
      {"Copy negative index", esCopy, {T("abcdef"), I(-5), I(2)}, T("ab")},
      {"Copy negative count", esCopy, {T("abc"), I(1), I(-1)}, T("")},
      {"Copy zero count", esCopy, {T("abc"), I(1), I(0)}, T("")},
      {"Copy empty", esCopy, {T(""), I(1), I(5)}, T("")},
      {"Copy extreme", esCopy, {T("abc"), I(kMin), I(kMax)}, T("abc")},
      {"Copy extreme index", esCopy, {T("abc"), I(kMax), I(kMax)}, T("")},
      {"Copy real index ties to even", esCopy, {T("abcdef"), R(2.5), I(2)}, T("bc")},
      {"Copy real index", esCopy, {T("abcdef"), R(3.5), I(1)}, T("d")},
      {"Delete index 0", esDelete, {T("abcdef"), I(0), I(2)}, T("abcdef")},
      {"Delete middle", esDelete, {T("abcdef"), I(3), I(2)}, T("abef")},
      {"Delete to end", esDelete, {T("abcdef"), I(2), I(100)}, T("a")},
      {"Delete huge count", esDelete, {T("abcdef"), I(2), I(kMax)}, T("a")},
      {"Delete beyond", esDelete, {T("abcdef"), I(7), I(1)}, T("abcdef")},
      {"Delete zero count", esDelete, {T("abcdef"), I(2), I(0)}, T("abcdef")},
      {"Delete negative count", esDelete, {T("abcdef"), I(2), I(-3)}, T("abcdef")},
      {"Delete last", esDelete, {T("abcdef"), I(6), I(1)}, T("abcde")},
      {"Insert front", esInsert, {T("abc"), T("X"), I(0)}, T("Xabc")},
      {"Insert negative", esInsert, {T("abc"), T("X"), I(kMin)}, T("Xabc")},
      {"Insert at 1", esInsert, {T("abc"), T("X"), I(1)}, T("Xabc")},
      {"Insert middle", esInsert, {T("abc"), T("XY"), I(2)}, T("aXYbc")},
      {"Insert before last", esInsert, {T("abc"), T("X"), I(3)}, T("abXc")},
      {"Insert after last", esInsert, {T("abc"), T("X"), I(4)}, T("abcX")},
      {"Insert beyond", esInsert, {T("abc"), T("X"), I(10)}, T("abcX")},
      {"Insert nothing", esInsert, {T("abc"), T(""), I(2)}, T("abc")},
      {"Insert into empty", esInsert, {T(""), T("X"), I(5)}, T("X")},
      {"StringLeft", esLeft, {T("abc"), I(2)}, T("ab")},
      {"StringLeft negative", esLeft, {T("abc"), I(-2)}, T("")},
      {"StringLeft long", esLeft, {T("abc"), I(5)}, T("abc")},
      {"StringRight", esRight, {T("abc"), I(2)}, T("bc")},
      {"StringRight long", esRight, {T("abc"), I(5)}, T("abc")},
      {"StringRight zero", esRight, {T("abc"), I(0)}, T("")},
      {"StringRight smallest", esRight, {T("abc"), I(kMin)}, T("")},
      {"StringRight largest", esRight, {T("abc"), I(kMax)}, T("abc")},
  });
}

TEST(TextFunctions, ReplaceAndRepeat) {
  // The arguments of Replace are the text sought, the subject and the replacement. The scan goes
  // on after each replaced piece: "aaaa" with "aa" replaced by "a" holds two hits and gives "aa",
  // where a rescan would shrink it to "a". An empty piece repeated 2147483647 times is still an
  // empty text, so the limit on result length must not refuse it.
  CheckCases({
      {"Replace never rescans", esReplace, {T("aa"), T("aaaa"), T("a")}, T("aa")},
      {"Replace all", esReplace, {T("a"), T("banana"), T("o")}, T("bonono")},
      {"Replace left to right", esReplace, {T("aa"), T("aaa"), T("b")}, T("ba")},
      {"Replace by empty", esReplace, {T("ab"), T("abab"), T("")}, T("")},
      {"Replace by longer", esReplace, {T("a"), T("xax"), T("aaa")}, T("xaaax")},
      {"Replace empty what", esReplace, {T(""), T("abc"), T("x")}, T("abc")},
      {"Replace absent", esReplace, {T("x"), T("abc"), T("y")}, T("abc")},
      {"StringOfChar piece", esStringOfChar, {T("ab"), I(3)}, T("ababab")},
      {"StringOfChar negative", esStringOfChar, {T("ab"), I(-1)}, T("")},
      {"StringOfChar zero", esStringOfChar, {T("ab"), I(0)}, T("")},
      {"StringOfChar empty piece", esStringOfChar, {T(""), I(2147483647)}, T("")},
  });
}

TEST(TextFunctions, CaseAndTrim) {
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // "\xE8" directly followed by A would be read as one oversized escape. Trim removes codes 0 to
  // 32 at the ends and nothing higher. Capitalize raises a letter at the start, after a blank or
  // after a dot and lowers the others; a hyphen starts no new word, hence "Anna-maria".
  CheckCases({
      {"LowerCase ASCII only", esLowerCase, {T("AbC\xC8")}, T("abc\xC8")},
      {"UpperCase ASCII only", esUpperCase, {T("abC\xE8")}, T("ABC\xE8")},
      {"AnsiLowerCase", esAnsiLowerCase, {T("\xE8" "A\x8A")}, T("\xE8" "a\x9A")},
      {"AnsiUpperCase", esAnsiUpperCase, {T("\xE8" "a\x9A")}, T("\xC8" "A\x8A")},
      // The Slovak letters: a, a umlaut, c, d, e, i, l acute, l caron, n, o, o circumflex,
      // r acute, s, t, u, y, z, each with its accent.
      {"AnsiLowerCase Slovak", esAnsiLowerCase,
       {T("\xC1\xC4\xC8\xCF\xC9\xCD\xC5\xBC\xD2\xD3\xD4\xC0\x8A\x8D\xDA\xDD\x8E")},
       T("\xE1\xE4\xE8\xEF\xE9\xED\xE5\xBE\xF2\xF3\xF4\xE0\x9A\x9D\xFA\xFD\x9E")},
      {"AnsiUpperCase Slovak", esAnsiUpperCase,
       {T("\xE1\xE4\xE8\xEF\xE9\xED\xE5\xBE\xF2\xF3\xF4\xE0\x9A\x9D\xFA\xFD\x9E")},
       T("\xC1\xC4\xC8\xCF\xC9\xCD\xC5\xBC\xD2\xD3\xD4\xC0\x8A\x8D\xDA\xDD\x8E")},
      // Sharp s has no one-character capital: the length stays.
      {"AnsiUpperCase keeps length", esAnsiUpperCase, {T("stra\xDF" "e")}, T("STRA\xDF" "E")},
      {"AnsiUpperCase signs", esAnsiUpperCase, {T("1-2 \xA7")}, T("1-2 \xA7")},
      {"Trim", esTrim, {T(" a b ")}, T("a b")},
      {"Trim controls", esTrim, {T("\x01\ta\x1F ")}, T("a")},
      {"Trim code 0", esTrim, {T(kNul + "a" + kNul)}, T("a")},
      {"Trim keeps 127 and above", esTrim, {T("\x7F" "a\xA0")}, T("\x7F" "a\xA0")},
      {"Trim blanks only", esTrim, {T(" \t ")}, T("")},
      {"TrimLeft", esTrimLeft, {T("  a ")}, T("a ")},
      {"TrimRight", esTrimRight, {T(" a  ")}, T(" a")},
      {"Capitalize", esCapFirst, {T("ANNA-MARIA smith.jr")}, T("Anna-maria Smith.Jr")},
      {"Capitalize accents", esCapFirst, {T("\xC8" "ESK\xDD \x9A" "t\xDDl")},
       T("\xC8" "esk\xFD \x8At\xFDl")},
      {"Capitalize spaces", esCapFirst, {T("  a..b")}, T("  A..B")},
      {"Capitalize empty", esCapFirst, {T("")}, T("")},
  });
}

TEST(TextFunctions, OrdinalComparisonsGiveDifferences) {
  // The result is the difference of the first unequal bytes, or of the lengths when one text
  // begins the other: "a" against "c" gives 97 - 99 = -2, and "a" against "abcd" gives 1 - 4 = -3.
  // CompareText folds to upper case, which shows with "[" against "a": 0x5B - 0x41 is 26, while
  // folding to lower case would give -6 and turn the order round.
  CheckCases({
      {"CompareStr bytes", esCompareStr, {T("a"), T("c")}, I(-2)},
      {"CompareStr longer", esCompareStr, {T("abc"), T("ab")}, I(1)},
      {"CompareStr shorter", esCompareStr, {T("a"), T("abcd")}, I(-3)},
      {"CompareStr equal", esCompareStr, {T(""), T("")}, I(0)},
      {"CompareStr case", esCompareStr, {T("a"), T("A")}, I(32)},
      {"CompareStr unsigned bytes", esCompareStr, {T("\xE8"), T("a")}, I(0xE8 - 0x61)},
      {"CompareText folds", esCompareText, {T("a"), T("B")}, I(-1)},
      {"CompareText equal", esCompareText, {T("Abc"), T("aBC")}, I(0)},
      {"CompareText folds to upper", esCompareText, {T("["), T("a")}, I(0x5B - 0x41)},
      {"CompareText ASCII only", esCompareText, {T("\xE8"), T("\xC8")}, I(0x20)},
      {"CompareText length", esCompareText, {T("AB"), T("abc")}, I(-1)},
  });
}

TEST(TextFunctions, LocaleComparisonsFollowTheLocale) {
  FormatSettings us = FormatSettings::UsEnglish();
  us.LocaleName = "en_US";
  {
    // The inner block ends this guard before the one for sk_SK is made, so the two never overlap.
    ScopedFormatSettings guard(us);
    // Unlike the ordinal comparisons, these answer only -1, 0 or 1, whatever the distance between
    // the letters.
    CheckCases({
        {"AnsiCompareStr less", esAnsiCompareStr, {T("a"), T("b")}, I(-1)},
        {"AnsiCompareStr greater", esAnsiCompareStr, {T("b"), T("a")}, I(1)},
        {"AnsiCompareStr equal", esAnsiCompareStr, {T("abc"), T("abc")}, I(0)},
        {"AnsiCompareStr case matters", esAnsiCompareStr, {T("a"), T("A")}, I(-1)},
        // Letters before case: ordinal order would put 'B' before 'a'.
        {"AnsiCompareStr alphabet first", esAnsiCompareStr, {T("B"), T("a")}, I(1)},
        {"AnsiCompareText case ignored", esAnsiCompareText, {T("ABC"), T("abc")}, I(0)},
        {"AnsiCompareText accents kept", esAnsiCompareText, {T("\xC8"), T("c")}, I(1)},
        {"AnsiCompareText accented case", esAnsiCompareText, {T("\xC8"), T("\xE8")}, I(0)},
        {"AnsiCompareText less", esAnsiCompareText, {T("ABC"), T("abd")}, I(-1)},
        // In English c with caron is a c with an accent, so 'cz' follows it.
        {"English c caron", esAnsiCompareStr, {T("\xE8" "x"), T("cz")}, I(-1)},
        {"English ch", esAnsiCompareStr, {T("chyba"), T("hora")}, I(-1)},
    });
  }
  // Only the locale name differs from the English settings, so the opposite answers for the same
  // pairs, such as "chyba" and "hora", come from the locale alone.
  FormatSettings sk = us;
  sk.LocaleName = "sk_SK";
  ScopedFormatSettings guard(sk);
  CheckCases({
      // In Slovak c with caron is a letter of its own after c, and ch follows h.
      {"Slovak c caron", esAnsiCompareStr, {T("\xE8" "x"), T("cz")}, I(1)},
      {"Slovak c caron before d", esAnsiCompareStr, {T("\xE8"), T("d")}, I(-1)},
      {"Slovak ch", esAnsiCompareStr, {T("chyba"), T("hora")}, I(1)},
      {"Slovak ignore case", esAnsiCompareText, {T("\x8A" "TUR"), T("\x9Atur")}, I(0)},
  });
}

TEST(TextFunctions, Quoting) {
  // Only the first character of the quote argument counts, and an empty one leaves the text as it
  // is. Extracting from a text with no closing quote drops the last character: "abc after an
  // opening quote gives "ab". A zero byte ends the text, so 'ab before it counts as unclosed and
  // gives "a".
  CheckCases({
      {"QuotedStr", esQuotedStr, {T("it's")}, T("'it''s'")},
      {"QuotedStr empty", esQuotedStr, {T("")}, T("''")},
      {"AnsiQuotedStr", esAnsiQuotedStr, {T("a\"b"), T("\"")}, T("\"a\"\"b\"")},
      {"AnsiQuotedStr first character", esAnsiQuotedStr, {T("x#"), T("#!")}, T("#x###")},
      {"AnsiQuotedStr no quote", esAnsiQuotedStr, {T("abc"), T("")}, T("abc")},
      {"Extract", esAnsiExtractQuotedStr, {T("\"ab\"cd"), T("\"")}, T("ab")},
      {"Extract doubled", esAnsiExtractQuotedStr, {T("\"a\"\"b\"x"), T("\"")}, T("a\"b")},
      {"Extract unclosed", esAnsiExtractQuotedStr, {T("\"abc"), T("\"")}, T("ab")},
      {"Extract unclosed doubled", esAnsiExtractQuotedStr, {T("'a''b"), T("'")}, T("a'")},
      {"Extract unclosed one", esAnsiExtractQuotedStr, {T("'a"), T("'")}, T("")},
      {"Extract not quoted", esAnsiExtractQuotedStr, {T("abc\""), T("\"")}, T("")},
      {"Extract empty quoted", esAnsiExtractQuotedStr, {T("''abc"), T("'")}, T("")},
      {"Extract lone quote", esAnsiExtractQuotedStr, {T("'"), T("'")}, T("")},
      {"Extract stops at code 0", esAnsiExtractQuotedStr, {T("'ab" + kNul + "c'"), T("'")},
       T("a")},
      {"Extract no quote", esAnsiExtractQuotedStr, {T("'abc'"), T("")}, T("'abc'")},
  });
}

TEST(TextFunctions, SeparatorsAndCharacters) {
  // Without the separator, Before gives the whole text and After gives nothing. After skips one
  // byte from where the separator starts, whatever its length, so "a--b" gives "-b". Chr keeps the
  // low byte: 321 is 256 + 65, hence "A". Center puts the odd fill character on the right: width 5
  // around "ab" leaves 3, one before and two after.
  CheckCases({
      {"Before absent", esBefore, {T("abc"), T("x")}, T("abc")},
      {"Before", esBefore, {T("key=value"), T("=")}, T("key")},
      {"Before at front", esBefore, {T("=v"), T("=")}, T("")},
      {"Before empty separator", esBefore, {T("abc"), T("")}, T("abc")},
      {"After absent", esAfter, {T("abc"), T("x")}, T("")},
      {"After", esAfter, {T("key=value"), T("=")}, T("value")},
      {"After long separator", esAfter, {T("a--b"), T("--")}, T("-b")},
      {"After empty separator", esAfter, {T("abc"), T("")}, T("")},
      {"Chr", esChr, {I(65)}, T("A")},
      {"Chr low byte", esChr, {I(321)}, T("A")},
      {"Chr zero", esChr, {I(0)}, T(kNul)},
      {"Chr negative", esChr, {I(-1)}, T("\xFF")},
      {"Ord", esOrd, {T("AB")}, I(65)},
      {"Ord unsigned", esOrd, {T("\xE8")}, I(232)},
      {"Ord empty", esOrd, {T("")}, I(0)},
      {"DelChars", esDelChars, {T("hello world"), T("lo")}, T("he wrd")},
      {"DelChars case", esDelChars, {T("aAbB"), T("a")}, T("AbB")},
      {"DelChars nothing", esDelChars, {T("abc"), T("")}, T("abc")},
      {"DelChars code 0", esDelChars, {T("a" + kNul + "b"), T(kNul)}, T("ab")},
      {"Center odd", esCenter, {T("ab"), I(5), T("*")}, T("*ab**")},
      {"Center never cuts", esCenter, {T("abcdef"), I(3), T("*")}, T("abcdef")},
      {"Center first fill character", esCenter, {T("ab"), I(6), T("-+")}, T("--ab--")},
      {"Center one", esCenter, {T("ab"), I(3), T("*")}, T("ab*")},
      {"Center empty text", esCenter, {T(""), I(2), T("*")}, T("**")},
      {"Center no fill", esCenter, {T("ab"), I(5), T("")}, T("ab")},
      {"Center negative width", esCenter, {T("ab"), I(-2147483647 - 1), T("*")}, T("ab")},
  });
}

TEST(TextFunctions, Words) {
  // Blank, comma, dot, slash, hyphen, question mark and exclamation mark separate words; tab and
  // semicolon do not, so "two;three" is one word. Words count from 1, and a number outside the
  // range gives an empty text.
  CheckCases({
      {"WordCount", esWordCount, {T("  hello,world!  ")}, I(2)},
      {"WordCount tab inside", esWordCount, {T("a\tb")}, I(1)},
      {"WordCount empty", esWordCount, {T("")}, I(0)},
      {"WordCount separators", esWordCount, {T(" ,./-?!")}, I(0)},
      {"WordCount semicolon", esWordCount, {T("one, two;three")}, I(2)},
      {"GetWord second", esGetWord, {T("one, two;three"), I(2)}, T("two;three")},
      {"GetWord first", esGetWord, {T("one, two;three"), I(1)}, T("one")},
      {"GetWord zero", esGetWord, {T("one two"), I(0)}, T("")},
      {"GetWord too far", esGetWord, {T("one two"), I(3)}, T("")},
      {"GetWord between separators", esGetWord, {T(" -x- y"), I(1)}, T("x")},
      {"GetWord last", esGetWord, {T("a/b?c"), I(3)}, T("c")},
  });
}

TEST(TextFunctions, ConversionFailuresComeFromTheValueModel) {
  // A null is refused as a text argument, not read as an empty text.
  EXPECT_THROW(CallFunction(esCopy, {Variant::Null(), I(1), I(1)}), EVariantError);
  EXPECT_THROW(CallFunction(esPos, {T("a"), Variant::Null()}), EVariantError);
  // Here the text is valid and the index is not: "x" cannot be converted to a number.
  EXPECT_THROW(CallFunction(esCopy, {T("abc"), T("x"), I(1)}), EVariantError);
  EXPECT_THROW(CallFunction(esOrd, {Variant::Null()}), EVariantError);
}

// Results are bounded: asking for more than the limit fails at once, before allocating.
TEST(TextFunctions, HugeResultsAreRefused) {
  // The message is checked too, since an EQuorError raised for another reason must not pass. An
  // exception of another type escapes the helper and fails the test.
  auto expectTooLong = [](TQuorSymbol code, std::vector<Variant> args) {
    try {
      CallFunction(code, args);
      ADD_FAILURE() << "code " << int(code) << " built a huge text";
    } catch (const EQuorError& e) {
      EXPECT_NE(e.Message().find("Text result too long"), std::string::npos) << e.Message();
    }
  };
  // Two bytes times 2147483647 is 4294967294, which wraps to -2 in 32 bits, so the length has to
  // be computed in a wider type for the check to see it.
  expectTooLong(esStringOfChar, {T("ab"), I(2147483647)});
  // The result would be 67108866 bytes, just two more than 64 MiB.
  expectTooLong(esStringOfChar, {T("ab"), I(32 * 1024 * 1024 + 1)});
  expectTooLong(esCenter, {T("a"), I(2147483647), T("*")});
  // A million hits each replaced by a hundred characters.
  expectTooLong(esReplace, {T("a"), T(std::string(1000000, 'a')), T(std::string(100, 'b'))});
  // Nested joins grow fast; each level still checks.
  Variant big = T(std::string(23 * 1024 * 1024, 'x'));
  // Three times 23 MiB is 69 MiB, although each argument alone is well within bounds.
  expectTooLong(esConcat, {big, big, big});
  // Two pieces make 46 MiB, which must succeed: this call stands outside the helper, so a refusal
  // here would fail the test. Inserting a third piece into that result then reaches 69 MiB and is
  // refused.
  Variant bigger = CallFunction(esConcat, {big, big, T("")});
  expectTooLong(esInsert, {bigger, big, I(1)});
}

}  // namespace
}  // namespace quor
