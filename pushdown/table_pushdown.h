// SPDX-License-Identifier: MIT
#pragma once

// Push-down onto a table: the translation of a condition for the table's columns.

#include "db/table.h"
#include "engine/program.h"
#include "postgres/pg_table.h"
#include "pushdown/translator.h"

namespace quor::pushdown {

// The part of `program` (compiled for the open `table`) that SQLite can compute, with its
// values numbered from TTable::kFirstFilterParameter, ready for TTable::SetRowFilter.
Translation TranslateForTable(const Program& program, const TTable& table, bool forceString);

// The same for a PostgreSQL table, its values numbered from $1.
Translation TranslateForTable(const Program& program, const TPgTable& table, bool forceString);

}  // namespace quor::pushdown
