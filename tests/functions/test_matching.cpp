// SPDX-License-Identifier: MIT
// Approximate and pattern matching computed through the dispatch table.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "functions/approximate_match.h"
#include "functions/text_util.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"
#include "test_text_call.h"

namespace quor {
namespace {

using namespace quor::testing;

// Checks three ways of comparing texts: a search that tolerates errors, a match by sound and a
// match with wildcards. Fixed cases state the rules, and for the first and the last a slow but
// direct reference in this file is compared with the real function on many small texts. Long texts
// then check that no size limit cuts the input and that the work stays bounded. Most calls go
// through the dispatch table; the random comparison calls ApproximateMatch directly.
TEST(Matching, PosWithError) {
  // Arguments are the search, the subject and the number of errors allowed. A substitution or a
  // skipped character costs one, so a swapped pair such as wrold for world costs two. An empty
  // text on either side gives false even with errors to spare.
  CheckCases({
      {"exact", esPosWithError, {T("abc"), T("xxabcxx"), I(0)}, L(true)},
      {"one substitution, case ignored", esPosWithError, {T("ABD"), T("xxabcxx"), I(1)}, L(true)},
      {"substitution without allowance", esPosWithError, {T("abd"), T("xxabcxx"), I(0)}, L(false)},
      {"one skipped subject character", esPosWithError, {T("helo"), T("hello"), I(1)}, L(true)},
      {"skip without allowance", esPosWithError, {T("helo"), T("hello"), I(0)}, L(false)},
      {"one skipped search character", esPosWithError, {T("wrld"), T("hello world"), I(1)}, L(true)},
      {"transposition costs two", esPosWithError, {T("wrold"), T("hello world"), I(1)}, L(false)},
      {"transposition allowed", esPosWithError, {T("wrold"), T("hello world"), I(2)}, L(true)},
      {"search longer", esPosWithError, {T("abc"), T("ab"), I(0)}, L(false)},
      {"search longer allowed", esPosWithError, {T("abc"), T("ab"), I(1)}, L(true)},
      {"empty search", esPosWithError, {T(""), T("abc"), I(5)}, L(false)},
      {"empty subject", esPosWithError, {T("a"), T(""), I(5)}, L(false)},
      {"negative errors", esPosWithError, {T("abc"), T("abc"), I(-1)}, L(false)},
      {"accents are not folded", esPosWithError, {T("\xE8"), T("\xC8"), I(0)}, L(false)},
  });
}

// The search text may be as long as the subject: no row of fixed size limits it.
TEST(Matching, PosWithErrorOfLongTexts) {
  std::string subject;
  // 7919 and 10007 share no factor, so the numbers stay different while i is below 10007. The
  // pieces therefore do not repeat, and a changed excerpt cannot match exactly somewhere else.
  for (int i = 0; subject.size() < 10000; ++i) subject += "w" + std::to_string(i * 7919 % 10007) + ";";
  subject.resize(10000);
  const std::string search = subject.substr(4000, 150);
  std::string typo = search;
  // The subject consists of w, digits and semicolons, so the new character matches nothing in it
  // and costs exactly one error.
  typo[75] = typo[75] == '#' ? '%' : '#';

  EXPECT_TRUE(CallFunction(esPosWithError, {T(search), T(subject), I(0)}).AsLogical());
  EXPECT_FALSE(CallFunction(esPosWithError, {T(typo), T(subject), I(0)}).AsLogical());
  EXPECT_TRUE(CallFunction(esPosWithError, {T(typo), T(subject), I(1)}).AsLogical());
  EXPECT_TRUE(CallFunction(esPosWithError, {T(subject), T(subject), I(0)}).AsLogical());
  // One character longer than the subject: without errors the lengths alone rule it out, with one
  // error the final # may be skipped.
  std::string longer = subject + "#";
  EXPECT_FALSE(CallFunction(esPosWithError, {T(longer), T(subject), I(0)}).AsLogical());
  EXPECT_TRUE(CallFunction(esPosWithError, {T(longer), T(subject), I(1)}).AsLogical());
}

// The search as a full table of costs, every search row for every subject character: the
// way the rules read, without any row left out. The fast search must agree with it.
bool ApproximateMatchByFullTable(std::string_view searchText, std::string_view subjectText,
                                 int64_t errors) {
  // Only ASCII letters are folded, so the bytes E8 and C8 stay different, as the accent case in
  // PosWithError demands.
  const std::string search = AsciiUpperCase(searchText);
  const std::string subject = AsciiUpperCase(subjectText);
  const int64_t m = int64_t(search.size()), n = int64_t(subject.size());
  // Search characters beyond the subject's length must be skipped at a cost of one each, so a
  // surplus above the allowance cannot match.
  if (m == 0 || n == 0 || m - n > errors) return false;
  std::array<int64_t, 256> firstInSearch;
  // m + 1 stands for a character absent from the search. It exceeds every row number, so such a
  // subject character may be skipped in any row.
  firstInSearch.fill(m + 1);
  // Running downwards lets the smallest position overwrite the later ones.
  for (int64_t j = m; j >= 1; --j) firstInSearch[(unsigned char)search[j - 1]] = j;
  std::array<bool, 256> seenInSubject{};
  std::vector<int64_t> prev(m + 1), cur(m + 1);
  // Before any subject character is used, reaching row j means j skipped search characters. Row 0
  // stays 0 in both vectors, so a match may begin anywhere in the subject for free.
  for (int64_t j = 1; j <= m; ++j) prev[j] = j;
  for (int64_t i = 1; i <= n; ++i) {
    const unsigned char t = (unsigned char)subject[i - 1];
    // Set before the rows are computed, so the current character already counts as seen.
    seenInSubject[t] = true;
    for (int64_t j = 1; j <= m; ++j) {
      const unsigned char s = (unsigned char)search[j - 1];
      int64_t d = prev[j - 1] + (s != t ? 1 : 0);
      // Skipping search character j is allowed only while that character has not yet occurred in
      // the subject; the cost comes from the row above in the same column.
      if (!seenInSubject[s]) d = std::min(d, cur[j - 1] + 1);
      // Skipping a subject character is allowed only while its first place in the search lies
      // after row j. For helo in hello the first l is skipped at row 2, since l first stands at 3;
      // the second l and the o then match, for a total of 1.
      if (firstInSearch[t] > j) d = std::min(d, prev[j] + 1);
      cur[j] = d;
    }
    // The last row holds the cost of the whole search ending at this subject character, so the
    // rest of the subject is not needed.
    if (cur[m] <= errors) return true;
    std::swap(prev, cur);
  }
  return false;
}

// The full table on characters: non-ASCII characters of one byte each, as the search
// takes them.
bool ApproximateMatchOfCharactersByFullTable(std::string search, std::string subject,
                                             int64_t errors) {
  search = AsciiUpperCase(search);
  subject = AsciiUpperCase(subject);
  EXPECT_TRUE(OneBytePerChar(search, subject));
  return ApproximateMatchByFullTable(search, subject, errors);
}

// Texts made to be hard: runs and repeated pieces with a few characters changed, letters of
// other scripts, lengths about the 64 rows of a machine word and its multiples, and error
// counts from none to more than the search's length.
TEST(Matching, PosWithErrorAgreesWithTheFullTableOnGeneratedTexts) {
  std::mt19937 random(35);
  const std::vector<std::string> letters = {"a", "b", "A", "c", "#", " ", "\xC4\x8D",
                                            "\xC4\x8C", "\xC5\xBE", "\xE4\xB8\xAD",
                                            "\xF0\x9F\x98\x80"};
  const size_t lengths[] = {0, 1, 2, 5, 63, 64, 65, 100, 127, 128, 129, 191, 200};
  // A text of `length` characters: a piece of a few characters over and over, with about
  // one character in eight another one.
  auto text = [&](size_t length) {
    const size_t kinds = 2 + random() % (letters.size() - 1);
    std::vector<size_t> piece(1 + random() % 4);
    for (size_t& c : piece) c = random() % kinds;
    std::string s;
    for (size_t i = 0; i < length; ++i)
      s += letters[random() % 8 == 0 ? random() % kinds : piece[i % piece.size()]];
    return s;
  };
  int matches = 0, rounds = 0;
  for (int round = 0; round < 6000; ++round, ++rounds) {
    const size_t m = lengths[random() % std::size(lengths)];
    const size_t n = round % 3 == 0 ? lengths[random() % std::size(lengths)] : m + random() % 300;
    const std::string search = text(m), subject = text(n);
    const int64_t errors = int64_t(random() % (m + 4)) - 1;
    const bool expected = ApproximateMatchOfCharactersByFullTable(search, subject, errors);
    ASSERT_EQ(ApproximateMatch(search, subject, errors), expected)
        << "'" << search << "' in '" << subject << "' with " << errors << " errors";
    matches += expected;
  }
  EXPECT_GT(matches, rounds / 5);
  EXPECT_LT(matches, rounds * 4 / 5);
}

TEST(Matching, PosWithErrorAgreesWithTheFullTable) {
  // A fixed seed and plain remainders instead of library distributions repeat the same texts on
  // every platform, so a reported failure can be run again.
  std::mt19937 random(19);
  // Few letters make near matches, skips in both texts and ties common; mixed case checks
  // the case folding; the long texts run many columns with rows left out.
  const std::string_view alphabets[] = {"ab", "abc", "aAbB", "abcdefgh", "a#"};
  int matches = 0;
  for (int round = 0; round < 200000; ++round) {
    const std::string_view letters = alphabets[random() % std::size(alphabets)];
    // Every twentieth round draws lengths up to 60, the others up to 9; length 0 is included.
    const size_t maxLength = round % 20 == 0 ? 60 : 9;
    auto text = [&] {
      std::string s(random() % (maxLength + 1), ' ');
      for (char& c : s) c = letters[random() % letters.size()];
      return s;
    };
    const std::string search = text(), subject = text();
    // Gives -1 up to the search length plus 2, which covers a negative allowance and one larger
    // than the search. The cast comes before the subtraction, because an unsigned 0 minus 1 would
    // wrap around.
    const int64_t errors = int64_t(random() % (search.size() + 4)) - 1;
    const bool expected = ApproximateMatchByFullTable(search, subject, errors);
    ASSERT_EQ(ApproximateMatch(search, subject, errors), expected)
        << "'" << search << "' in '" << subject << "' with " << errors << " errors";
    matches += expected;
  }
  // Both answers are common, so the comparison means something.
  EXPECT_GT(matches, 50000);
  EXPECT_LT(matches, 150000);
}

// Texts of any length within the text limit: only the rows within the errors are worked on.
TEST(Matching, PosWithErrorWithoutASizeLimit) {
  std::mt19937 random(5);
  std::string subject(20000, ' ');
  for (char& c : subject) c = char('a' + random() % 26);
  std::string typo = subject.substr(7000, 5000);
  // The subject holds only the letters a to z, so # cannot match and one error is needed.
  typo[2500] = '#';
  struct Case {
    const char* label;
    std::string search, subject;
    int errors;
    bool expected;
  } cases[] = {
      {"20000 in 20000, equal", subject, subject, 0, true},
      {"20000 in 20000, one changed", subject.substr(0, 10000) + "#" + subject.substr(10001),
       subject, 1, true},
      {"20000 in 20000, one changed, none allowed",
       subject.substr(0, 10000) + "#" + subject.substr(10001), subject, 0, false},
      {"5000 with a typo in 20000", typo, subject, 1, true},
      {"5000 with a typo in 20000, none allowed", typo, subject, 0, false},
      {"20000 in 20000 other letters", std::string(20000, 'a'), std::string(20000, 'b'), 0, false},
      {"5000 with a typo in 4000000", typo, std::string(4000000, 'x') + subject, 1, true},
  };
  // The last case would need about 20 billion cells as a full table (5000 rows by 4020000
  // characters), so it finishes in reasonable time only if most rows are left out.
  for (const Case& c : cases) {
    const Variant got = CallFunction(esPosWithError, {T(c.search), T(c.subject), I(c.errors)});
    EXPECT_TRUE(got.SameAs(L(c.expected))) << c.label << ": got " << Describe(got);
  }
}

// A run of one letter searched in a longer run keeps every row within the errors: the
// search works through them all, as it does for any texts. Without errors the search is
// an exact one, whatever the texts.
TEST(Matching, PosWithErrorOfRepetitiveTexts) {
  const std::string run(20000, 'a');
  const std::string others(300, 'b');
  const struct {
    const char* label;
    std::string search, subject;
    int errors;
    bool expected;
  } repetitive[] = {
      {"run and a letter, one changed", run + "b", run + "a", 1, true},
      {"run and a letter, none allowed", run + "b", run + "a", 0, false},
      {"run and a letter not in the subject, skipped", run + "b", run, 1, true},
      {"two letters more than the subject", run + "bb", run, 1, false},
      {"two letters more than the subject, both skipped", run + "bb", run, 2, true},
      {"letter in the middle, changed", run + "b" + run, run + run + "a", 1, true},
      // Every character differs: 300 differences, however they are made.
      {"other letters, one error short", others, run, 299, false},
      {"other letters, as many errors as letters", others, run, 300, true},
  };
  for (const auto& c : repetitive) {
    const Variant got = CallFunction(esPosWithError, {T(c.search), T(c.subject), I(c.errors)});
    EXPECT_TRUE(got.SameAs(L(c.expected))) << c.label << ": got " << Describe(got);
  }
  const std::string longRun(1000000, 'a');
  CheckCases({
      {"run in a longer run", esPosWithError, {T(run), T(longRun), I(0)}, L(true)},
      {"run and a letter in a run", esPosWithError, {T(run + "b"), T(longRun), I(0)}, L(false)},
      {"run and a letter at the end", esPosWithError, {T(run + "B"), T(longRun + "b"), I(0)},
       L(true)},
      {"one letter changed", esPosWithError, {T(run + "b" + run), T(longRun), I(0)}, L(false)},
  });
}

TEST(Matching, SoundLike) {
  // A code is the first character followed by the digits of the later letters, with equal
  // neighbours merged. Robert and rupert both give R163; in Tymczak c, z and k merge into one 2
  // across the vowel, as in Tenk. Ashcr stops at A26 and so differs from Ashcraft, while asgrbd
  // reaches the same A2613.
  CheckCases({
      {"Robert", esSoundLike, {T("Robert"), T("rupert")}, L(true)},
      {"Ann", esSoundLike, {T("Ann"), T("Anne")}, L(true)},
      {"Smith", esSoundLike, {T("Smith"), T("Smyth")}, L(true)},
      {"first letter counts", esSoundLike, {T("Robert"), T("Bobert")}, L(false)},
      // Tymczak is T52, Pfister P1236, Ashcraft A2613: codes are not cut to four.
      {"runs collapse across vowels", esSoundLike, {T("Tymczak"), T("Tenk")}, L(true)},
      {"first letter's digit kept", esSoundLike, {T("Pfister"), T("Pbstr")}, L(true)},
      {"no fixed length", esSoundLike, {T("Ashcraft"), T("Ashcr")}, L(false)},
      {"Ashcraft", esSoundLike, {T("Ashcraft"), T("asgrbd")}, L(true)},
      {"vowels and digits add nothing", esSoundLike, {T("A"), T("Aeiou0h")}, L(true)},
      {"empty texts", esSoundLike, {T(""), T("")}, L(true)},
      {"empty and a word", esSoundLike, {T(""), T("a")}, L(false)},
      {"first character need not be a letter", esSoundLike, {T("1b"), T("1p")}, L(true)},
  });
}

TEST(Matching, MatchStrings) {
  // Here the subject comes first and the pattern second, the reverse of PosWithError. A single
  // star at the end accepts an empty rest, but of two stars the first needs a character still to
  // come: a** fits abc, while ab** does not fit ab.
  CheckCases({
      {"question mark", esMatchStrings, {T("abc"), T("a?c")}, L(true)},
      {"star", esMatchStrings, {T("abc"), T("*")}, L(true)},
      {"star on empty", esMatchStrings, {T(""), T("*")}, L(true)},
      {"both empty", esMatchStrings, {T(""), T("")}, L(true)},
      {"two trailing stars", esMatchStrings, {T("abc"), T("a**")}, L(true)},
      {"two stars need a character", esMatchStrings, {T("ab"), T("ab**")}, L(false)},
      {"question mark needs a character", esMatchStrings, {T(""), T("?")}, L(false)},
      {"case-sensitive", esMatchStrings, {T("abc"), T("A*")}, L(false)},
      {"inner star", esMatchStrings, {T("abXYZc"), T("ab*c")}, L(true)},
      {"inner star empty", esMatchStrings, {T("abc"), T("ab*c")}, L(true)},
      {"subject longer", esMatchStrings, {T("abcd"), T("abc")}, L(false)},
      {"pattern longer", esMatchStrings, {T("abc"), T("abcd")}, L(false)},
      {"star then question", esMatchStrings, {T("abc"), T("*?")}, L(true)},
      {"star question on empty", esMatchStrings, {T(""), T("*?")}, L(false)},
      {"wildcards in subject are plain", esMatchStrings, {T("a*c"), T("abc")}, L(false)},
  });
}

// The matching rules written as recursion, the way they read; the answers must agree on
// every small subject and pattern.
bool MatchByRules(std::string_view s, size_t x, std::string_view p, size_t y) {
  // Has to come before the end-of-subject test, otherwise a final star could not match an empty
  // rest.
  if (p.substr(y) == "*") return true;
  if (x == s.size()) return y == p.size();
  if (y == p.size()) return false;
  // The star either stands for nothing and the pattern moves on, or takes one character and stays.
  // Each call advances x or y, so the recursion ends.
  if (p[y] == '*') return MatchByRules(s, x, p, y + 1) || MatchByRules(s, x + 1, p, y);
  if (p[y] == '?') return MatchByRules(s, x + 1, p, y + 1);
  return s[x] == p[y] && MatchByRules(s, x + 1, p, y + 1);
}

std::string Spell(int value, int length, std::string_view alphabet) {
  std::string out;
  // Writes value in the base of the alphabet size, lowest digit first: 6 with length 2 over ab*?
  // gives *b. Values from 0 up to size to the power length, exclusive, produce each text of that
  // length once.
  for (int i = 0; i < length; ++i, value /= int(alphabet.size())) out.push_back(alphabet[value % alphabet.size()]);
  return out;
}

TEST(Matching, MatchStringsAgreesWithTheRecursiveRules) {
  int checked = 0;
  for (int sl = 0; sl <= 5; ++sl) {
    for (int sv = 0; sv < (1 << sl); ++sv) {
      const std::string subject = Spell(sv, sl, "ab");
      for (int pl = 0; pl <= 5; ++pl) {
        // Becomes 4 to the power pl, the number of patterns of that length over four characters.
        int combos = 1;
        for (int i = 0; i < pl; ++i) combos *= 4;
        for (int pv = 0; pv < combos; ++pv) {
          const std::string pattern = Spell(pv, pl, "ab*?");
          bool expected = MatchByRules(subject, 0, pattern, 0);
          bool got = CallFunction(esMatchStrings, {T(subject), T(pattern)}).AsLogical();
          ASSERT_EQ(got, expected) << "'" << subject << "' against '" << pattern << "'";
          ++checked;
        }
      }
    }
  }
  // 63 subjects times 1365 patterns make 85995 comparisons; the bound catches loops that end too
  // early.
  EXPECT_GT(checked, 80000);
}

TEST(Matching, MatchStringsOfLongTexts) {
  const std::string as(10000, 'a');
  std::string stars;
  // Each star can stretch over the run of a, so plain recursion would try a huge number of ways to
  // divide it before finding that no b exists.
  for (int i = 0; i < 15; ++i) stars += "*a";
  // Exponential by recursion; immediate here.
  EXPECT_FALSE(CallFunction(esMatchStrings, {T(std::string(40, 'a')), T(stars + "*b")}).AsLogical());
  EXPECT_FALSE(CallFunction(esMatchStrings, {T(as), T(stars + "*b")}).AsLogical());
  EXPECT_TRUE(CallFunction(esMatchStrings, {T(as + "b"), T(stars + "*b")}).AsLogical());

  // Beyond 255 characters nothing is cut: the last character still decides.
  std::string subject;
  for (int i = 0; i < 10000; ++i) subject.push_back(char('a' + i % 26));
  std::string pattern = subject;
  // Index 9999 is a multiple of 3, so the last pattern character is a question mark as well.
  // Replacing it with # below, a character the subject lacks, turns the match into a failure at
  // the very end.
  for (size_t i = 0; i < pattern.size(); i += 3) pattern[i] = '?';
  EXPECT_TRUE(CallFunction(esMatchStrings, {T(subject), T(pattern)}).AsLogical());
  pattern.back() = '#';
  EXPECT_FALSE(CallFunction(esMatchStrings, {T(subject), T(pattern)}).AsLogical());
  EXPECT_TRUE(CallFunction(esMatchStrings, {T(subject), T(subject.substr(0, 300) + "*")}).AsLogical());
  // The alphabet repeats every 26 characters, so this tail already occurs at index 4. The matcher
  // must let the star grow past that early hit until the tail meets the end of the subject.
  EXPECT_TRUE(CallFunction(esMatchStrings, {T(subject), T("*" + subject.substr(9000))}).AsLogical());
  // The extra question mark would need the tail to start at index 8999, where the letter is a
  // different one.
  EXPECT_FALSE(CallFunction(esMatchStrings, {T(subject), T("*" + subject.substr(9000) + "?")}).AsLogical());
}

}  // namespace
}  // namespace quor
