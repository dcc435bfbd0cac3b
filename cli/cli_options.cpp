// SPDX-License-Identifier: MIT
#include "cli/cli_options.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "csv/csv_table.h"
#include "db/table.h"
#include "engine/quor.h"
#include "postgres/pg_table.h"
#include "rtl/codepage.h"
#include "rtl/text_chars.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/resources.h"

namespace quor::cli {
namespace {

// Turns the command line of the expression commands into a ready table and configured components,
// and turns values into printed text. EngineSetup reads the run bounds first, then the settings,
// opens the table, moves to the record and computes the variables; each step relies on the ones
// before it. NewQuor then gives each component the same settings, table and variables. ValueText
// picks the text form by the value's type, and ResultLine puts the kind in front.
bool IsFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The field delimiter of a table given as a CSV or TSV file, or 0 for an SQLite file:
// --table-format names it, else the file's extension does.
char CsvDelimiter(const CommandLine& line, const std::string& spec) {
  static const struct {
    const char* name;
    char delimiter;
  } kFormats[] = {{"csv", ','}, {"tsv", '\t'}};
  // The option outranks the extension and must match exactly in lower case, whereas an extension
  // is folded first, so "DATA.CSV" counts as csv.
  if (line.Has("table-format")) {
    const std::string format = line.Value("table-format");
    for (const auto& f : kFormats)
      if (format == f.name) return f.delimiter;
    if (format == "sqlite") return 0;
    throw UsageError("the table format must be csv, tsv or sqlite, not '" + format + "'");
  }
  const size_t dot = spec.rfind('.');
  // A dot before a slash belongs to a folder name: "data.csv/base" has no extension. In
  // "base.db:items" the extension is "db:items", which matches no format and so means SQLite.
  if (dot == std::string::npos || spec.find('/', dot) != std::string::npos) return 0;
  std::string extension = spec.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& f : kFormats)
    if (extension == f.name) return f.delimiter;
  return 0;
}

// --types NAME=KIND,NAME=KIND...
std::vector<std::pair<std::string, CsvKind>> ColumnKinds(const CommandLine& line) {
  std::vector<std::pair<std::string, CsvKind>> kinds;
  for (const std::string& list : line.All("types")) {
    size_t from = 0;
    // The comparison includes the end of the list, so an empty list or a trailing comma yields an
    // empty item, which is refused below.
    while (from <= list.size()) {
      size_t comma = list.find(',', from);
      if (comma == std::string::npos) comma = list.size();
      const std::string item = list.substr(from, comma - from);
      // The last equals sign separates the kind, so a column name may itself hold one: "a=b=real"
      // names the column "a=b".
      const size_t eq = item.rfind('=');
      const CsvKindInfo* kind = eq == std::string::npos ? nullptr : FindCsvKind(item.substr(eq + 1));
      if (!kind || eq == 0)
        throw UsageError("--types wants NAME=KIND (integer, real, date, logical, text), not '" +
                         item + "'");
      kinds.emplace_back(FromUtf8Argument(item.substr(0, eq), "a column name"), kind->kind);
      from = comma + 1;
    }
  }
  return kinds;
}

bool IsIdentifier(const std::string& name) {
  if (name.empty()) return false;
  // The ranges are spelled out so that the process locale cannot add letters.
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(name[0])) return false;
  return std::all_of(name.begin(), name.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

std::string DateText(TDateTime value) {
  int year, month, day, hour, minute, second, msec;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour,
                minute, second, msec);
  return buf;
}

std::string CurrencyText(Currency value) {
  // Four decimals of the value times 10000, without going through a real.
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude has
  // no signed form. The sign is printed apart, since -5000 has the whole part 0 and must still
  // give "-0.5000".
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu.%04llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / 10000),
                static_cast<unsigned long long>(magnitude % 10000));
  return buf;
}

// Keeps a text on one output line. The backslash is doubled so that an escape can be told from the
// same characters in the text.
std::string EscapedText(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (unsigned char c : utf8) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Other control characters become two hexadecimal digits, 27 giving \x1B. The bytes are
        // unsigned here, so those of multi-byte UTF-8 characters are above 32 and pass unchanged.
        if (c < 32) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

// std::to_chars would write "inf" or "nan" without complaint, so such values are turned into
// errors before printing.
double FiniteReal(double value) {
  if (std::isnan(value)) throw EInvalidOp(SInvalidOp);
  if (std::isinf(value)) throw EOverflow(SOverflow);
  return value;
}

}  // namespace

// --- command line -----------------------------------------------------------------------

std::vector<OptionSpec> EngineOptionSpecs() {
  // The flag beside each name is true for the options that take a value.
  return {{"table", true},           {"record", true},         {"var", true},
          {"strict", false},         {"no-force-string", false}, {"decimal-separator", false},
          {"no-dataset", false},     {"no-files", false},      {"timeout", true},
          {"max-memory", true},      {"table-format", true},   {"no-header", false},
          {"types", true}};
}

// --- run bounds -------------------------------------------------------------------------

std::vector<OptionSpec> RunBounds::OptionSpecs() { return {{"timeout", true}, {"max-memory", true}}; }

RunBounds::RunBounds(const CommandLine& line) {
  if (line.Has("timeout")) {
    const std::string text = line.Value("timeout");
    // strtod sets errno on a range error but does not clear it, so an older error would otherwise
    // be taken for this one. The end pointer exposes trailing text such as "5s", and the negated
    // comparison below also refuses a NaN.
    errno = 0;
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // A week at most keeps the deadline far from the clock's range.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE ||
        !(seconds > 0) || seconds > 7 * 24 * 3600.0)
      throw UsageError("the timeout must be a positive number of seconds, not '" + text + "'");
    hasDeadline_ = true;
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(seconds));
  }
  if (line.Has("max-memory")) {
    const int megabytes = ParseIntArgument(line.Value("max-memory"), "the memory size", 1, 1 << 20);
    // The widening comes before the shift: the largest size, 1048576 megabytes, is 2 to the power
    // 40 bytes and would overflow an int.
    maxRunMemory_ = size_t(megabytes) << 20;
  }
}

// A bound that was not given is not set, which leaves the component its own default.
void RunBounds::ApplyTo(TQuor& quor) const {
  if (hasDeadline_) quor.SetDeadline(deadline_);
  if (maxRunMemory_) quor.SetMaxRunMemory(maxRunMemory_);
}

// --- engine setup -----------------------------------------------------------------------

EngineSetup::EngineSetup(const CommandLine& line, bool pushDownFollows) : bounds_(line) {
  // The bounds were read in the initializer list, so the time spent opening the table below
  // already counts against the deadline.
  LoadSettingsFromEnvironment();
  strict_ = line.Has("strict");
  forceString_ = !line.Has("no-force-string");
  decimalSeparator_ = line.Has("decimal-separator");
  enableDataSet_ = !line.Has("no-dataset");
  allowFileFunctions_ = !line.Has("no-files");

  if (line.Has("table")) {
    // A table that will be reopened through the condition streams at first: reading it
    // whole only to learn its columns would read it twice.
    const bool reopened = pushDownFollows && !line.Has("no-pushdown") && !line.Has("strict") &&
                          !line.Has("no-dataset");
    const std::string spec = FromUtf8Argument(line.Value("table"), "the table");
    // The last colon splits off the table name, because a PostgreSQL URI holds earlier ones, after
    // its scheme and possibly before a port.
    const size_t colon = spec.rfind(':');
    const char delimiter = IsPgTableSpec(spec) ? 0 : CsvDelimiter(line, spec);
    // These options would have no effect on other tables, so they are refused instead of being
    // ignored.
    if ((line.Has("no-header") || line.Has("types")) && !delimiter)
      throw UsageError("--no-header and --types are for CSV and TSV tables");
    if (delimiter) {
      auto table = std::make_unique<TCsvTable>();
      // A CSV file holds a single table, so the text is taken whole and a colon in it is part of
      // the path.
      table->SetFileName(spec);
      table->SetDelimiter(delimiter);
      table->SetHasHeader(!line.Has("no-header"));
      table->SetColumnKinds(ColumnKinds(line));
      table_ = std::move(table);
    } else if (IsPgTableSpec(spec)) {
      // URI:TABLE; the URI's own colon comes first.
      if (colon + 1 >= spec.size() || spec.compare(colon, 3, "://") == 0)
        throw UsageError("--table wants URI:TABLE for PostgreSQL");
      auto table = std::make_unique<TPgTable>();
      table->SetConnection(spec.substr(0, colon));
      table->SetTableName(spec.substr(colon + 1));
      if (reopened) {
        // The table's own budget is kept for the reopening before the smallest one replaces it, so
        // the order of these two lines matters.
        budgetForReopening_ = table->MemoryBudget();
        table->SetMemoryBudget(1);
      }
      table_ = std::move(table);
    } else {
      auto table = std::make_unique<TTable>();
      table->SetReadOnly(true);
      // FILE:TABLE, unless the whole text names a file (a path may hold a colon).
      if (colon != std::string::npos && colon > 0 && colon + 1 < spec.size() && !IsFile(spec)) {
        table->SetDatabaseName(spec.substr(0, colon));
        table->SetTableName(spec.substr(colon + 1));
      } else {
        table->SetTableName(spec);
      }
      if (reopened) {
        budgetForReopening_ = table->MemoryBudget();
        table->SetMemoryBudget(1);
      }
      table_ = std::move(table);
    }
    // The table opens after its settings are in place, whichever kind it is.
    table_->Open();
  }

  if (line.Has("record")) {
    if (!table_) throw UsageError("--record needs --table");
    const int count = table_->RecordCount();
    // Tested apart because a range from 1 to 0 would admit no record number at all.
    if (count == 0) throw UsageError("the table has no records");
    const int n = ParseIntArgument(line.Value("record"), "the record", 1, count);
    table_->First();
    // First() already stands on record 1, so record 3 takes two steps. The table stays there, and
    // the variables below are computed on that record.
    for (int i = 1; i < n && !table_->Eof(); ++i) table_->Next();
  }

  // Each variable is computed once, by a component that knows the variables before it.
  for (const std::string& definition : line.All("var")) {
    // The first equals sign ends the name, so the expression may contain comparisons: "a=b=1"
    // defines a as the result of "b=1".
    const size_t eq = definition.find('=');
    if (eq == std::string::npos) throw UsageError("--var wants NAME=EXPR, not '" + definition + "'");
    const std::string name = FromUtf8Argument(definition.substr(0, eq), "the variable name");
    if (!IsIdentifier(name)) throw UsageError("'" + definition.substr(0, eq) + "' is no variable name");
    const std::string expression = FromUtf8Argument(definition.substr(eq + 1), "the variable's expression");
    // The new component knows the variables stored so far. The current one is added after its
    // value is computed, so an expression cannot refer to its own variable.
    std::unique_ptr<TQuor> quor = NewQuor();
    if (quor->VariableIndex(name) >= 0) throw UsageError("variable '" + name + "' given twice");
    quor->SetExpression(expression);
    variables_.emplace_back(name, quor->AsVariant());
  }
}

// Defined here, where TDataSet is a complete type; the header just declares it, and unique_ptr
// needs the full type to delete the table.
EngineSetup::~EngineSetup() = default;

std::unique_ptr<TQuor> EngineSetup::NewQuor() const {
  auto quor = std::make_unique<TQuor>();
  Configure(*quor);
  return quor;
}

void EngineSetup::Configure(TQuor& quor) const {
  quor.SetNullOnCalcError(!strict_);
  quor.SetForceString(forceString_);
  quor.SetUseDecimalSeparator(decimalSeparator_);
  quor.SetEnableDataSet(enableDataSet_);
  quor.SetAllowFileFunctions(allowFileFunctions_);
  // The table remains owned by this setup, so the setup must outlive the use of its components.
  // Without --table the pointer is null.
  quor.SetDataSet(table_.get());
  bounds_.ApplyTo(quor);
  for (const auto& [name, value] : variables_) quor.AddVariable(name, value);
}

// --- printing ---------------------------------------------------------------------------

std::string ShortestReal(double value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, FiniteReal(value));
  // to_chars writes no terminating zero, so the length comes from the returned pointer. The buffer
  // is ample for the shortest form of a double, which takes at most 24 characters.
  return std::string(buf, r.ptr);
}

std::string ValueText(const Variant& value, bool escapeText) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
      return {};
    case VarType::Integer:
    case VarType::SmallInt:
    case VarType::Byte:
      return std::to_string(value.RawInt());
    case VarType::Real:
      return ShortestReal(value.RawReal());
    case VarType::Single: {
      char buf[64];
      // Printed as a float on purpose: widened to double, 0.1 would come out as
      // 0.10000000149011612. The call below serves as a check and its result is dropped.
      const float f = value.RawSingle();
      FiniteReal(f);
      const auto r = std::to_chars(buf, buf + sizeof buf, f);
      return std::string(buf, r.ptr);
    }
    case VarType::Currency:
      return CurrencyText(value.RawCurrency());
    case VarType::Date:
      return DateText(value.RawReal());
    case VarType::Text: {
      const std::string utf8 = NormalizedUtf8(value.RawText());
      return escapeText ? EscapedText(utf8) : utf8;
    }
    case VarType::Logical:
      return value.RawLogical() ? "true" : "false";
  }
  return {};
}

std::string ResultLine(const Variant& value) {
  std::string line = VarTypeName(value.Type());
  // A text of length zero still gets the space after its kind, while the empty and null values end
  // right after theirs.
  if (!value.IsEmpty() && !value.IsNull()) line += " " + ValueText(value);
  return line;
}

}  // namespace quor::cli
