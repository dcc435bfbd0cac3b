// SPDX-License-Identifier: MIT
#include "rtl/platform.h"

namespace quor {
namespace {
// Keeps one process-wide pointer to the platform services in use; setting null goes back to the
// built-in default object.
PlatformServices defaultServices;
PlatformServices* current = &defaultServices;
}  // namespace

PlatformServices& Platform() { return *current; }

void SetPlatformServices(PlatformServices* services) {
  current = services ? services : &defaultServices;
}

}  // namespace quor
