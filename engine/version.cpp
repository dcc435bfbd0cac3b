// SPDX-License-Identifier: MIT
#include "quor/version.h"

// Builds the version text at compile time: QUOR_STRINGIFY expands each version macro first,
// because # alone would quote the macro's name.
#define QUOR_STRINGIFY_(x) #x
#define QUOR_STRINGIFY(x) QUOR_STRINGIFY_(x)

namespace quor {

const char* Version() {
  return QUOR_STRINGIFY(QUOR_VERSION_MAJOR) "." QUOR_STRINGIFY(
      QUOR_VERSION_MINOR) "." QUOR_STRINGIFY(QUOR_VERSION_PATCH);
}

}  // namespace quor
