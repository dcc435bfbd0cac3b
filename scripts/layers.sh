#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails when a folder includes a header of a folder it must not use: a layer uses only the
# layers drawn above it in DESIGN.md, never one beside or below it. A folder's headers are
# its own files and include/quor/<folder>/. Usage: scripts/layers.sh [SOURCE_DIR]
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# FOLDER: the folders it may include, besides itself.
layers='
rtl:
db: rtl
catalogue: rtl
engine: rtl db catalogue
functions: rtl db catalogue engine
postgres: rtl db
csv: rtl db
pushdown: rtl db catalogue engine postgres
ui: rtl db catalogue engine functions
pickers: rtl db catalogue engine functions ui
models: rtl db catalogue engine functions ui
conditions: rtl db catalogue engine functions ui models
editor: rtl db catalogue engine functions ui pickers conditions models
cli: rtl db catalogue engine functions postgres pushdown csv
designer: rtl db catalogue engine functions ui pickers conditions models editor
demo: rtl db catalogue engine functions ui pickers conditions models editor
'
# Known uses across side-by-side layers, FOLDER:USED, until what they share moves into a
# layer above both.
exceptions='pickers:conditions'

folders=$(printf '%s\n' "$layers" | sed -n 's/^\([a-z_]*\):.*/\1/p')
status=0
for folder in $folders; do
  allowed=" $(printf '%s\n' "$layers" | sed -n "s/^$folder:\(.*\)/\1/p") "
  for file in "$root/$folder"/*.cpp "$root/$folder"/*.h "$root/include/quor/$folder"/*.h; do
    [ -f "$file" ] || continue
    # #include "used/x.h" and #include <quor/used/x.h>
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]\(quor\/\)\{0,1\}\([a-z_]*\)\/.*/\2/p' "$file" |
      sort -u | while read -r used; do
        [ "$used" = "$folder" ] && continue
        printf '%s\n' "$folders" | grep -qx "$used" || continue  # not a layer (sys/, unicode/)
        case "$allowed" in *" $used "*) continue ;; esac
        case " $exceptions " in *" $folder:$used "*) continue ;; esac
        echo "${file#$root/}: $folder/ includes $used/"
      done
  done
done | { found=$(cat); if [ -n "$found" ]; then printf '%s\n' "$found"; exit 1; fi; }
