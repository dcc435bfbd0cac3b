// SPDX-License-Identifier: MIT
#include "engine/run_limits.h"

#include <algorithm>
#include <climits>

#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {

// Sums text sizes slot by slot, top excluded; a total equal to the budget passes, a larger one
// empties every slot before raising.
void CheckLongTexts(Variant* bottom, Variant* top, size_t budget) {
  size_t held = 0;
  for (const Variant* v = bottom; v != top; ++v)
    if (v->IsText()) held += v->RawText().size();
  if (held <= budget) return;
  for (Variant* v = bottom; v != top; ++v) *v = Variant();
  // Rounds down, so 1572864 bytes give 1; the cap keeps the cast to int in range.
  const size_t megabytes = std::min<size_t>(budget >> 20, INT_MAX);
  throw EQuorError(Format(SQuorRunMemory, static_cast<int>(megabytes)));
}

}  // namespace quor
