// SPDX-License-Identifier: MIT
#include "db/field_names.h"

#include <unicode/uchar.h>

#include "rtl/text_chars.h"

namespace quor {

// Compares two field names character by character, ignoring case through Unicode simple case
// folding, whatever the locale.
bool SameFieldName(std::string_view a, std::string_view b) {
  const CharReader ra(a), rb(b);
  size_t x = 0, y = 0;
  while (x < a.size() && y < b.size()) {
    const TextChar ca = ra.At(x), cb = rb.At(y);
    x += ca.size;
    y += cb.size;
    if (ca.code == cb.code) continue;
    if (u_foldCase(static_cast<UChar32>(ca.code), U_FOLD_CASE_DEFAULT) !=
        u_foldCase(static_cast<UChar32>(cb.code), U_FOLD_CASE_DEFAULT))
      return false;
  }
  // Both names must be used up: "Name" against "Names" stops with y at 4 of 5.
  return x == a.size() && y == b.size();
}

}  // namespace quor
