// SPDX-License-Identifier: MIT
#include "engine/bindings.h"

#include "db/field_names.h"

namespace quor {

// Finds a field's slot by linear scan; the lowest matching slot wins, -1 means none.
int Bindings::FieldSlot(const std::string& name) {
  for (int slot = 0, count = FieldCount(); slot < count; ++slot)
    if (SameFieldName(FieldName(slot), name)) return slot;
  return -1;
}

}  // namespace quor
