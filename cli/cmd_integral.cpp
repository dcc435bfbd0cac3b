// SPDX-License-Identifier: MIT
// quor integral EXPRESSION LOW HIGH STEPS [--var NAME] [--no-files]: the left Riemann sum
// of an expression over one variable (X by default).

#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/cli_options.h"
#include "cli/command.h"
#include "engine/quor.h"
#include "rtl/format_settings.h"

namespace quor::cli {
namespace {

// A bound written the C way ("." as separator), whatever the locale.
double ParseBound(const std::string& text, const std::string& what) {
  // strtod sets errno on overflow but never clears it, so a value left by an earlier call would
  // make a good number look out of range.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Four ways to fail: an empty text, text left over after the number ("2.5x" stops at the x), a
  // value beyond the range of double ("1e999"), and the words "inf" and "nan", which strtod itself
  // accepts.
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
    throw UsageError(what + " must be a number, not '" + text + "'");
  return value;
}

int RunIntegral(const std::vector<std::string>& args) {
  std::vector<OptionSpec> specs = RunBounds::OptionSpecs();
  specs.push_back({"var", true});
  specs.push_back({"no-files", false});
  // Exactly four positional arguments. A negative bound such as -1 needs no "--" before it,
  // because a single dash does not start an option.
  const CommandLine line = ParseArguments(args, specs, 4, 4);
  const RunBounds bounds(line);
  LoadSettingsFromEnvironment();
  const std::string expression = FromUtf8Argument(line.Positional[0], "the expression");
  const double low = ParseBound(line.Positional[1], "the lower bound");
  const double high = ParseBound(line.Positional[2], "the upper bound");
  // The whole int range is let through, since a count below 1 has a meaning of its own here (see
  // the help text) and is not a usage error.
  const int steps = ParseIntArgument(line.Positional[3], "the number of steps", INT32_MIN, INT32_MAX);
  const std::string name = FromUtf8Argument(line.Value("var", "X"), "the variable name");
  TQuor quor;
  // The file permission and the run bounds have to be in place before Integral, which is the call
  // that evaluates the expression.
  quor.SetAllowFileFunctions(!line.Has("no-files"));
  bounds.ApplyTo(quor);
  const double result = quor.Integral(expression, name, low, high, steps);
  std::printf("%s\n", ResultLine(Variant::FromReal(result)).c_str());
  return 0;
}

const CommandRegistrar kIntegral{
    {"integral", "EXPRESSION LOW HIGH STEPS [--var NAME] [--no-files] [--timeout SECONDS]\n"
     "         [--max-memory MB]",
     "Integrate an expression over a variable (X by default) by the left Riemann sum",
     RunIntegral,
     "STEPS below 1 means 1000; LOW not below HIGH gives 0. --no-files refuses the\n"
     "functions with files, disks and the system, and --timeout and --max-memory bound\n"
     "the run, as for 'quor eval'."}};

}  // namespace
}  // namespace quor::cli
