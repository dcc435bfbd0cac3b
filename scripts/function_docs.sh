#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes docs/functions.md, the built-in functions and operators by group with their call
# templates, from the catalogue as the command line lists it.
#   scripts/function_docs.sh [QUOR]          rewrites docs/functions.md
#   scripts/function_docs.sh [QUOR] --check  fails when docs/functions.md differs
# QUOR is the program quor (default build/bin/quor).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
quor="${1:-$here/build/bin/quor}"
target="$here/docs/functions.md"

groups=("" "" "Operators" "Text" "Numbers" "Date and time" "Goniometric and geometric"
        "Financial" "Conversion" "Files, disks and the system" "Miscellaneous")

generate() {
  echo "# Built-in functions"
  echo
  echo "Generated from the function catalogue by \`scripts/function_docs.sh\`; do not edit."
  echo "Each row gives the name and the call template the function pickers show. The"
  echo "functions with files, disks and the system can be turned off"
  echo "(\`TQuor::SetAllowFileFunctions(false)\`)."
  for group in 2 3 4 5 6 7 8 9 10; do
    echo
    echo "## ${groups[$group]}"
    echo
    echo "| Name | Call |"
    echo "|---|---|"
    "$quor" functions --group "$group" |
      while IFS=$'\t' read -r _ name call; do
        # A bar would end the table cell.
        printf '| `%s` | `%s` |\n' "${name//|/\\|}" "${call//|/\\|}"
      done
  done
}

if [ "${2:-}" = "--check" ]; then
  if ! diff -u "$target" <(generate); then
    echo "docs/functions.md is out of date: run scripts/function_docs.sh" >&2
    exit 1
  fi
else
  generate > "$target"
fi
