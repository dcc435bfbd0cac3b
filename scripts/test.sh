#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds into build/ and runs every test.
#   scripts/test.sh             the normal build
#   scripts/test.sh --sanitize  a second build in build-sanitize/ with ASan and UBSan
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh" "$@"

if [ "${1:-}" = "--sanitize" ]; then
  "$here/scripts/build.sh" "$here/build-sanitize" -DQUOR_SANITIZE=ON -DQUOR_BUILD_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$here/scripts/lsan-qt.supp:print_suppressions=0"
  ctest --test-dir "$here/build-sanitize" --output-on-failure -j"$(nproc)"
else
  "$here/scripts/build.sh" "$here/build" -DQUOR_SANITIZE=OFF
  ctest --test-dir "$here/build" --output-on-failure -j"$(nproc)"
fi
