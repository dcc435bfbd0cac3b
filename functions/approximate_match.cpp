// SPDX-License-Identifier: MIT
#include "functions/approximate_match.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "functions/text_util.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Whether `search` occurs in `subject` exactly, by Knuth, Morris and Pratt: time linear in
// the lengths, however the texts repeat themselves.
bool Occurs(const std::string& search, const std::string& subject) {
  // border[j]: the length of the longest proper prefix of search[0..j] that ends it.
  std::vector<size_t> border(search.size(), 0);
  for (size_t j = 1, k = 0; j < search.size(); ++j) {
    while (k > 0 && search[j] != search[k]) k = border[k - 1];
    if (search[j] == search[k]) ++k;
    border[j] = k;
  }
  for (size_t i = 0, k = 0; i < subject.size(); ++i) {
    while (k > 0 && subject[i] != search[k]) k = border[k - 1];
    if (subject[i] == search[k] && ++k == search.size()) return true;
  }
  return false;
}

// Rows of the cost table in bits: bit j of a level's vector (j from 0, word j / 64, bit
// j % 64 of that word) stands for row j, the first j search characters.
using Word = uint64_t;
constexpr int kWordBits = 64;

// A word of a vector moved one row up (row j to row j + 1), the words taken from the
// lowest: `carry` holds the top bit of the word before, and takes this word's.
inline Word ShiftedUp(Word word, Word& carry) {
  const Word shifted = (word << 1) | carry;
  carry = word >> (kWordBits - 1);
  return shifted;
}

// How many words of `vector` from the first hold every row, knowing that those below
// `from` do and none from `end` on.
size_t FullWords(const Word* vector, size_t from, size_t end) {
  while (from < end && vector[from] == ~Word(0)) ++from;
  return from;
}

}  // namespace

// One column of costs per subject character: the cost of row j is the fewest differences
// with which the first j search characters end at the current subject character. Row 0
// always costs 0, so a match may start anywhere in the subject. Row j of the next column
// costs the least of: row j - 1 of this one, plus 1 unless the characters agree; row j - 1
// of the next one plus 1, when search character j has not appeared in the subject so far;
// row j of this one plus 1, when the subject character does not occur in the first j
// search characters.
//
// Only whether a cost is within the errors matters, so a column is kept as one vector of
// bits per cost d from 0 to the errors allowed: bit j of level d is set when row j costs at
// most d. The three choices above then become, for a whole word of 64 rows at once,
//   level d of the next column = (level d shifted up one row, where the characters agree)
//                              | (level d - 1 shifted up)             a changed character
//                              | (level d - 1, where the subject character may be skipped)
//                              | (level d - 1 of the next column shifted up, where the
//                                 search character may be skipped),
// with row 0 always set. A column costs at most (errors + 1) times the words of the search:
// only the words up to the highest row any level holds, and as many more as the next
// column can reach, are worked on, and on each level only from the first word that the
// level below did not hold whole. So the time is proportional to the subject's length
// times that, however the texts repeat themselves; texts of one repeated letter, whose
// levels hold their rows from the first, cost a few words a level.
bool ApproximateMatch(std::string_view searchText, std::string_view subjectText,
                      int64_t errors, RunGuard* guard) {
  // The upper-case copies of both texts, and their forms of one byte a character.
  if (guard) guard->ReserveMemory(2 * (uint64_t(searchText.size()) + subjectText.size()));
  std::string search = AsciiUpperCase(searchText);
  std::string subject = AsciiUpperCase(subjectText);
  OneBytePerChar(search, subject);
  const int64_t m = static_cast<int64_t>(search.size());
  const int64_t n = static_cast<int64_t>(subject.size());
  if (m == 0 || n == 0 || m - n > errors || errors < 0) return false;
  // Every difference costs 1, so without any the search must occur as it is.
  if (errors == 0) return Occurs(search, subject);
  // No row costs more than its number (that many changed characters along the diagonal,
  // or skipped search characters before the subject), so with as many errors as search
  // characters the first column already ends within them.
  if (errors >= m) return true;
  const int64_t top = errors;  // the highest level
  const size_t words = static_cast<size_t>(m / kWordBits + 1);  // rows 0 to m

  // The search characters' rows: where each character agrees with the search.
  std::array<int, 256> slotOf;
  slotOf.fill(-1);
  int slots = 0;
  for (const char c : search)
    if (slotOf[static_cast<unsigned char>(c)] < 0) slotOf[static_cast<unsigned char>(c)] = slots++;
  if (guard)
    guard->ReserveMemory(sizeof(Word) * words * (uint64_t(slots) + 2 * uint64_t(top) + 4));
  std::vector<Word> agrees(words * static_cast<size_t>(slots), 0);
  for (int64_t j = 1; j <= m; ++j)
    agrees[static_cast<size_t>(slotOf[static_cast<unsigned char>(search[j - 1])]) * words +
           static_cast<size_t>(j / kWordBits)] |= Word(1) << (j % kWordBits);
  // firstInSearch[c]: 1-based first position of c in the search, m + 1 when absent; the
  // subject character c may be skipped on the rows below it.
  std::array<int64_t, 256> firstInSearch;
  firstInSearch.fill(m + 1);
  for (int64_t j = m; j >= 1; --j) firstInSearch[static_cast<unsigned char>(search[j - 1])] = j;
  // The rows whose search character has not appeared in the subject yet: at first all.
  std::vector<Word> unseen(words, 0);
  for (int slot = 0; slot < slots; ++slot)
    for (size_t w = 0; w < words; ++w) unseen[w] |= agrees[static_cast<size_t>(slot) * words + w];
  std::array<bool, 256> seenInSubject{};

  // level[d * words + w]; before the first subject character row j costs j.
  std::vector<Word> level(words * static_cast<size_t>(top + 1), 0);
  for (int64_t d = 0; d <= top; ++d)
    for (int64_t j = 0; j <= d; ++j)
      level[static_cast<size_t>(d) * words + static_cast<size_t>(j / kWordBits)] |=
          Word(1) << (j % kWordBits);
  // full[d]: how many words from the first level d has all rows of; before the first
  // subject character those below row d + 1.
  std::vector<size_t> full(static_cast<size_t>(top + 1));
  for (int64_t d = 0; d <= top; ++d) full[static_cast<size_t>(d)] = static_cast<size_t>((d + 1) / kWordBits);
  std::vector<Word> below(words);  // level d - 1 of the column before, while d is worked on
  const size_t lastWord = static_cast<size_t>(m / kWordBits);
  const Word lastBit = Word(1) << (m % kWordBits);
  // inUse[d]: the words up to the highest row level d holds (at least one); every word
  // after them is empty.
  std::vector<size_t> inUse(static_cast<size_t>(top + 1));
  for (int64_t d = 0; d <= top; ++d) inUse[static_cast<size_t>(d)] = static_cast<size_t>(d / kWordBits + 1);

  for (int64_t i = 1; i <= n; ++i) {
    const unsigned char t = static_cast<unsigned char>(subject[i - 1]);
    const int slot = slotOf[t];
    if (!seenInSubject[t]) {
      seenInSubject[t] = true;
      if (slot >= 0)
        for (size_t w = 0; w < words; ++w) unseen[w] &= ~agrees[static_cast<size_t>(slot) * words + w];
    }
    const Word* agreeing = slot >= 0 ? &agrees[static_cast<size_t>(slot) * words] : nullptr;
    // The rows below the subject character's first place in the search: first word and bit.
    const int64_t skippable = firstInSearch[t];
    const size_t skipWord = static_cast<size_t>(skippable / kWordBits);
    const Word skipBits = (Word(1) << (skippable % kWordBits)) - 1;

    size_t worked = 0;
    size_t fullBelow = 0;      // full[d - 1] of the column before: 0 for level 0
    size_t belowReach = 0;     // the words of `below` that hold level d - 1 of the column before
    size_t lowerInUse = 0;     // inUse[d - 1] of this column
    for (int64_t d = 0; d <= top; ++d) {
      const size_t level_d = static_cast<size_t>(d);
      Word* cur = &level[level_d * words];
      const Word* lowerNew = d > 0 ? &level[(level_d - 1) * words] : nullptr;
      // Each of the three choices moves a row at most one up: level d reaches at most one
      // row beyond the highest of its own and of the level below in this column.
      const size_t reach = std::min(words, std::max(inUse[level_d], lowerInUse) + 1);
      // Where level d - 1 held every row, level d holds them again (each costs one change
      // more at most): those words stay as they are, and are not worked on.
      const size_t from = std::min(fullBelow, reach);
      Word carrySame = 1, carryLower = 1;
      Word carryLowerNew = lowerNew && from > 0 ? lowerNew[from - 1] >> (kWordBits - 1) : 1;
      for (size_t w = from; w < reach; ++w) {
        const Word old = cur[w];
        Word next = ShiftedUp(old, carrySame) & (agreeing ? agreeing[w] : 0);
        if (lowerNew) {
          const Word lowerOld = w < belowReach ? below[w] : 0;
          const Word skipMask = w < skipWord ? ~Word(0) : w == skipWord ? skipBits : 0;
          next |= ShiftedUp(lowerOld, carryLower) | (lowerOld & skipMask) |
                  (ShiftedUp(lowerNew[w], carryLowerNew) & unseen[w]);
        }
        cur[w] = next;
        below[w] = old;
      }
      cur[0] |= 1;
      worked += reach - from;
      belowReach = reach;
      fullBelow = full[level_d];
      full[level_d] = FullWords(cur, from, reach);
      size_t used = reach;
      while (used > 1 && cur[used - 1] == 0) --used;
      inUse[level_d] = lowerInUse = used;
    }
    if (guard) guard->Step(worked);
    const Word* highest = &level[static_cast<size_t>(top) * words];
    if (inUse[static_cast<size_t>(top)] > lastWord && (highest[lastWord] & lastBit)) return true;
  }
  return false;
}

}  // namespace quor
