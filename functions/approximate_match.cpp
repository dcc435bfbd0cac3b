// SPDX-License-Identifier: MIT
#include "functions/approximate_match.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "functions/text_util.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Texts that repeat themselves (a run of one letter searched in another) keep many rows
// within the errors, up to every row for every subject character. Beyond this many rows
// visited a search would take seconds, so it is refused; texts whose lengths multiply to no
// more than this (two of 10000 characters) never reach it.
constexpr uint64_t kMaxMatchSteps = uint64_t(1) << 27;
constexpr const char* STextsTooRepetitiveToMatch =
    "Texts too repetitive to match: more than %llu steps";

// A row of a cost column whose cost is within the errors allowed.
struct Row {
  int64_t row;
  int64_t cost;
};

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

}  // namespace

// One column of costs per subject character: the cost of row j is the fewest differences
// with which the first j search characters end at the current subject character. Row 0
// always costs 0, so a match may start anywhere in the subject.
//
// Only costs up to `errors` matter, so larger ones are all taken as the same ceiling, and a
// column keeps only its rows below the ceiling. A row comes below it only from such a row:
// through the diagonal step or the skipped subject character from the previous column, or
// through a chain of skipped search characters in the same column. So a column costs the
// rows in use and at most `errors` more, and an ordinary search runs in time linear in the
// subject for a small number of errors, whatever the lengths.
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
  // No cost exceeds m (m changed characters), so a ceiling above m changes nothing.
  const int64_t ceiling = std::min(errors, m) + 1;

  // firstInSearch[c]: 1-based first position of c in the search, m + 1 when absent; so
  // "t occurs in search[1..j]" is firstInSearch[t] <= j.
  std::array<int64_t, 256> firstInSearch;
  firstInSearch.fill(m + 1);
  for (int64_t j = m; j >= 1; --j) firstInSearch[static_cast<unsigned char>(search[j - 1])] = j;
  std::array<bool, 256> seenInSubject{};

  // Before the first subject character, row j costs j (j skipped search characters).
  std::vector<Row> prev, cur;
  uint64_t steps = 0;
  for (int64_t j = 0; j < ceiling; ++j) prev.push_back({j, j});

  for (int64_t i = 1; i <= n; ++i) {
    if (guard) guard->Step(prev.size());
    const unsigned char t = static_cast<unsigned char>(subject[i - 1]);
    seenInSubject[t] = true;
    cur.assign(1, Row{0, 0});
    // Rows are visited in increasing order, so one cursor into `prev` serves the look-ups
    // (of rows j - 1 and j) and another the rows still to visit (j - 1 and j for each kept
    // row of the previous column).
    size_t lookup = 0, source = 0;
    auto prevCost = [&](int64_t row) {
      while (lookup < prev.size() && prev[lookup].row < row) ++lookup;
      return lookup < prev.size() && prev[lookup].row == row ? prev[lookup].cost : ceiling;
    };
    for (int64_t j = 1; j <= m;) {
      const unsigned char s = static_cast<unsigned char>(search[j - 1]);
      const bool chain = cur.back().row == j - 1 && !seenInSubject[s];
      while (source < prev.size() && prev[source].row + 1 < j) ++source;
      if (!chain) {
        if (source == prev.size()) break;
        if (prev[source].row > j) {
          j = prev[source].row;
          continue;
        }
      }
      if (++steps > kMaxMatchSteps)
        throw EQuorError(Format(STextsTooRepetitiveToMatch,
                                static_cast<unsigned long long>(kMaxMatchSteps)));
      int64_t d = prevCost(j - 1) + (s != t ? 1 : 0);
      if (chain) d = std::min(d, cur.back().cost + 1);
      if (firstInSearch[t] > j) d = std::min(d, prevCost(j) + 1);
      if (d < ceiling) cur.push_back({j, d});
      ++j;
    }
    if (cur.back().row == m) return true;
    std::swap(prev, cur);
  }
  return false;
}

}  // namespace quor
