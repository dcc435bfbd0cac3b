// SPDX-License-Identifier: MIT
#pragma once

// The short conditions users type into one column of a filter row, read as a rule of a
// condition tree:
//   >100  >=100  <100  <=100  <>100  =100   a comparison with the value
//   =                                       the cell is empty
//   2020..2021                              between the two values (both included)
//   Ceres*  C?res                           like the pattern (texts; ? one character, * any)
//   Ceres                                   for texts: contains; else equal
// A number is read with the point or the locale's separator given; a date as year-month-day.

#include <string>

#include "conditions/condition_tree.h"

namespace quor {

// False, with `rule` untouched, when the typed text holds no value the column's kind can
// take (a word typed into a number column); a blank text is no condition and gives false.
bool ReadQuickCondition(const std::string& typed, const ConditionField& column,
                        ConditionNode& rule, char decimalSeparator = '.');

}  // namespace quor
