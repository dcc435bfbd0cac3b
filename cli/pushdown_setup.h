// SPDX-License-Identifier: MIT
#pragma once

// Push-down for count and select: the part of the condition the database can compute is
// sent with the table's query, so fewer records come back; Quor computes the condition on
// each record returned. A count on a database server takes the records the server can
// decide for certain from its count(*).
//   --no-pushdown   every record comes back; Quor computes all
//   --explain       prints the SQL sent, its values and the parts kept, and stops

#include <cstdint>
#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace quor::cli {

std::vector<OptionSpec> PushDownOptionSpecs();

struct PushDownPlan {
  bool explained = false;  // --explain printed the plan: the command stops
  // For a count whose whole condition translates: the records the database counted as
  // certainly matching. The table was reopened on the others only, which the count adds.
  int64_t countedByDatabase = 0;
  // The table was reopened on the records for which the database found the condition
  // true: its records are those the database selected, no longer the table's own.
  bool selectedByDatabase = false;
};

// Reopens the table of `setup` through the translatable part of `condition`. For a count
// (`forCount`) on a server whose whole condition translates, the server counts the records
// for which it is certainly true, and the table reads only the rest.
PushDownPlan ApplyPushDown(const CommandLine& line, const EngineSetup& setup,
                           const std::string& condition, bool forCount = false);

}  // namespace quor::cli
