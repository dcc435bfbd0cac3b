// SPDX-License-Identifier: MIT
#include "pushdown/table_pushdown.h"

namespace quor::pushdown {

// Both overloads wrap a table in a lookup from field names to SQL columns and hand it to Translate
// with the dialect and first placeholder number that table's row filter expects. The lookup
// captures the table by reference and is used only during that call.
Translation TranslateForTable(const Program& program, const TTable& table, bool forceString) {
  const auto lookup = [&table](const std::string& name, ColumnInfo& column) {
    const TField* field = table.FindField(name);
    if (!field) return false;
    column.sqlName = table.ColumnName(field);
    column.type = field->DataType();
    column.numbersAreReals = table.ColumnReadsNumbersAsReals(field);
    // A field without a column name counts as not found, so a comparison on it is kept for Quor.
    return !column.sqlName.empty();
  };
  TranslateOptions options;
  options.dialect = Dialect::SQLite;
  options.forceString = forceString;
  options.firstParameter = TTable::kFirstFilterParameter;
  return Translate(program, lookup, options);
}

Translation TranslateForTable(const Program& program, const TPgTable& table, bool forceString) {
  const auto lookup = [&table](const std::string& name, ColumnInfo& column) {
    const TField* field = table.FindField(name);
    // Refusing the column here keeps its comparisons out of the SQL, where the server could judge
    // them differently from Quor.
    if (!field || !table.ComparesAsField(field)) return false;
    column.sqlName = table.ColumnName(field);
    column.type = field->DataType();
    return true;
  };
  TranslateOptions options;
  options.dialect = Dialect::PostgreSQL;
  options.forceString = forceString;
  options.firstParameter = 1;
  return Translate(program, lookup, options);
}

}  // namespace quor::pushdown
