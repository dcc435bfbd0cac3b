// SPDX-License-Identifier: MIT
// The `quor` program: the engine without a display. The subcommands register themselves
// (cli/command.h); this file holds the table, the shared argument handling and the
// outermost error handling.

#include <cxxabi.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "cli/command.h"
#include "rtl/text_chars.h"
#include "rtl/exceptions.h"

namespace quor::cli {
namespace {

// Function-local, so registrars in other files may run before anything here is built.
std::vector<Command>& Table() {
  // Commands and FindCommand hand out pointers into this vector, so these hold only as long as no
  // further command is registered.
  static std::vector<Command> table;
  return table;
}

std::string UsageLine(const Command& c) {
  std::string line = "usage: quor " + c.Name;
  if (!c.Synopsis.empty()) line += " " + c.Synopsis;
  return line;
}

void PrintProgramUsage(FILE* out) {
  std::fprintf(out, "usage: quor COMMAND [ARGUMENTS]\n       quor COMMAND --help\n\ncommands:\n");
  // A first pass finds the longest name so that the summaries line up: with "eval" and "functions"
  // the width is 9, and "eval" is padded with five spaces.
  size_t width = 0;
  for (const Command* c : Commands()) width = std::max(width, c->Name.size());
  for (const Command* c : Commands())
    std::fprintf(out, "  %-*s  %s\n", int(width), c->Name.c_str(), c->Summary.c_str());
}

// "--help" or "-h" among the options asks for the command's usage.
bool AsksForHelp(const std::vector<std::string>& args) {
  // The raw words are checked before any option is parsed, so a "-h" standing as an option's value
  // counts too. After "--" it does not: "eval -- -h" computes.
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

// The class name of a foreign exception, without namespace, as "error CLASS: ..." wants.
std::string ClassNameOf(const std::exception& e) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. When it fails,
  // the mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(e).name();
  // "std::out_of_range" becomes "out_of_range"; a name without "::" stays whole.
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// "error CLASS: MESSAGE", after everything the command wrote before it.
void PrintErrorLine(const Command& command, const std::string& className,
                    const std::string& message) {
  FILE* out = command.ErrorsToStandardError ? stderr : stdout;
  // Standard error does not wait for buffered standard output, so without this flush the error
  // line could show up ahead of rows written earlier.
  std::fflush(stdout);
  std::fprintf(out, "error %s: %s\n", className.c_str(), message.c_str());
}

// Turns the outcome of a command into the exit status. Help is answered before Run, so it works
// without the required arguments. UsageError is a std::runtime_error, so its handler must stand
// before the one for std::exception, or bad usage would end with 1 instead of 2.
int RunCommand(const Command& command, const std::vector<std::string>& args) {
  try {
    if (AsksForHelp(args)) {
      std::printf("%s\n%s\n", UsageLine(command).c_str(), command.Summary.c_str());
      if (!command.Help.empty()) std::printf("%s\n", command.Help.c_str());
      return 0;
    }
    return command.Run(args);
  } catch (const UsageError& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "quor %s: %s\n%s\n", command.Name.c_str(), e.what(),
                 UsageLine(command).c_str());
    return 2;
  } catch (const Exception& e) {
    PrintErrorLine(command, e.ClassName(), ToUtf8(e.Message()));
    return 1;
  } catch (const std::exception& e) {
    PrintErrorLine(command, ClassNameOf(e), e.what());
    return 1;
  }
}

}  // namespace

// Called from the constructors of static registrars, where an escaping exception would terminate
// the program, so a duplicate is reported on standard error and dropped.
void RegisterCommand(Command command) {
  auto& table = Table();
  // A second command of the same name is a programming error; the first one stays.
  if (FindCommand(command.Name)) {
    std::fprintf(stderr, "quor: command '%s' registered twice\n", command.Name.c_str());
    return;
  }
  table.push_back(std::move(command));
}

std::vector<const Command*> Commands() {
  std::vector<const Command*> list;
  for (const Command& c : Table()) list.push_back(&c);
  // Registration order across source files is not fixed by the language; sorting makes the listing
  // the same in each build.
  std::sort(list.begin(), list.end(),
            [](const Command* a, const Command* b) { return a->Name < b->Name; });
  return list;
}

const Command* FindCommand(const std::string& name) {
  // The match is exact and case-sensitive. Callers must test for null, which means that no such
  // command is registered.
  for (const Command& c : Table())
    if (c.Name == name) return &c;
  return nullptr;
}

// The way to test a flag: a flag that was given has the value "", which Value also returns for an
// absent option by default.
bool ParsedArguments::Has(const std::string& name) const {
  for (const auto& o : Options)
    if (o.first == name) return true;
  return false;
}

std::string ParsedArguments::Value(const std::string& name, const std::string& fallback) const {
  // Searching from the back lets a later option override an earlier one: "--record 1 --record 2"
  // gives "2".
  for (auto it = Options.rbegin(); it != Options.rend(); ++it)
    if (it->first == name) return it->second;
  return fallback;
}

std::vector<std::string> ParsedArguments::All(const std::string& name) const {
  std::vector<std::string> values;
  for (const auto& o : Options)
    if (o.first == name) values.push_back(o.second);
  return values;
}

ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               const std::vector<OptionSpec>& options, size_t minPositional,
                               size_t maxPositional) {
  ParsedArguments parsed;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Words such as "-", "-5" and the empty string are positional. Once the options have ended
    // everything is, even a second "--".
    if (optionsEnded || a.size() < 2 || a.compare(0, 2, "--") != 0) {
      parsed.Positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    // Only the first '=' splits. For "--var=x=1" eq is 5, the name is the 3 characters from index
    // 2, "var", and the value is "x=1".
    const size_t eq = a.find('=');
    const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    auto spec = std::find_if(options.begin(), options.end(),
                             [&](const OptionSpec& o) { return o.Name == name; });
    if (spec == options.end()) throw UsageError("unknown option --" + name);
    if (!spec->TakesValue) {
      if (eq != std::string::npos) throw UsageError("option --" + name + " takes no value");
      parsed.Options.emplace_back(name, "");
    } else if (eq != std::string::npos) {
      parsed.Options.emplace_back(name, a.substr(eq + 1));
    } else if (i + 1 < args.size()) {
      // The next word is taken as the value whatever it looks like, even "--", and the increment
      // keeps the loop from reading it again.
      parsed.Options.emplace_back(name, args[++i]);
    } else {
      throw UsageError("option --" + name + " needs a value");
    }
  }
  // Counted after the loop, so a bad option is reported ahead of a wrong number of arguments. The
  // first surplus word is the one named.
  if (parsed.Positional.size() < minPositional) throw UsageError("missing argument");
  if (parsed.Positional.size() > maxPositional)
    throw UsageError("unexpected argument '" + parsed.Positional[maxPositional] + "'");
  return parsed;
}

int ParseIntArgument(const std::string& text, const std::string& what, int low, int high) {
  // strtol alone would accept leading blanks, a '+' and trailing text, reading "12x" as 12. This
  // check lets through only digits after an optional '-'.
  const bool digits = !text.empty() &&
                      text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0) ==
                          std::string::npos &&
                      text != "-";
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  const long value = digits ? std::strtol(text.c_str(), nullptr, 10) : 0;
  if (!digits || errno == ERANGE || value < low || value > high)
    throw UsageError(what + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'");
  // The range check was made on the long value, so the narrowing to int loses nothing.
  return int(value);
}

std::string ToUtf8(const std::string& text) { return NormalizedUtf8(text); }

std::string FromUtf8Argument(const std::string& utf8, const std::string& what) {
  if (!IsWellFormedUtf8(utf8)) throw UsageError(what + " is not valid UTF-8");
  return utf8;
}

}  // namespace quor::cli

int main(int argc, char** argv) {
  using namespace quor::cli;
  // With an argc of 0 the range is empty instead of starting past its end, and the usage is
  // printed.
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  if (args.empty()) {
    PrintProgramUsage(stderr);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintProgramUsage(stdout);
    return 0;
  }
  const Command* command = FindCommand(args[0]);
  if (!command) {
    std::fprintf(stderr, "quor: unknown command '%s'\n", args[0].c_str());
    PrintProgramUsage(stderr);
    return 2;
  }
  args.erase(args.begin());
  const int status = RunCommand(*command, args);
  // Buffered output may fail to be written only here, for example on a full disk; the status is
  // then 1 even if the command returned 0.
  if (std::fflush(stdout) != 0) return 1;
  return status;
}
