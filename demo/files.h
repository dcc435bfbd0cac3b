#pragma once

#include <string>

namespace quor::demo {

// The executable's folder, ending with a separator: where the sample table is looked for.
std::string ProgramFolder();
// Where the program writes its history store and HTML page: the executable's folder when
// it can be written, otherwise the user's data folder ($XDG_DATA_HOME/quor, made when
// needed), as for an installed program.
std::string WritableFolder();

}  // namespace quor::demo
