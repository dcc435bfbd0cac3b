// SPDX-License-Identifier: MIT
// quor select [OPTIONS] [--columns EXPR;EXPR...] CONDITION: the records for which the
// condition is true, as CSV with a header line. Without --columns every field is a column.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/command.h"
#include "cli/pushdown_setup.h"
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

// One CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// A cell's text: a text as it is, but a text holding a NUL character, which most readers of
// the file take for its end, is written whole in the escaped form of result lines (\x00,
// backslashes doubled).
std::string CellText(const Variant& value) {
  const bool hasNul = value.IsText() && value.RawText().find('\0') != std::string_view::npos;
  return ValueText(value, hasNul);
}

void PrintRow(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += CsvField(fields[i]);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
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
  for (const OptionSpec& spec : PushDownOptionSpecs()) specs.push_back(spec);
  const CommandLine line = ParseArguments(args, specs, 1, 1);
  if (!line.Has("table")) throw UsageError("select needs --table");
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

  std::vector<std::string> fields;
  for (const Column& c : columns) fields.push_back(c.Title);
  PrintRow(fields);
  for (table->First(); !table->Eof(); table->Next()) {
    condition->CheckCancelled();
    const std::string record = recordWord + std::to_string(table->RecordIndex() + 1);
    if (!AtRecord(record + ", condition", [&] { return condition->AsBoolean(); })) continue;
    fields.clear();
    for (const Column& c : columns)
      fields.push_back(AtRecord(record + ", " + c.Source, [&] { return CellText(c.Value()); }));
    PrintRow(fields);
  }
  return 0;
}

const CommandRegistrar kSelect{
    {"select", "--table FILE[:TABLE] [OPTIONS] [--columns EXPR;EXPR...] CONDITION",
     "Print the records for which a condition is true, as CSV",
     RunSelect,
     "Takes the options of 'quor eval'. Columns are expressions separated by ';'\n"
     "(every field when --columns is not given); values are written as in result lines,\n"
     "texts unescaped unless they hold a NUL character. --no-pushdown and --explain as\n"
     "for 'quor count'. An error stops the rows; its line goes to standard error and\n"
     "names the record (as --record counts it, or among the records the database\n"
     "selected) and the field, column or condition.",
     true}};

}  // namespace
}  // namespace quor::cli
