// SPDX-License-Identifier: MIT
// Integers written in English words and as Roman numerals.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/exec_context.h"
#include "functions/builtin_computations.h"

namespace quor {
namespace {

constexpr std::string_view kUnitWords[20] = {
    "",        "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen",
};
// Indexed by the tens digit; 0 and 1 are covered by the unit words.
constexpr std::string_view kTensWords[10] = {
    "", "", "twenty", "thirty", "fourty", "fifty", "sixty", "seventy", "eighty", "ninty",
};
constexpr std::string_view kHundred = "hundred";
constexpr std::string_view kJoiner = " and ";

// The groups of three digits, largest first. A 32-bit number reaches two thousand
// million, so a billion group carries the scheme on where a millions count of 1000 or
// more would have no words.
struct ScaleWord {
  int32_t value;
  std::string_view word;
};
constexpr ScaleWord kScales[] = {
    {1000000000, "billion"},
    {1000000, "million"},
    {1000, "thousand"},
};

// Words of 0..999; nothing for other numbers.
void AppendBelowThousand(std::string& out, int32_t k) {
  if (k < 0 || k > 999) return;
  if (k < 20) {
    out.append(kUnitWords[k]);
  } else if (k < 100) {
    out.append(kTensWords[k / 10]).append(kUnitWords[k % 10]);
  } else {
    out.append(kUnitWords[k / 100]).append(kHundred);
    if (k % 100 != 0) {
      out.append(kJoiner);
      AppendBelowThousand(out, k % 100);
    }
  }
}

// 0 and negative numbers have no words.
std::string NumberWords(int32_t n) {
  std::string out;
  for (const ScaleWord& scale : kScales) {
    if (n < scale.value) continue;
    AppendBelowThousand(out, n / scale.value);
    out.append(scale.word);
    n %= scale.value;
    if (n != 0) out.append(kJoiner);
  }
  AppendBelowThousand(out, n);
  return out;
}

void NumberToSpell(ExecContext& c) {
  c.result = Variant::FromText(NumberWords(c.Arg(1).AsInteger()));
}

struct RomanPair {
  int32_t value;
  std::string_view text;
};
constexpr RomanPair kRomanPairs[] = {
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
};

// Thousands are written as that many "M", with no upper limit: the largest 32-bit
// number gives some two million characters, far below the limit on texts.
std::string RomanNumeral(int32_t n) {
  std::string out;
  if (n <= 0) return out;
  out.reserve(static_cast<size_t>(n / 1000) + 16);
  for (const RomanPair& pair : kRomanPairs) {
    for (int32_t count = n / pair.value; count > 0; --count) out.append(pair.text);
    n %= pair.value;
  }
  return out;
}

void DecToRoman(ExecContext& c) { c.result = Variant::FromText(RomanNumeral(c.Arg(1).AsInteger())); }

const FunctionEntry kNumberWordFunctions[] = {
    {esNumberToSpell, NumberToSpell},
    {esDecToRoman, DecToRoman},
};

}  // namespace

std::span<const FunctionEntry> NumberWordComputations() { return kNumberWordFunctions; }

}  // namespace quor
