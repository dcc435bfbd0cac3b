// SPDX-License-Identifier: MIT
#pragma once

// Push-down: the part of a compiled condition a database can compute, as an SQL WHERE
// condition, so that the database returns fewer records.
//
// The condition sent is a necessary one: it holds on every record for which the whole
// condition is true, and it is exact wherever the database computes what Quor computes.
// Where it cannot tell (a value stored in a form the field reads differently, text beyond
// plain ASCII whose order or conversion may differ), it keeps the record. Quor computes
// the whole condition again on every record returned, so a count is the same with and
// without push-down.
//
// Translated: comparisons (=, <>, <, >, <=, >=) of a field with a constant, a number
// with an integer or real field, an ASCII text with a text field; `and` and `or` of such
// comparisons. An `and` at the top is split: its parts that translate are sent, the
// others are kept for Quor alone. Everything else is kept.

#include <functional>
#include <string>
#include <vector>

#include "db/dataset.h"
#include "engine/program.h"
#include "rtl/variant.h"

namespace quor::pushdown {

enum class Dialect { SQLite, PostgreSQL };

// The column a field reads: its name for SQL text (quoted, UTF-8) and the field's type.
struct ColumnInfo {
  std::string sqlName;
  TFieldType type = TFieldType::ftUnknown;
  // Every number the column gives is a real (SQLite: REAL affinity in a table).
  bool numbersAreReals = false;
};
// Finds the column of a field by the name the condition uses; false for a name that
// reaches no column (a calculated field).
using ColumnLookup = std::function<bool(const std::string& fieldName, ColumnInfo& column)>;

struct Translation {
  std::string where;                // empty when nothing is sent
  std::vector<Variant> parameters;  // the values of the placeholders, in order
  std::vector<std::string> kept;    // the and-ed parts not sent, as Quor text
  // Where nothing is kept: a condition, on the same placeholders, that is true only on
  // records for which the whole condition is certainly true (never null). A count may take
  // these records from the database's count(*) and compute only the others, `where` and
  // not `sure`. Empty when parts are kept.
  std::string sure;
};

struct TranslateOptions {
  Dialect dialect = Dialect::SQLite;
  bool forceString = true;  // the component's setting: it decides how a null field compares
  int firstParameter = 1;   // the number of the first placeholder
};

Translation Translate(const Program& program, const ColumnLookup& lookup,
                      const TranslateOptions& options);

}  // namespace quor::pushdown
