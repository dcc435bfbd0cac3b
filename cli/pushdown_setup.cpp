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
                  const pushdown::Translation& translation) {
  std::string text = "SQL: " + select + "\n";
  for (size_t i = 0; i < translation.parameters.size(); ++i)
    text += placeholder + std::to_string(first + static_cast<int>(i)) + " = " +
            ResultLine(translation.parameters[i]) + "\n";
  if (translation.kept.empty()) text += "kept: nothing\n";
  for (const std::string& part : translation.kept) text += "kept: " + NormalizedUtf8(part) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

bool ApplyPushDown(const CommandLine& line, const EngineSetup& setup,
                   const std::string& condition) {
  TDataSet* dataSet = setup.Table();
  auto* table = dynamic_cast<TTable*>(dataSet);
  auto* pgTable = dynamic_cast<TPgTable*>(dataSet);
  const bool explain = line.Has("explain");
  pushdown::Translation translation;
  // Strict runs fail on the first record that fails: every record must reach Quor.
  const bool allowed = !line.Has("no-pushdown") && !line.Has("strict") &&
                       !line.Has("no-dataset") && dataSet && dataSet->Active();
  if (allowed && !condition.empty()) {
    std::unique_ptr<TQuor> quor = setup.NewQuor();
    quor->SetExpression(condition);
    quor->Compile();
    if (std::shared_ptr<const Program> program = quor->CompiledProgram()) {
      if (table) translation = pushdown::TranslateForTable(*program, *table, quor->ForceString());
      if (pgTable)
        translation = pushdown::TranslateForTable(*program, *pgTable, quor->ForceString());
    }
  } else if (!condition.empty()) {
    translation.kept.push_back(condition);
  }
  if (!translation.where.empty()) {
    dataSet->Close();
    if (table) table->SetRowFilter(translation.where, translation.parameters);
    if (pgTable) pgTable->SetRowFilter(translation.where, translation.parameters);
    dataSet->Open();
  }
  if (explain && table)
    PrintExplain("SELECT * FROM " + table->ReadSource(), "?", TTable::kFirstFilterParameter,
                 translation);
  if (explain && pgTable) PrintExplain(pgTable->SelectText(), "$", 1, translation);
  return explain;
}

}  // namespace quor::cli
