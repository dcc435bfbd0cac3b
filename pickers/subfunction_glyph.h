// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

namespace quor {

// The 16 x 16 glyph of the nested-function buttons: black line art of "f( )" whose light
// grey background is transparent.
QPixmap SubfunctionGlyph();

}  // namespace quor
