#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Collects the user-visible texts of the widgets, the demonstration and the function
# catalogue into translations/*.ts (Qt's lupdate, Debian: qt6-l10n-tools); translators
# then edit the .ts files, which the build compiles and embeds. A text kept in a constant
# outside a class is marked with QT_TRANSLATE_NOOP and the class that shows it, so that it
# is filed under the context its tr() looks it up in. The library's messages, which it keeps
# as plain constants, are translated by hand in translations/quor_messages_LANG.ts, which
# this script leaves alone.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="$(command -v lupdate-qt6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)"
cd "$here"
"$lupdate" -silent -no-obsolete -locations none \
  -I . -tr-function-alias QT_TRANSLATE_NOOP+=QUOR_TRANSLATE_NOOP \
  include/quor catalogue ui pickers conditions editor demo -ts translations/quor_sk.ts translations/quor_cs.ts
