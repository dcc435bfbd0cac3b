#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets of fuzz/ with clang (ASan and UBSan) into build-fuzz/ and
# runs each for SECONDS, one after the other.
#   scripts/fuzz.sh SECONDS [TARGET ...]    (default: every target)
# Only the fuzz targets and what they link are built, with QUOR_FUZZ_JOBS jobs (default 2,
# what CI has).
# New inputs go to build-fuzz/corpus/TARGET, crashes to build-fuzz/artifacts/TARGET; an
# input worth keeping is copied to fuzz/corpus/TARGET, where every test run replays it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET ...]}"
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_expression fuzz_formats fuzz_matching fuzz_history)

"$here/scripts/deps.sh" --sanitize
dir="$here/build-fuzz"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  # Widgets stay on for fuzz_history (the history store belongs to a Qt combo box); only
  # the fuzz targets and what they link are built.
  cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DQUOR_FUZZ=ON -DQUOR_SANITIZE=ON -DQUOR_BUILD_BENCH=OFF \
    -DQUOR_WIDGETS=ON
fi
cmake --build "$dir" -j"${QUOR_FUZZ_JOBS:-2}" --target "${targets[@]}"

failed=()
for t in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$t" "$dir/artifacts/$t"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
           -artifact_prefix="$dir/artifacts/$t/")
  [ -f "$here/fuzz/$t.dict" ] && options+=(-dict="$here/fuzz/$t.dict")
  leaks=1
  # The QApplication of the history target lives until the process ends.
  [ "$t" = fuzz_history ] && leaks=0
  echo "== $t for ${seconds}s"
  if ! ASAN_OPTIONS="detect_leaks=$leaks:abort_on_error=1" UBSAN_OPTIONS=print_stacktrace=1 \
       QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
       "$dir/bin/$t" "${options[@]}" "$dir/corpus/$t" "$here/fuzz/corpus/$t" \
       > "$dir/$t.log" 2>&1; then
    failed+=("$t")
  fi
  grep -E "^#[0-9]+ *DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$dir/$t.log" || true
  grep -E "^==[0-9]+==ERROR|runtime error|Test unit written" "$dir/$t.log" | head -5 || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "found faults in: ${failed[*]} (see build-fuzz/TARGET.log)"
  exit 1
fi
