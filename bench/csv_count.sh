#!/bin/sh
# SPDX-License-Identifier: MIT
# csv_count_vs_sqlite3: `quor count` on a generated CSV file of minor planets against the
# sqlite3 command line importing the same file into a table in memory and counting the
# same condition there, and prints
#   csv_count_vs_sqlite3 ROWS RATIO (wall WALL_RATIO)  quor CPU s WALL s RSS MB  sqlite3 ...
# RATIO is Quor's CPU time (user + system) divided by sqlite3's, each the median of
# interleaved runs; WALL_RATIO the same of the elapsed times (Quor reads ranges of the file
# on every core, sqlite3 imports on one); RSS is the peak resident set of the process,
# which for Quor stays the same whatever ROWS is. The file is the sample CSV grown to ROWS
# records (planet numbers kept distinct), made once under the folder given and reused; the
# two counts must agree.
#
# Environment: QUOR_BIN (default build/bin/quor beside this folder), QUOR_SAMPLE_CSV
# (data/minor_planets.csv), QUOR_SAMPLE_DB
# (build/bin/PLANETKY.DB, for the table's column types), QUOR_BENCH_ROWS (10000000),
# QUOR_BENCH_DIR (/tmp), QUOR_BENCH_REPETITIONS (3). Needs the sqlite3 command line and
# GNU time (/usr/bin/time).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
quor=${QUOR_BIN:-$here/../build/bin/quor}
sample=${QUOR_SAMPLE_CSV:-$here/../data/minor_planets.csv}
schema_db=${QUOR_SAMPLE_DB:-$here/../build/bin/PLANETKY.DB}
rows=${QUOR_BENCH_ROWS:-10000000}
dir=${QUOR_BENCH_DIR:-/tmp}
repetitions=${QUOR_BENCH_REPETITIONS:-3}
quor_condition='(H < 12) and (E > 0.1)'
sql_condition='H < 12 AND E > 0.1'

for tool in sqlite3 /usr/bin/time; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "csv_count.sh: $tool not found (scripts/deps.sh installs it)" >&2
    exit 1
  fi
done
for f in "$quor" "$sample" "$schema_db"; do
  if [ ! -e "$f" ]; then
    echo "csv_count.sh: $f not found; build the targets quor and quor-make-sample-db" >&2
    exit 1
  fi
done

csv=$dir/quor_bench_planets_$rows.csv
if [ ! -s "$csv" ]; then
  tmp=$csv.part
  # The header, then the records again and again, each copy's planet numbers moved on by
  # a million.
  awk -F, -v OFS=, -v rows="$rows" '
    NR == 1 { print; next }
    { line[++n] = $0 }
    END {
      for (copy = 0; written < rows; ++copy)
        for (i = 1; i <= n && written < rows; ++i) {
          $0 = line[i]
          if ($1 != "") $1 = $1 + copy * 1000000
          print
          ++written
        }
    }' "$sample" > "$tmp"
  mv "$tmp" "$csv"
fi

log=$(mktemp)
import=$(mktemp)
trap 'rm -f "$log" "$import"' EXIT
# The table of the sample's column types, the file imported into it, and the count.
{
  sqlite3 "$schema_db" .schema
  printf '.import --csv --skip 1 %s PLANETKY\n' "$csv"
  printf 'SELECT count(*) FROM PLANETKY WHERE %s;\n' "$sql_condition"
} > "$import"

# Runs a command under GNU time; prints "CPU WALL RSS_KB OUTPUT".
measure() {
  out=$(/usr/bin/time -f '%U %S %e %M' -o "$log" "$@")
  awk -v out="$out" '{ printf "%.3f %.3f %d %s\n", $1 + $2, $3, $4, out }' "$log"
}

quor_runs=""
sqlite_runs=""
i=0
while [ "$i" -lt "$repetitions" ]; do
  quor_runs="$quor_runs$(measure "$quor" count --table "$csv" "$quor_condition")
"
  sqlite_runs="$sqlite_runs$(measure sqlite3 :memory: ".read $import")
"
  i=$((i + 1))
done

# The median of each column over the runs, and the counts (which must agree).
median() {
  printf '%s' "$1" | awk -v c="$2" 'NF { print $c }' | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
quor_count=$(median "$quor_runs" 4)
sqlite_count=$(median "$sqlite_runs" 4)
if [ "$quor_count" != "$sqlite_count" ]; then
  echo "csv_count_vs_sqlite3 error: quor counted $quor_count, sqlite3 $sqlite_count" >&2
  exit 1
fi
qc=$(median "$quor_runs" 1); qw=$(median "$quor_runs" 2); qm=$(median "$quor_runs" 3)
sc=$(median "$sqlite_runs" 1); sw=$(median "$sqlite_runs" 2); sm=$(median "$sqlite_runs" 3)
awk -v rows="$rows" -v qc="$qc" -v qw="$qw" -v qm="$qm" -v sc="$sc" -v sw="$sw" -v sm="$sm" \
    -v count="$quor_count" 'BEGIN {
  ratio = sc > 0 ? qc / sc : 0
  wall = sw > 0 ? qw / sw : 0
  printf "csv_count_vs_sqlite3 %d %.2f (wall %.2f)  quor %.3f s %.3f s %.1f MB  sqlite3 %.3f s %.3f s %.1f MB  (count %s)\n",
    rows, ratio, wall, qc, qw, qm / 1024, sc, sw, sm / 1024, count
}'
