// SPDX-License-Identifier: MIT
// quor eval [OPTIONS] EXPRESSION | -: computes an expression and prints its result line;
// with "-" every line of the standard input is one expression.

#include <cstdio>
#include <iostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/command.h"
#include "engine/quor.h"
#include "rtl/exceptions.h"

namespace quor::cli {
namespace {

// Computes expressions with one TQuor and prints each result as a line on standard output. RunEval
// builds the engine from the options, then either computes its single positional argument or hands
// the engine to EvalLines, which reads expressions from standard input. Both paths go through
// Compute, which must set the expression before it asks for the value. For a single expression
// errors leave to the caller, while EvalLines turns UsageError and Exception into output lines and
// reads on.
Variant Compute(TQuor& quor, const std::string& expression) {
  quor.SetExpression(expression);
  Variant result;
  quor.Calculate(result);
  return result;
}

// One expression per line; a failing line prints its error line and the rest go on. The
// run itself succeeds: every line has its answer, errors included.
int EvalLines(TQuor& quor) {
  std::string line;
  while (std::getline(std::cin, line)) {
    // Input with CR LF line ends keeps its '\r' after getline, and it must not become part of the
    // expression. An empty line is computed like the others, not skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      const Variant result = Compute(quor, FromUtf8Argument(line, "the expression"));
      std::printf("%s\n", ResultLine(result).c_str());
    } catch (const UsageError& e) {
      // FromUtf8Argument raises this for a line that is not valid UTF-8. Here it is one more
      // answer, whereas for a single expression it ends the run with status 2.
      std::printf("error UsageError: %s\n", e.what());
    } catch (const Exception& e) {
      std::printf("error %s: %s\n", e.ClassName(), ToUtf8(e.Message()).c_str());
    }
  }
  return 0;
}

int RunEval(const std::vector<std::string>& args) {
  // Exactly one positional argument is accepted, so Positional[0] exists below. An expression that
  // starts with "--" must follow a bare "--", as in "eval -- --5"; "-5" needs none.
  const CommandLine line = ParseArguments(args, EngineOptionSpecs(), 1, 1);
  const EngineSetup setup(line);
  std::unique_ptr<TQuor> quor = setup.NewQuor();
  if (line.Positional[0] == "-") return EvalLines(*quor);
  const Variant result = Compute(*quor, FromUtf8Argument(line.Positional[0], "the expression"));
  std::printf("%s\n", ResultLine(result).c_str());
  return 0;
}

const CommandRegistrar kEval{
    {"eval", "[OPTIONS] EXPRESSION | -",
     "Compute an expression and print its result as KIND TEXT",
     RunEval,
     "With '-' every line of the standard input is an expression of its own.\n"
     "options:\n"
     "  --table FILE[:TABLE]  bind an SQLite table, or a CSV or TSV file (.csv, .tsv)\n"
     "  --table-format F      csv, tsv or sqlite, whatever the file's name\n"
     "  --no-header           a CSV file's first line is a record (fields F1, F2, ...)\n"
     "  --types NAME=KIND,... CSV column kinds: integer, real, date, logical, text\n"
     "  --record N            compute on record N (1 is the first)\n"
     "  --var NAME=EXPR       add a variable (repeatable)\n"
     "  --strict              conversion errors are errors, not empty results\n"
     "  --no-force-string     do not turn a value beside a text into text\n"
     "  --decimal-separator   numbers use the locale's decimal separator\n"
     "  --no-dataset          names do not reach the table's fields\n"
     "  --no-files            refuse the functions with files, disks and the system\n"
     "                        (FileExists, DiskFree, SysErrorMessage, ...)\n"
     "  --timeout SECONDS     stop the computation when it runs longer\n"
     "                        (\"Computation timed out\")\n"
     "  --max-memory MB       the texts of one computation hold at most MB megabytes\n"
     "                        (256 by default)"}};

}  // namespace
}  // namespace quor::cli
