#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the comparisons of the engine with its peers in one process and prints, one line
# per comparison,
#   NAME RATIO  quor TIME  PEER TIME
# RATIO is Quor's CPU time divided by the peer's, each the median of interleaved
# repetitions (Google Benchmark's random interleaving alternates the sides). The last line,
# text_count_vs_native, is the floor of the text condition, for reference. CPU time is
# used because the machine is shared: wall time measures the neighbours as well.
#
# Environment: QUOR_BENCH_BIN (default build/bin/quor_compare_bench beside this folder),
# QUOR_BENCH_REPETITIONS (3). Further arguments go to the program, for example
# --records=100000 --steps=1000000 for a quick look.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
bin=${QUOR_BENCH_BIN:-$here/../build/bin/quor_compare_bench}
repetitions=${QUOR_BENCH_REPETITIONS:-3}
if [ ! -x "$bin" ]; then
  echo "compare.sh: $bin not found; build the target quor_compare_bench" >&2
  exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! csv=$("$bin" --benchmark_format=csv --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    "$@" 2>"$log"); then
  cat "$log" >&2
  exit 1
fi

# Benchmarks are named TASK/SIDE[/options]; the CSV columns are name, iterations,
# real_time, cpu_time, time_unit, bytes_per_second, items_per_second, label,
# error_occurred, error_message, counters...
printf '%s\n' "$csv" | awk -F, -v order="count:sqlite text_count:sqlite integral:muparser compile:muparser count:native text_count:native" '
  NR == 1 { next }
  {
    name = $1; gsub(/"/, "", name)
    split(name, part, "/")
    task = part[1]; side = part[2]
    if ($9 == "true") { failed[task, side] = $10; next }
    if (name !~ /_median$/) next
    cpu[task, side] = $4; unit[task, side] = $5
  }
  END {
    status = 0
    n = split(order, pairs, " ")
    for (i = 1; i <= n; ++i) {
      split(pairs[i], p, ":")
      task = p[1]; peer = p[2]
      label = task "_vs_" peer
      if ((task, "quor") in failed || (task, peer) in failed) {
        why = ((task, "quor") in failed) ? failed[task, "quor"] : failed[task, peer]
        printf "%s error %s\n", label, why
        status = 1
      } else if (!((task, "quor") in cpu) || !((task, peer) in cpu)) {
        printf "%s missing\n", label
        status = 1
      } else {
        printf "%s %.3f  quor %.3f %s  %s %.3f %s\n", label, cpu[task, "quor"] / cpu[task, peer],
               cpu[task, "quor"], unit[task, "quor"], peer, cpu[task, peer], unit[task, peer]
      }
    }
    exit status
  }'
