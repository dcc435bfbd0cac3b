// SPDX-License-Identifier: MIT
// Approximate and pattern matching of texts, and the search for a text in every field of
// the current record. All five push a logical value.
//
// The work areas grow with the texts (no fixed rows or buffers), and the wildcard match
// is computed by dynamic programming over (subject position, pattern position) instead of
// by recursion, so a pattern of many stars costs at most the product of the lengths.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bindings.h"
#include "engine/exec_context.h"
#include "functions/approximate_match.h"
#include "functions/builtin_computations.h"
#include "functions/text_util.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"
#include "rtl/text_chars.h"

namespace quor {
namespace {

// The wildcard matcher works through every pair of a subject character and a pattern
// character. Beyond this many pairs a match would take seconds, so it is refused; two
// texts of 10000 characters are well within it.
constexpr uint64_t kMaxMatchPairs = uint64_t(1) << 27;  // 134217728, a third of a second
constexpr const char* STextsTooLongToMatch =
    "Texts too long to match: %llu by %llu characters (limit %llu pairs)";

void CheckMatchSize(size_t subject, size_t search) {
  if (static_cast<uint64_t>(subject) * search > kMaxMatchPairs)
    throw EQuorError(Format(STextsTooLongToMatch, static_cast<unsigned long long>(subject),
                            static_cast<unsigned long long>(search),
                            static_cast<unsigned long long>(kMaxMatchPairs)));
}

// --- PosWithError --------------------------------------------------------------------------

void PosWithError(ExecContext& c) {
  TextArg search(c.Arg(1));
  TextArg subject(c.Arg(2));
  int64_t errors = c.Arg(3).AsInteger();
  c.result = Variant::FromLogical(ApproximateMatch(search, subject, errors, &c.guard));
}

// --- SoundLike ------------------------------------------------------------------------------

struct SoundGroup {
  std::string_view letters;
  char digit;
};
constexpr SoundGroup kSoundGroups[] = {
    {"BFPV", '1'}, {"CGJKQSXZ", '2'}, {"DT", '3'}, {"L", '4'}, {"MN", '5'}, {"R", '6'},
};

char SoundDigit(char upper) {
  for (const SoundGroup& g : kSoundGroups)
    if (g.letters.find(upper) != std::string_view::npos) return g.digit;
  return 0;
}

// The first character, then the digits of the others, with every character dropped that
// repeats the one before it in that raw code. An empty text has an empty code.
std::string SoundCode(RunGuard& guard, std::string_view text) {
  std::string raw;
  if (text.empty()) return raw;
  // The raw code and the code, each at most the text.
  guard.ReserveMemory(2 * uint64_t(text.size()));
  // The first character stays whole; the bytes of the others give digits only for ASCII
  // letters, which are never part of a longer character.
  const size_t first = CharReader(text).At(0).size;
  raw = AsciiUpperCase(text.substr(0, first));
  for (size_t i = first; i < text.size(); ++i) {
    guard.Step(1);
    if (char digit = SoundDigit(AsciiUpper(text[i]))) raw.push_back(digit);
  }
  std::string code(raw, 0, first);
  for (size_t i = first; i < raw.size(); ++i)
    if (raw[i] != raw[i - 1]) code.push_back(raw[i]);
  return code;
}

// Two empty texts sound alike; an empty text sounds like no other text.
void SoundLike(ExecContext& c) {
  TextArg first(c.Arg(1));
  TextArg second(c.Arg(2));
  c.result = Variant::FromLogical(SoundCode(c.guard, first) == SoundCode(c.guard, second));
}

// --- MatchStrings ---------------------------------------------------------------------------

// match(x, y), subject from x against pattern from y (0-based), is:
//   true when the rest of the pattern is exactly one "*";
//   at the end of the subject: true only at the end of the pattern too;
//   "*": match(x, y + 1) or match(x + 1, y);  "?": match(x + 1, y + 1);
//   another character: equal characters and match(x + 1, y + 1).
// The rows are computed for x from the end of the subject back to 0; `next` holds
// match(x + 1, .), `row` match(x, .), each filled from the end of the pattern.
bool WildcardMatch(RunGuard& guard, std::string_view subjectText, std::string_view patternText) {
  // The copies of both texts, and their forms of one byte a character.
  guard.ReserveMemory(2 * (uint64_t(subjectText.size()) + patternText.size()));
  std::string subject(subjectText), pattern(patternText);
  OneBytePerChar(subject, pattern);
  const size_t n = subject.size(), m = pattern.size();
  CheckMatchSize(n, m);
  const bool endsWithStar = m > 0 && pattern[m - 1] == '*';
  auto restIsOneStar = [&](size_t y) { return endsWithStar && y == m - 1; };

  std::vector<uint8_t> next(m + 1), row(m + 1);
  for (size_t y = 0; y <= m; ++y) row[y] = (y == m || restIsOneStar(y)) ? 1 : 0;
  for (size_t x = n; x-- > 0;) {
    std::swap(next, row);
    guard.Step(m + 1);
    const char ch = subject[x];
    row[m] = 0;  // pattern used up while the subject goes on
    for (size_t y = m; y-- > 0;) {
      const char p = pattern[y];
      if (restIsOneStar(y))
        row[y] = 1;
      else if (p == '*')
        row[y] = row[y + 1] | next[y];
      else if (p == '?')
        row[y] = next[y + 1];
      else
        row[y] = (p == ch) ? next[y + 1] : 0;
    }
  }
  return row[0] != 0;
}

void MatchStrings(ExecContext& c) {
  TextArg subject(c.Arg(1));
  TextArg pattern(c.Arg(2));
  c.result = Variant::FromLogical(WildcardMatch(c.guard, subject, pattern));
}

// --- StringAnywhere, AnsiStringAnywhere -----------------------------------------------------

// Looks for the text in every field of the bound source's current record, in field order,
// and stops at the first field that holds it. Both functions search case-sensitively for
// the same characters, so the locale-aware search finds the same.
void StringAnywhere(ExecContext& c) {
  TextArg search(c.Arg(1));
  const Bindings* record = c.source;
  bool found = false;
  const int count = record ? record->RecordFieldCount() : 0;
  for (int i = 0; i < count && !found; ++i) found = PosOf(search, record->RecordFieldText(i)) > 0;
  c.result = Variant::FromLogical(found);
}

const FunctionEntry kMatchingFunctions[] = {
    {esPosWithError, PosWithError},
    {esSoundLike, SoundLike},
    {esMatchStrings, MatchStrings},
    {.code = esStringAnywhere, .fn = StringAnywhere, .facts = kOrderDependent},
    {.code = esAnsiStringAnywhere, .fn = StringAnywhere, .facts = kOrderDependent},
};

}  // namespace

std::span<const FunctionEntry> MatchingComputations() { return kMatchingFunctions; }

}  // namespace quor
