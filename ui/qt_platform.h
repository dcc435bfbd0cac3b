// SPDX-License-Identifier: MIT
#pragma once

// The desktop services of rtl/platform.h on Qt: the screen cursor as the application's
// override cursor, message boxes, the input prompt and the shell's "open".

namespace quor {

// Installs the Qt services for the whole process (idempotent). Needs a QApplication.
void InstallQtPlatformServices();

}  // namespace quor
