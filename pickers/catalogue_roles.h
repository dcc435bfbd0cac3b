// SPDX-License-Identifier: MIT
#pragma once

// The item roles of the catalogue models beyond Qt's display and tool-tip roles.

#include <Qt>

namespace quor {

enum CatalogueRole : int {
  // The integer tag the list controls keep per item: a group's TFnType ordinal, a
  // function's catalogue row.
  TagRole = Qt::UserRole,
  // A function's built-in code (TQuorSymbol), esNone for an application's function.
  CodeRole,
};

}  // namespace quor
