#include "cli/pushdown_setup.h"

#include <cstdio>
#include <memory>

#include "db/table.h"
#include "engine/quor.h"
#include "pushdown/table_pushdown.h"
#include "rtl/codepage.h"

namespace quor::cli {

std::vector<OptionSpec> PushDownOptionSpecs() {
  return {{"no-pushdown", false}, {"explain", false}};
}

namespace {

void PrintExplain(const TTable& table, const pushdown::Translation& translation) {
  std::string text = "SQL: SELECT * FROM " + table.ReadSource() + "\n";
  for (size_t i = 0; i < translation.parameters.size(); ++i)
    text += "?" + std::to_string(TTable::kFirstFilterParameter + static_cast<int>(i)) + " = " +
            ResultLine(translation.parameters[i]) + "\n";
  if (translation.kept.empty()) text += "kept: nothing\n";
  for (const std::string& part : translation.kept) text += "kept: " + Cp1250ToUtf8(part) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

bool ApplyPushDown(const CommandLine& line, const EngineSetup& setup,
                   const std::string& condition) {
  TTable* table = setup.Table();
  const bool explain = line.Has("explain");
  pushdown::Translation translation;
  // Strict runs fail on the first record that fails: every record must reach Quor.
  const bool allowed = !line.Has("no-pushdown") && !line.Has("strict") &&
                       !line.Has("no-dataset") && table && table->Active();
  if (allowed && !condition.empty()) {
    std::unique_ptr<TQuor> quor = setup.NewQuor();
    quor->SetExpression(condition);
    quor->Compile();
    if (std::shared_ptr<const Program> program = quor->CompiledProgram())
      translation = pushdown::TranslateForTable(*program, *table, quor->ForceString());
  } else if (!condition.empty()) {
    translation.kept.push_back(condition);
  }
  if (!translation.where.empty()) {
    table->Close();
    table->SetRowFilter(translation.where, translation.parameters);
    table->Open();
  }
  if (explain && table) PrintExplain(*table, translation);
  return explain;
}

}  // namespace quor::cli
