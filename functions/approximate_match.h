// SPDX-License-Identifier: MIT
#pragma once

// Approximate search of one text in another, the comparison behind PosWithError.

#include <cstdint>
#include <string_view>

#include "engine/run_limits.h"

namespace quor {

// True when `search` occurs in `subject` with at most `errors` differences, ASCII letters
// compared without case. A difference is a changed character, a skipped search character
// (only while that character has not yet appeared in the subject) or a skipped subject
// character (only while it does not occur in the part of the search matched so far). An
// empty search or subject never matches. Any texts are searched, however they repeat
// themselves; a computation passes its run's guard, stepped every so many words of work,
// which stops it at the run's deadline or cancellation and counts its memory.
bool ApproximateMatch(std::string_view search, std::string_view subject, int64_t errors,
                      RunGuard* guard = nullptr);

}  // namespace quor
