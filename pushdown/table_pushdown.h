#pragma once

// Push-down onto an SQLite table: the translation of a condition for the table's columns.

#include "db/table.h"
#include "engine/program.h"
#include "pushdown/translator.h"

namespace quor::pushdown {

// The part of `program` (compiled for the open `table`) that SQLite can compute, with its
// values numbered from TTable::kFirstFilterParameter, ready for TTable::SetRowFilter.
Translation TranslateForTable(const Program& program, const TTable& table, bool forceString);

}  // namespace quor::pushdown
