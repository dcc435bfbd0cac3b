// SPDX-License-Identifier: MIT
#pragma once

namespace quor::demo {

// Renders the about box and every page of the main window (the designer page under
// "Color " and under "Filter") to PNG files in `folder`; returns the exit status.
int TakeScreenshots(const char* folder);

}  // namespace quor::demo
