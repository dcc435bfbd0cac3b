// SPDX-License-Identifier: MIT
// quor count [OPTIONS] CONDITION: the number of records of the table for which the
// condition is true (all of them for an empty condition).

#include <cstdio>

#include "cli/cli_options.h"
#include "cli/command.h"
#include "cli/pushdown_setup.h"
#include "engine/quor.h"

namespace quor::cli {
namespace {

int RunCount(const std::vector<std::string>& args) {
  std::vector<OptionSpec> specs = EngineOptionSpecs();
  for (const OptionSpec& spec : PushDownOptionSpecs()) specs.push_back(spec);
  specs.push_back({"threads", true});
  const CommandLine line = ParseArguments(args, specs, 1, 1);
  if (!line.Has("table")) throw UsageError("count needs --table");
  // 0: one thread per processor core.
  const int threads = line.Has("threads")
                          ? ParseIntArgument(line.Value("threads"), "the number of threads", 0, 1024)
                          : 0;
  const EngineSetup setup(line, true);
  const std::string condition = FromUtf8Argument(line.Positional[0], "the condition");
  const PushDownPlan plan = ApplyPushDown(line, setup, condition, true);
  if (plan.explained) return 0;
  std::unique_ptr<TQuor> quor = setup.NewQuor();
  quor->SetThreads(threads);
  quor->SetExpression(condition);
  // A table held in memory is counted on as many threads as the count may use; a
  // streamed one in one pass as it streams, inside SQLite's scan where it can be.
  std::printf("%lld\n", static_cast<long long>(plan.countedByDatabase + quor->CountRecords()));
  return 0;
}

const CommandRegistrar kCount{
    {"count", "--table FILE[:TABLE] [OPTIONS] CONDITION",
     "Count the records for which a condition is true",
     RunCount,
     "Takes the options of 'quor eval'; --record has no effect. The part of the condition\n"
     "the database can compute is sent with the query (--no-pushdown: not sent);\n"
     "--explain prints the SQL, its values and the parts kept, and counts nothing.\n"
     "--threads N counts on N threads a table held in memory, or a bigger SQLite table\n"
     "with a rowid inside SQLite (0, the default: one per processor core; 1: no other\n"
     "thread)."}};

}  // namespace
}  // namespace quor::cli
