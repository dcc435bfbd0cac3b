// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace quor::demo {

// Renders the about box and every page of the main window (the designer page under
// "Color " and under "Filter") to PNG files, in each of `languages` (a folder each in
// `folder`) and at a small, a middle and a large window size (a folder each in that);
// returns the exit status.
int TakeScreenshots(const char* folder, const QStringList& languages);

}  // namespace quor::demo
