// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Private to Quor; exported from the engine library for the widgets library.
#include "quor/export.h"

namespace quor {

// Replaces the file `fileName` (code page 1250, converted to the file system's UTF-8 here)
// with `bytes` in one step: the bytes go to a new temporary file in the same folder, which
// is then renamed over the old one. Readers see either the old file or the new one, and a
// failure leaves the old file as it was and no temporary file behind. A symbolic link is
// followed: its target is replaced and the link stays. The temporary files that earlier
// replacements of the same file left when their process was killed are removed first.
// Raises EFCreateError ("Cannot create file %s") when the file cannot be created or put in
// place, EInOutError ("Write error on file %s") when writing fails.
QUOR_EXPORT void ReplaceFileContents(const std::string& fileName, std::string_view bytes);

}  // namespace quor
