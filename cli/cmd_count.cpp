// SPDX-License-Identifier: MIT
// quor count [OPTIONS] CONDITION: the number of records of the table for which the
// condition is true (all of them for an empty condition).

#include <cstdio>
#include <memory>

#include "cli/cli_options.h"
#include "cli/command.h"
#include "cli/progress.h"
#include "cli/pushdown_setup.h"
#include "csv/csv_table.h"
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
  // A CSV file tells the records its readers have passed, from every thread.
  std::unique_ptr<ProgressMeter> progress;
  if (auto* csv = dynamic_cast<TCsvTable*>(setup.Table()))
    progress = std::make_unique<ProgressMeter>([csv] { return csv->RecordsRead(); });
  // A table held in memory is counted on as many threads as the count may use; a
  // streamed one in one pass as it streams, inside SQLite's scan where it can be; a CSV
  // file in ranges read at once.
  const int64_t count = plan.countedByDatabase + quor->CountRecords();
  progress.reset();
  std::printf("%lld\n", static_cast<long long>(count));
  return 0;
}

const CommandRegistrar kCount{
    {"count", "--table FILE[:TABLE] [OPTIONS] CONDITION",
     "Count the records for which a condition is true",
     RunCount,
     "Takes the options of 'quor eval'; --record has no effect. The part of the condition\n"
     "the database can compute is sent with the query (--no-pushdown: not sent);\n"
     "--explain prints the SQL, its values and the parts kept, and counts nothing.\n"
     "--threads N counts on N threads a table held in memory, a bigger SQLite table\n"
     "with a rowid inside SQLite, or a CSV file in ranges (0, the default: one per\n"
     "processor core; 1: no other thread). A CSV count that runs longer than a second\n"
     "shows its progress on standard error when that is a terminal."}};

}  // namespace
}  // namespace quor::cli
