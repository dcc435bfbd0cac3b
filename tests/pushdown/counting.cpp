// SPDX-License-Identifier: MIT
#include "tests/pushdown/counting.h"

#include <cstdlib>
#include <filesystem>

#include "db/table.h"
#include "engine/quor.h"
#include "postgres/pg_table.h"
#include "pushdown/table_pushdown.h"

namespace quor::testing {
namespace {

// Translates `condition` for the open `table`, then reopens the table through it. With
// `certain`, the records it certainly holds on are left out and counted into `counted`.
template <class Table>
std::string PushDown(Table& table, const std::string& condition, bool forceString,
                     bool certain = false, int64_t* counted = nullptr) {
  // Used only to compile and translate; the caller counts with another TQuor.
  TQuor compiler;
  compiler.SetDataSet(&table);
  compiler.SetForceString(forceString);
  compiler.SetExpression(condition);
  compiler.Compile();
  const pushdown::Translation translation =
      pushdown::TranslateForTable(*compiler.CompiledProgram(), table, forceString);
  // Lets go of the table before it is closed and reopened. The filter is set in between, so that
  // it applies to the records the table then reads.
  compiler.SetDataSet(nullptr);
  table.Close();
  const bool sure = certain && !translation.sure.empty();
  // The parentheses keep an OR inside `where` from binding with the AND. Records that are sure to
  // match are left out here and counted by the database instead, so none is counted twice.
  table.SetRowFilter(sure ? "(" + translation.where + ") AND NOT " + translation.sure
                          : translation.where,
                     translation.parameters);
  table.Open();
  // Written only in this case, so callers start `counted` at 0, and with `certain` it must not be
  // null.
  if (sure) *counted = table.CountRowsWhere(translation.sure);
  return translation.where;
}

// Evaluates the full condition on whatever the table yields, even after a push-down, because the
// SQL may cover only a part of it.
int CountOf(TDataSet& table, const std::string& condition, bool forceString) {
  TQuor quor;
  quor.SetDataSet(&table);
  quor.SetForceString(forceString);
  quor.SetExpression(condition);
  return quor.CountRecords();
}

}  // namespace

std::string SampleFile() {
  namespace fs = std::filesystem;
  // The build's folder if the environment names it, else the folder of the running program.
  const fs::path dir = std::getenv("QUOR_BIN_DIR")
                           ? fs::path(std::getenv("QUOR_BIN_DIR"))
                           : fs::read_symlink("/proc/self/exe").parent_path();
  return (dir / "PLANETKY.DB").string();
}

// One side of an AND can be sent alone, as the rest is checked afterwards. An OR needs both sides:
// sending only Pert <> '' would lose records that match by Length(Name) > 12.
const std::vector<Case> kSampleCases = {
    {"Planet = 1", true},
    {"Between(Planet,5,10) or Between(Planet,500,510)", false},
    {"(Planet-5) <> 0 and 10/(Planet-5) > 0", false},
    {"Cond(Planet <> 5, 10/(Planet-5), 0) > 0", false},
    {"PLANET > 500 and Name < 'M' and Length(Name) > 3", true},
    {"PLANET < 100 or Name = 'Ceres'", true},
    {"M >= 100.5 and I < 10", true},
    {"5000 > PLANET", true},
    {"Pert = ''", true},
    {"Name > 'Z' or Name <= 'B'", true},
    {"Pert <> '' or Length(Name) > 12", false},
    {"not (PLANET > 500)", false},
    {"EPOCHA > {1.1.1990}", false},
    {"", false},
};

Counted Count(const std::string& file, const std::string& name, const std::string& condition,
              Way way, bool forceString) {
  TTable table;
  table.SetDatabaseName(file);
  table.SetTableName(name);
  table.SetReadOnly(true);
  // The budget is set before opening, when the table's records are read.
  if (way == Way::Streamed || way == Way::PushedStreamed) table.SetMemoryBudget(1);
  table.Open();
  Counted result;
  int64_t counted = 0;
  if (way == Way::Pushed || way == Way::PushedStreamed || way == Way::PushedCertain)
    result.where = PushDown(table, condition, forceString, way == Way::PushedCertain, &counted);
  // `counted` stays 0 unless the database counted the certain records; the two groups don't
  // overlap, so the sum is the full count.
  result.count = static_cast<int>(counted) + CountOf(table, condition, forceString);
  return result;
}

Counted CountPg(const std::string& uri, const std::string& name, const std::string& condition,
                bool pushDown, bool forceString, bool certain) {
  TPgTable table;
  table.SetConnection(uri);
  table.SetTableName(name);
  table.Open();
  Counted result;
  int64_t counted = 0;
  // `certain` implies the push-down, even if `pushDown` is false.
  if (pushDown || certain)
    result.where = PushDown(table, condition, forceString, certain, &counted);
  result.count = static_cast<int>(counted) + CountOf(table, condition, forceString);
  return result;
}

}  // namespace quor::testing
