// SPDX-License-Identifier: MIT
#pragma once

// The library's messages keep their English (and the integration page's Slovak) texts:
// callers, stored logs and tests compare them. Where a message is shown to the user it is
// put into the language of the translations installed, here.

#include <QString>

namespace quor {

// `text`, a message of the library with its values filled in (an engine error, a
// conversion error, "Error in position 5  : Unknown identifier "Nme""), in the installed
// language: the message's pattern is recognised, translated, and the values put back in
// (a message inside a message is translated as well, and so is one on a line of its own in
// a text of several lines). A text that is no library message,
// or that has no translation, comes back as it is.
QString ShownMessage(const QString& text);

}  // namespace quor
