// SPDX-License-Identifier: MIT
#pragma once

// What the expression commands (eval, count, select, integral) share: their options, the
// table and component they set up from them, and the printing of a value.
//
// Options common to eval, count and select:
//   --table FILE[:TABLE]  bind an SQLite table (the table named after the file by default),
//                         or URI:TABLE a PostgreSQL table (postgresql:///db?host=/dir:s.t),
//                         or a CSV or TSV file (FILE.csv, FILE.tsv)
//   --table-format F      csv, tsv or sqlite: what the --table file is, whatever its name
//                         (not --format: select's --format names what it writes)
//   --no-header           the CSV file's first line is a record; the fields are F1, F2, ...
//   --types NAME=KIND,... the kinds of CSV columns (integer, real, date, logical, text)
//                         in place of those inferred from the values
//   --record N            compute on record N (1 is the first) instead of the first
//   --var NAME=EXPR       add a variable whose value is EXPR computed once (repeatable;
//                         an EXPR may use the variables given before it)
//   --strict              conversion errors are errors instead of empty results
//   --no-force-string     a text beside a number is not made text first
//   --decimal-separator   numbers in expressions use the locale's decimal separator
//   --no-dataset          names do not reach the table's fields
//   --no-files            the functions with files, disks and the system are refused
//   --timeout SECONDS     a scan that runs longer fails with "Computation timed out"
//   --max-memory MB       the texts of one computation may hold at most MB megabytes

#include <chrono>
#include <cstddef>
#include <memory>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "rtl/variant.h"

namespace quor {
class TDataSet;
class TQuor;
}  // namespace quor

namespace quor::cli {

using CommandLine = ParsedArguments;

// The options every expression command takes, for ParseArguments.
std::vector<OptionSpec> EngineOptionSpecs();

// --timeout and --max-memory: how long the scans of one command may run, counted from the
// moment the options are read, and how much memory one computation's texts may hold.
class RunBounds {
 public:
  static std::vector<OptionSpec> OptionSpecs();
  // Raises UsageError for a timeout that is not a positive number of seconds or a memory
  // size that is not a whole number of megabytes from 1 to 1048576.
  explicit RunBounds(const CommandLine& line);
  void ApplyTo(TQuor& quor) const;

 private:
  bool hasDeadline_ = false;
  std::chrono::steady_clock::time_point deadline_;
  size_t maxRunMemory_ = 0;  // 0: the component's default
};

// The table and the settings the engine options describe; set up once per command.
class EngineSetup {
 public:
  // Loads the format settings from the process locale, opens the table, moves to the
  // record and computes the variables. Raises UsageError for bad option values and the
  // library's errors for a table that does not open or a variable that does not compute.
  // `pushDownFollows`: the command reopens the table through the condition (see
  // ApplyPushDown), so the first opening reads as little as it can.
  explicit EngineSetup(const CommandLine& line, bool pushDownFollows = false);
  ~EngineSetup();

  TDataSet* Table() const { return table_.get(); }
  // The memory budget the table takes back when it is reopened through the condition; 0
  // when it was opened with its own.
  int64_t BudgetForReopening() const { return budgetForReopening_; }
  // A new component with the options' settings, the table and the variables. The caller
  // owns it.
  std::unique_ptr<TQuor> NewQuor() const;

 private:
  void Configure(TQuor& quor) const;

  std::unique_ptr<TDataSet> table_;
  int64_t budgetForReopening_ = 0;
  bool strict_ = false;
  bool forceString_ = true;
  bool decimalSeparator_ = false;
  bool enableDataSet_ = true;
  bool allowFileFunctions_ = true;
  std::vector<std::pair<std::string, Variant>> variables_;
  RunBounds bounds_;
};

// A value as the result line shows it after its kind: see ResultLine. Raises EOverflow or
// EInvalidOp for a real that is not finite and EConvertError for a date outside the
// calendar. `escapeText` false gives text as plain UTF-8 (for CSV).
std::string ValueText(const Variant& value, bool escapeText = true);
// "KIND TEXT", or "KIND" alone for the empty and null values.
std::string ResultLine(const Variant& value);
// A real in the shortest form that reads back to the same double, "." as separator.
std::string ShortestReal(double value);

}  // namespace quor::cli
