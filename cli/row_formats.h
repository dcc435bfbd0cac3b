// SPDX-License-Identifier: MIT
#pragma once

// The formats quor select writes its rows in (--format):
//   csv    a header line, fields quoted when they hold a separator, a quote or a line
//          break; a null is an empty field; a text holding a NUL is written in the
//          escaped form of result lines
//   tsv    a header line, fields separated by tabs; texts escaped as result lines
//          escape them (\t, \n, \r, \\, \xNN), so a field never holds a tab or a line
//          break; a null is an empty field
//   jsonl  one JSON object per row, the column titles its keys; numbers and logicals as
//          JSON has them, null as null, texts and dates as strings (dates in ISO form),
//          a NUL as \u0000
//   table  columns aligned for a terminal under a header and a rule, numbers to the
//          right; texts escaped as in result lines; a null is blank. Widths come from
//          the first rows, which are held until there are enough of them

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "rtl/variant.h"

namespace quor::cli {

// One value as a format writes it, and whether it is a number.
struct FormattedCell {
  std::string text;
  bool number = false;
};

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // A value as the format writes it; raises what ValueText raises (a real that is not
  // finite, a date outside the calendar).
  virtual FormattedCell Format(const Variant& value) const = 0;
  // `titles` are UTF-8.
  virtual void Header(const std::vector<std::string>& titles) = 0;
  virtual void Row(const std::vector<FormattedCell>& cells) = 0;
  // Writes what is still held.
  virtual void Finish() {}
};

// The names --format takes, for usage lines: "csv, tsv, jsonl, table".
std::string RowFormatNames();
// The writer of a format to `out`; nullptr for a name that is none.
std::unique_ptr<RowWriter> MakeRowWriter(const std::string& format, FILE* out);

}  // namespace quor::cli
