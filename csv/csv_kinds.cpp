// SPDX-License-Identifier: MIT
#include "csv/csv_kinds.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <strings.h>

#include "db/iso_dates.h"

namespace quor {
namespace {

// Turns the text of a CSV cell into a Variant and settles which kind a column has. KindOfValue
// finds the first kind whose parser accepts a text, JoinedKind merges the kinds of a column's
// values, and CsvCellValue reads a cell as its column's kind, falling back to the cell's own. The
// rows here and the entries of kParsers stand in the order of CsvKind, which indexes both. It is
// also the order of trial: Integer precedes Real because 12 parses as either, and Text is last
// because it takes everything.
constexpr CsvKindInfo kKinds[] = {
    {CsvKind::Integer, "integer", TFieldType::ftInteger},
    {CsvKind::Real, "real", TFieldType::ftFloat},
    {CsvKind::Date, "date", TFieldType::ftDateTime},
    {CsvKind::Logical, "logical", TFieldType::ftBoolean},
    {CsvKind::Text, "text", TFieldType::ftString},
};

bool ParseInteger(std::string_view text, Variant& out) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  // The whole text must be used up and fit 32 bits: 12a and 2147483648 both fail, and the second
  // is then taken as a real.
  if (r.ec != std::errc() || r.ptr != end) return false;
  out = Variant::FromInteger(value);
  return true;
}

bool ParseReal(std::string_view text, Variant& out) {
  // Decimal notation only: from_chars would also take "inf" and "nan", which no data
  // file means as numbers.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos)
    return false;
  // from_chars takes no leading plus, so +1.5 is parsed as 1.5.
  std::string_view digits = text[0] == '+' ? text.substr(1) : text;
  double value = 0;
  const char* end = digits.data() + digits.size();
  const auto r = std::from_chars(digits.data(), end, value);
  // 2024-01-02 passes the character test above but parsing stops after 2024, so it is left for
  // ParseDate.
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(value)) return false;
  out = Variant::FromReal(value);
  return true;
}

// A date in ISO form, with or without its time: YYYY-MM-DD first.
bool ParseDate(std::string_view text, Variant& out) {
  // The length test comes first because it makes text[4] and text[7] valid to read.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  TDateTime value = 0;
  if (!ParseIsoDateTime(text, value)) return false;
  out = Variant::FromDate(value);
  return true;
}

bool ParseLogical(std::string_view text, Variant& out) {
  auto is = [&](const char* word) {
    return text.size() == std::char_traits<char>::length(word) &&
           ::strncasecmp(text.data(), word, text.size()) == 0;
  };
  if (is("true")) out = Variant::FromLogical(true);
  else if (is("false")) out = Variant::FromLogical(false);
  else return false;
  return true;
}

bool ParseText(std::string_view text, Variant& out) {
  out = Variant::FromText(text);
  return true;
}

using Parser = bool (*)(std::string_view, Variant&);
// Indexed by CsvKind.
constexpr Parser kParsers[] = {ParseInteger, ParseReal, ParseDate, ParseLogical, ParseText};

}  // namespace

const CsvKindInfo* CsvKinds(int& count) {
  count = static_cast<int>(std::size(kKinds));
  return kKinds;
}

const CsvKindInfo& CsvKindOf(CsvKind kind) { return kKinds[static_cast<int>(kind)]; }

const CsvKindInfo* FindCsvKind(std::string_view name) {
  for (const CsvKindInfo& info : kKinds)
    if (name.size() == std::char_traits<char>::length(info.name) &&
        ::strncasecmp(name.data(), info.name, name.size()) == 0)
      return &info;
  return nullptr;
}

CsvKind KindOfValue(std::string_view text) {
  Variant ignored;
  for (const CsvKindInfo& info : kKinds)
    if (kParsers[static_cast<int>(info.kind)](text, ignored)) return info.kind;
  return CsvKind::Text;
}

// Text absorbs: an integer followed by a date makes the column text, and no later value changes
// that.
CsvKind JoinedKind(CsvKind seen, CsvKind value) {
  if (seen == value) return seen;
  auto numeric = [](CsvKind k) { return k == CsvKind::Integer || k == CsvKind::Real; };
  if (numeric(seen) && numeric(value)) return CsvKind::Real;
  return CsvKind::Text;
}

Variant CsvCellValue(std::string_view text, bool null, CsvKind kind) {
  if (null) return Variant::Null();
  Variant value;
  if (kParsers[static_cast<int>(kind)](text, value)) return value;
  // A quoted empty cell of a column of another kind than text has no value either.
  if (text.empty()) return Variant::Null();
  // An integer column's value that does not fit 32 bits is still a number.
  if (kind == CsvKind::Integer && ParseReal(text, value)) return value;
  // This parse succeeds, since KindOfValue chose a kind whose parser took the same text; abc in a
  // date column becomes text.
  kParsers[static_cast<int>(KindOfValue(text))](text, value);
  return value;
}

}  // namespace quor
