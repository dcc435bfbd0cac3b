// SPDX-License-Identifier: MIT
#pragma once

// The subcommands of the `quor` program. Each lives in its own cli/cmd_*.cpp and adds
// itself to the table with a static registrar, so main.cpp never changes for a new one:
//
//   namespace quor::cli {
//   namespace {
//   int RunCount(const std::vector<std::string>& args) { ... }
//   const CommandRegistrar kCount{{"count", "TABLE CONDITION", "Count matching records", RunCount}};
//   }
//   }
//
// Exit status: 0 done, 1 the library raised an error (printed by main as
// "error CLASS: MESSAGE", on standard output unless the command says otherwise), 2 bad usage (a UsageError; main prints the command's usage on
// stderr). Output is UTF-8: library texts pass through ToUtf8 on the way out, arguments
// through FromUtf8Argument on the way in.

#include <functional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

namespace quor::cli {

struct Command {
  std::string Name;      // the word after `quor`
  std::string Synopsis;  // the arguments, as printed after the name in usage lines
  std::string Summary;   // one line for `quor --help`
  // Receives the arguments after the command name.
  std::function<int(const std::vector<std::string>& args)> Run;
  // More lines for `quor NAME --help`, when the summary is not enough.
  std::string Help = {};
  // The error line goes to standard error instead of standard output: for a command
  // whose standard output is data, where the line would be read as one more record.
  bool ErrorsToStandardError = false;
};

// Bad usage of a command: a missing or extra argument, an unknown option, a bad value.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void RegisterCommand(Command command);
// Registered commands, sorted by name.
std::vector<const Command*> Commands();
const Command* FindCommand(const std::string& name);

struct CommandRegistrar {
  explicit CommandRegistrar(Command command) { RegisterCommand(std::move(command)); }
};

// One option a command accepts: "--name VALUE" / "--name=VALUE" when it takes a value,
// a bare "--name" flag otherwise.
struct OptionSpec {
  std::string Name;  // without the leading "--"
  bool TakesValue = true;
};

// Options in the order given; a repeated option keeps every occurrence.
struct ParsedArguments {
  std::vector<std::string> Positional;
  std::vector<std::pair<std::string, std::string>> Options;  // flags have the value ""

  bool Has(const std::string& name) const;
  // The last value given for the option, or `fallback`.
  std::string Value(const std::string& name, const std::string& fallback = {}) const;
  std::vector<std::string> All(const std::string& name) const;
};

// Splits `args` into options and positional arguments. "--" ends the options; a lone "-"
// and any word not starting with "--" is positional (so negative numbers are too).
// Raises UsageError for an unknown option, a missing value or a value given to a flag,
// and when the number of positional arguments is outside [minPositional, maxPositional].
ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               const std::vector<OptionSpec>& options, size_t minPositional,
                               size_t maxPositional);

// A decimal integer within [low, high]; UsageError naming `what` otherwise.
int ParseIntArgument(const std::string& text, const std::string& what, int low, int high);

// Library text for output in UTF-8: a stray byte (a code page 1250 text of the locale
// tables, or damaged data) shows as its code page 1250 character.
std::string ToUtf8(const std::string& text);
// A UTF-8 command-line argument as library text. Raises UsageError naming `what` when the
// argument is not valid UTF-8.
std::string FromUtf8Argument(const std::string& utf8, const std::string& what);

}  // namespace quor::cli
