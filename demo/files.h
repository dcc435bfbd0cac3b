// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace quor::demo {

// The executable's folder, ending with a separator: where the sample table is looked for.
std::string ProgramFolder();
// Where the program writes its history store and HTML page, ending with a separator:
// - the folder named by the environment variable QUOR_DEMO_DATA_DIR when it is set (made
//   when needed), so that tests and side-by-side runs keep their own FILTERS.HIS and
//   fn.html away from the installed ones;
// - else the executable's folder when it can be written;
// - else the user's data folder ($XDG_DATA_HOME/quor, made when needed), as for an
//   installed program.
std::string WritableFolder();

}  // namespace quor::demo
