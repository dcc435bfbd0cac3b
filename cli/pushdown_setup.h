// SPDX-License-Identifier: MIT
#pragma once

// Push-down for count and select: the part of the condition the database can compute is
// sent with the table's query, so fewer records come back; Quor computes the condition on
// each record returned.
//   --no-pushdown   every record comes back; Quor computes all
//   --explain       prints the SQL sent, its values and the parts kept, and stops

#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace quor::cli {

std::vector<OptionSpec> PushDownOptionSpecs();

// Reopens the table of `setup` through the translatable part of `condition` (code page
// 1250). With --explain, prints the plan and answers true: the command then stops.
bool ApplyPushDown(const CommandLine& line, const EngineSetup& setup,
                   const std::string& condition);

}  // namespace quor::cli
