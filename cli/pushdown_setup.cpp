// SPDX-License-Identifier: MIT
#include "cli/pushdown_setup.h"

#include <cstdio>
#include <memory>

#include "db/table.h"
#include "engine/quor.h"
#include "postgres/pg_table.h"
#include "pushdown/table_pushdown.h"
#include "rtl/text_chars.h"

namespace quor::cli {

std::vector<OptionSpec> PushDownOptionSpecs() {
  return {{"no-pushdown", false}, {"explain", false}};
}

namespace {

void PrintExplain(const std::string& select, const std::string& placeholder, int first,
                  const pushdown::Translation& translation, bool forCount) {
  std::string text = "SQL: " + select + "\n";
  if (forCount && !translation.sure.empty())
    text += "counted by the database: " + translation.sure + "\n";
  for (size_t i = 0; i < translation.parameters.size(); ++i)
    text += placeholder + std::to_string(first + static_cast<int>(i)) + " = " +
            ResultLine(translation.parameters[i]) + "\n";
  if (translation.kept.empty()) text += "kept: nothing\n";
  for (const std::string& part : translation.kept) text += "kept: " + NormalizedUtf8(part) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

PushDownPlan ApplyPushDown(const CommandLine& line, const EngineSetup& setup,
                           const std::string& condition, bool forCount) {
  PushDownPlan plan;
  TDataSet* dataSet = setup.Table();
  auto* table = dynamic_cast<TTable*>(dataSet);
  auto* pgTable = dynamic_cast<TPgTable*>(dataSet);
  const bool explain = line.Has("explain");
  pushdown::Translation translation;
  // Strict runs fail on the first record that fails: every record must reach Quor.
  const bool allowed = !line.Has("no-pushdown") && !line.Has("strict") &&
                       !line.Has("no-dataset") && dataSet && dataSet->Active();
  const bool noCondition = IsBlankExpression(condition);
  if (allowed && !noCondition) {
    std::unique_ptr<TQuor> quor = setup.NewQuor();
    quor->SetExpression(condition);
    quor->Compile();
    if (std::shared_ptr<const Program> program = quor->CompiledProgram()) {
      if (table) translation = pushdown::TranslateForTable(*program, *table, quor->ForceString());
      if (pgTable)
        translation = pushdown::TranslateForTable(*program, *pgTable, quor->ForceString());
    }
  } else if (!noCondition) {
    translation.kept.push_back(condition);
  }
  // Only a server gains by counting itself: it spares moving every matching row to the
  // client. SQLite hands rows over in the same process, where the second pass over the
  // table that the certain records need costs more than computing them here.
  const bool countSure = forCount && pgTable && !translation.sure.empty();
  const int64_t budget = setup.BudgetForReopening();
  if (!translation.where.empty() || (budget > 0 && dataSet && dataSet->Active())) {
    // The records the database counts for certain are left out of those read.
    const std::string where =
        countSure ? "(" + translation.where + ") AND NOT " + translation.sure : translation.where;
    dataSet->Close();
    if (table) table->SetRowFilter(where, translation.parameters);
    if (pgTable) pgTable->SetRowFilter(where, translation.parameters);
    if (budget > 0 && table) table->SetMemoryBudget(budget);
    if (budget > 0 && pgTable) pgTable->SetMemoryBudget(budget);
    dataSet->Open();
    plan.selectedByDatabase = !where.empty();
    if (countSure && !explain) {
      if (table) plan.countedByDatabase = table->CountRowsWhere(translation.sure);
      if (pgTable) plan.countedByDatabase = pgTable->CountRowsWhere(translation.sure);
    }
  }
  if (explain && table)
    PrintExplain("SELECT * FROM " + table->ReadSource(), "?", TTable::kFirstFilterParameter,
                 translation, forCount);
  if (explain && pgTable) PrintExplain(pgTable->SelectText(), "$", 1, translation, forCount);
  plan.explained = explain;
  return plan;
}

}  // namespace quor::cli
