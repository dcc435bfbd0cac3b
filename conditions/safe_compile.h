// SPDX-License-Identifier: MIT
#pragma once

// Compiling a condition that a user typed or saved without losing the one in force.

#include <string>

namespace quor {

class TQuor;

// Gives `quor` the expression `text`. When the text does not compile, the component gets
// back the expression it had, so a broken condition never empties a filter that worked;
// the compile error then goes on to the caller.
void SetExpressionKeepingLastGood(TQuor& quor, const std::string& text);

// Compiles `text` as `like` would (its dataset, variables and reading settings) without
// touching `like`; raises the compile error when the text does not compile.
// With `allowFileFunctions` false, the functions with files, disks and the system are
// refused even where `like` allows them.
void CheckCompiles(const TQuor& like, const std::string& text, bool allowFileFunctions = true);

}  // namespace quor
