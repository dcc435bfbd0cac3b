// SPDX-License-Identifier: MIT
#pragma once

// After a formula or condition typed into a box fails to compile, the box takes the
// keyboard focus back with the caret at the error's position and the token there
// selected, so the user corrects it where it went wrong.

#include <functional>

class QLineEdit;

namespace quor::demo {

// Selects the token that ends at `position` (1-based, the last character the compiler
// read, as a compile error reports it) in `edit` and gives it the focus. A position past
// the end puts the caret at the end.
void SelectErrorPosition(QLineEdit* edit, int position);

// Runs `action`. A compile error it raises first marks its position in `edit`, then goes
// on to the caller, who shows it.
void MarkingCompileErrorIn(QLineEdit* edit, const std::function<void()>& action);

}  // namespace quor::demo
