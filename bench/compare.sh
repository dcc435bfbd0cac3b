#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the comparisons of the engine with its peers in one process and prints, one line
# per comparison,
#   NAME RATIO  quor TIME  PEER TIME
# RATIO is Quor's time divided by the peer's, each the median of interleaved repetitions
# (Google Benchmark's random interleaving alternates the sides). The counts against SQLite
# and count_threads_vs_native take Quor's count on one thread per core and compare wall
# times; every other line compares CPU times of one thread each, as the machine is shared
# and wall time measures the neighbours as well. text_count_vs_native is the floor of the
# text condition, for reference.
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
# Each comparison: LABEL:TASK:QUOR_SIDE:PEER_SIDE:CLOCK (cpu or real).
printf '%s\n' "$csv" | awk -F, -v order="count_vs_sqlite:count:quor_threads:sqlite:real text_count_vs_sqlite:text_count:quor_threads:sqlite:real integral_vs_muparser:integral:quor:muparser:cpu compile_vs_muparser:compile:quor:muparser:cpu count_vs_native:count:quor:native:cpu count_threads_vs_native:count:quor_threads:native:real text_count_vs_native:text_count:quor:native:cpu" '
  NR == 1 { next }
  {
    name = $1; gsub(/"/, "", name)
    split(name, part, "/")
    task = part[1]; side = part[2]
    if ($9 == "true") { failed[task, side] = $10; next }
    if (name !~ /_median$/) next
    real[task, side] = $3; cpu[task, side] = $4; unit[task, side] = $5
  }
  END {
    status = 0
    n = split(order, lines, " ")
    for (i = 1; i <= n; ++i) {
      split(lines[i], p, ":")
      label = p[1]; task = p[2]; ours = p[3]; peer = p[4]; clock = p[5]
      if ((task, ours) in failed || (task, peer) in failed) {
        why = ((task, ours) in failed) ? failed[task, ours] : failed[task, peer]
        printf "%s error %s\n", label, why
        status = 1
      } else if (!((task, ours) in cpu) || !((task, peer) in cpu)) {
        printf "%s missing\n", label
        status = 1
      } else {
        a = clock == "real" ? real[task, ours] : cpu[task, ours]
        b = clock == "real" ? real[task, peer] : cpu[task, peer]
        printf "%s %.3f  quor %.3f %s  %s %.3f %s\n", label, a / b, a, unit[task, ours],
               peer, b, unit[task, peer]
      }
    }
    exit status
  }'
