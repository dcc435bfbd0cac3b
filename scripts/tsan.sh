#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the thread tests with ThreadSanitizer into build-tsan/ (only what they need, no
# widgets) and runs them; any report of the sanitizer fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build-tsan"
"$here/scripts/deps.sh"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_TSAN=ON \
    -DQUOR_WIDGETS=OFF -DQUOR_BUILD_BENCH=OFF "$@"
fi
cmake --build "$dir" -j"$(nproc)" --target quor_thread_tests
TSAN_OPTIONS="halt_on_error=1 abort_on_error=1 second_deadlock_stack=1" \
  "$dir/bin/quor_thread_tests"
