#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Gives every source file of the repository the licence line
#   // SPDX-License-Identifier: MIT      (C++)
#   # SPDX-License-Identifier: MIT       (CMake, shell)
# as its first line, or its second after a "#!" line. Files that have it stay as they are.
#   scripts/spdx.sh          adds the line where it is missing
#   scripts/spdx.sh --check  lists the files without it and fails if there are any
set -euo pipefail
cd "$(dirname "$0")/.."
tag="SPDX-License-Identifier: MIT"
check=0
[ "${1:-}" = "--check" ] && check=1

# The comment that starts a line in FILE, or nothing for a file that is no source.
comment_of() {
  case "$1" in
    *.cpp | *.h) echo "//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.cmake.in | *.sh | .ci/run) echo "#" ;;
    *) ;;
  esac
}

missing=0
while IFS= read -r -d '' file; do
  comment="$(comment_of "$file")"
  [ -n "$comment" ] || continue
  [ -f "$file" ] || continue
  if head -n 2 "$file" | grep -q "$tag"; then
    continue
  fi
  if [ "$check" -eq 1 ]; then
    echo "no licence line: $file"
    missing=1
    continue
  fi
  if head -n 1 "$file" | grep -q '^#!'; then
    sed -i "1a $comment $tag" "$file"
  else
    sed -i "1i $comment $tag" "$file"
  fi
done < <(git ls-files -z)

if [ "$missing" -ne 0 ]; then
  echo "run scripts/spdx.sh to add the licence lines" >&2
  exit 1
fi
