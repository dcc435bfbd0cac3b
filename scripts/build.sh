#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds into build/ (or the folder given as $1); further arguments are
# options for CMake (-DNAME=VALUE). They are applied on every run, not only when the folder
# is first configured, so the options given always hold: a build-sanitize/ once configured
# without QUOR_SANITIZE=ON is sanitized by the next run that asks for it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$here/build}"
shift || true
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif [ "$#" -gt 0 ]; then
  # Options equal to the cached ones leave every generated file as it is: nothing rebuilds.
  cmake -S "$here" -B "$dir" "$@"
fi
cmake --build "$dir" -j"$(nproc)"
