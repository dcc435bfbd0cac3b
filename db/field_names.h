// SPDX-License-Identifier: MIT
#pragma once

#include "quor/export.h"
#include <string_view>

namespace quor {

// Field names compare without regard to case, letters beyond ASCII included (Unicode
// case folding, character by character).
QUOR_EXPORT bool SameFieldName(std::string_view a, std::string_view b);

}  // namespace quor
