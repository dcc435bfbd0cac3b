// SPDX-License-Identifier: MIT
// quor select [OPTIONS] [--columns EXPR;EXPR...] CONDITION: the records for which the
// condition is true, as CSV with a header line or in another format (cli/row_formats.h).
// Without --columns every field is a column.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/command.h"
#include "cli/progress.h"
#include "cli/pushdown_setup.h"
#include "cli/row_formats.h"
#include "db/table.h"
#include "engine/quor.h"
#include "engine/run_limits.h"
#include "rtl/exceptions.h"
#include "rtl/text_chars.h"

namespace quor::cli {
namespace {

// Splits at ';' outside text and date literals, so 'a;b' stays one expression.
std::vector<std::string> SplitColumns(const std::string& text) {
  std::vector<std::string> parts;
  std::string current;
  char closing = 0;
  for (char c : text) {
    if (closing) {
      if (c == closing) closing = 0;
    } else if (c == '\'' || c == '"') {
      closing = c;
    } else if (c == '{') {
      closing = '}';
    } else if (c == ';') {
      parts.push_back(current);
      current.clear();
      continue;
    }
    current += c;
  }
  parts.push_back(current);
  return parts;
}

struct Column {
  std::string Title;  // UTF-8
  std::string Source;  // what an error names: "field NAME" or "column EXPRESSION"
  std::function<Variant()> Value;
};

// An error on one record: the library's error, with the record and the field, column or
// condition it happened in after its message. It is reported under the class of the error
// it stands for.
class RecordError : public Exception {
 public:
  RecordError(const Exception& cause, const std::string& where)
      : Exception(cause.Message() + " (" + where + ")"), className_(cause.ClassName()) {}
  const char* ClassName() const noexcept override { return className_.c_str(); }

 private:
  std::string className_;
};

// What `compute` gives; an error it raises is raised again naming `where`. The end of the
// run (a deadline that passed, a cancel) concerns no record and passes as it is.
template <class Compute>
auto AtRecord(const std::string& where, Compute&& compute) -> decltype(compute()) {
  try {
    return compute();
  } catch (const EQuorError& e) {
    if (e.Message() == SQuorTimedOut || e.Message() == SQuorCancelled) throw;
    throw RecordError(e, where);
  } catch (const Exception& e) {
    throw RecordError(e, where);
  }
}

int RunSelect(const std::vector<std::string>& args) {
  std::vector<OptionSpec> specs = EngineOptionSpecs();
  specs.push_back({"columns", true});
  specs.push_back({"format", true});
  specs.push_back({"limit", true});
  for (const OptionSpec& spec : PushDownOptionSpecs()) specs.push_back(spec);
  const CommandLine line = ParseArguments(args, specs, 1, 1);
  if (!line.Has("table")) throw UsageError("select needs --table");
  const std::string format = line.Value("format", "csv");
  std::unique_ptr<RowWriter> writer = MakeRowWriter(format, stdout);
  if (!writer) throw UsageError("the format must be one of " + RowFormatNames() + ", not '" + format + "'");
  // -1: every row.
  const int limit = line.Has("limit")
                        ? ParseIntArgument(line.Value("limit"), "the limit", 0, INT32_MAX)
                        : -1;
  const EngineSetup setup(line, true);
  TDataSet* table = setup.Table();
  const std::string conditionText = FromUtf8Argument(line.Positional[0], "the condition");
  const PushDownPlan plan = ApplyPushDown(line, setup, conditionText);
  if (plan.explained) return 0;
  // A record is named by its number in the table, as --record counts, or among the
  // records the database selected when the condition went there.
  const std::string recordWord = plan.selectedByDatabase ? "selected record " : "record ";

  std::vector<std::unique_ptr<TQuor>> quors;
  std::vector<Column> columns;
  if (line.Has("columns")) {
    for (const std::string& part : SplitColumns(line.Value("columns"))) {
      quors.push_back(setup.NewQuor());
      TQuor* quor = quors.back().get();
      quor->SetExpression(FromUtf8Argument(part, "a column"));
      columns.push_back({part, "column " + part, [quor] { return quor->AsVariant(); }});
    }
  } else {
    for (int i = 0; i < table->FieldCount(); ++i) {
      TField* field = table->Fields(i);
      columns.push_back({NormalizedUtf8(field->FieldName()), "field " + field->FieldName(),
                         [field] { return field->AsVariant(); }});
    }
  }

  std::unique_ptr<TQuor> condition = setup.NewQuor();
  condition->SetExpression(conditionText);

  std::vector<std::string> titles;
  for (const Column& c : columns) titles.push_back(c.Title);
  writer->Header(titles);
  std::atomic<int64_t> recordsDone{0};
  const ProgressMeter progress([&recordsDone] { return recordsDone.load(std::memory_order_relaxed); });
  std::vector<FormattedCell> cells;
  int rows = 0;
  for (table->First(); rows != limit && !table->Eof(); table->Next()) {
    recordsDone.fetch_add(1, std::memory_order_relaxed);
    condition->CheckCancelled();
    const std::string record = recordWord + std::to_string(table->RecordIndex() + 1);
    if (!AtRecord(record + ", condition", [&] { return condition->AsBoolean(); })) continue;
    cells.clear();
    for (const Column& c : columns)
      cells.push_back(AtRecord(record + ", " + c.Source, [&] { return writer->Format(c.Value()); }));
    writer->Row(cells);
    ++rows;
  }
  writer->Finish();
  return 0;
}

const CommandRegistrar kSelect{
    {"select",
     "--table FILE[:TABLE] [OPTIONS] [--columns EXPR;EXPR...] [--format F] [--limit N] CONDITION",
     "Print the records for which a condition is true, as CSV or another format",
     RunSelect,
     "Takes the options of 'quor eval'. Columns are expressions separated by ';'\n"
     "(every field when --columns is not given); values are written as in result lines.\n"
     "--format: csv (the default; texts unescaped unless they hold a NUL character), tsv\n"
     "(texts escaped), jsonl (one JSON object per row) or table (aligned columns).\n"
     "--limit N stops after N rows. --no-pushdown and --explain as\n"
     "for 'quor count'. An error stops the rows; its line goes to standard error and\n"
     "names the record (as --record counts it, or among the records the database\n"
     "selected) and the field, column or condition.",
     true}};

}  // namespace
}  // namespace quor::cli
