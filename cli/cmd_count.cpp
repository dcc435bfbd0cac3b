// quor count [OPTIONS] CONDITION: the number of records of the table for which the
// condition is true (all of them for an empty condition).

#include <cstdio>

#include "cli/cli_options.h"
#include "cli/command.h"
#include "engine/quor.h"

namespace quor::cli {
namespace {

int RunCount(const std::vector<std::string>& args) {
  const CommandLine line = ParseArguments(args, EngineOptionSpecs(), 1, 1);
  if (!line.Has("table")) throw UsageError("count needs --table");
  const EngineSetup setup(line);
  std::unique_ptr<TQuor> quor = setup.NewQuor();
  quor->SetExpression(FromUtf8Argument(line.Positional[0], "the condition"));
  std::printf("%d\n", quor->CountRecords());
  return 0;
}

const CommandRegistrar kCount{
    {"count", "--table FILE[:TABLE] [OPTIONS] CONDITION",
     "Count the records for which a condition is true",
     RunCount,
     "Takes the options of 'quor eval'; --record has no effect."}};

}  // namespace
}  // namespace quor::cli
