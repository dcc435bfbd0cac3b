#!/bin/sh
# SPDX-License-Identifier: MIT
# open_count_vs_sqlite3: the whole process of `quor count` on a generated SQLite table of
# minor planets against the sqlite3 command line counting the same condition, and prints
#   open_count_vs_sqlite3 ROWS RATIO (wall WALL_RATIO)  quor CPU s WALL s RSS MB  sqlite3 ...
# RATIO is Quor's CPU time (user + system) divided by sqlite3's, each the median of
# interleaved runs; WALL_RATIO the same of the elapsed times (Quor counts on every core,
# sqlite3 on one); RSS is the peak resident set of the process. The table is the sample
# table grown to ROWS records (planet numbers kept distinct), made once under the folder
# given and reused; the two counts must agree.
#
# Environment: QUOR_BIN (default build/bin/quor beside this folder), QUOR_SAMPLE_DB
# (build/bin/PLANETKY.DB), QUOR_BENCH_ROWS (1000000), QUOR_BENCH_DIR (/tmp),
# QUOR_BENCH_REPETITIONS (3), QUOR_COUNT_OPTIONS (options for quor count, split at spaces:
# --no-pushdown times Quor computing the whole condition on every record). Needs the
# sqlite3 command line and GNU time (/usr/bin/time).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
quor=${QUOR_BIN:-$here/../build/bin/quor}
sample=${QUOR_SAMPLE_DB:-$here/../build/bin/PLANETKY.DB}
rows=${QUOR_BENCH_ROWS:-1000000}
dir=${QUOR_BENCH_DIR:-/tmp}
repetitions=${QUOR_BENCH_REPETITIONS:-3}
count_options=${QUOR_COUNT_OPTIONS:-}
quor_condition='(H < 12) and (E > 0.1)'
sql_condition='H < 12 AND E > 0.1'

for tool in sqlite3 /usr/bin/time; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "open_count.sh: $tool not found (scripts/deps.sh installs it)" >&2
    exit 1
  fi
done
for f in "$quor" "$sample"; do
  if [ ! -e "$f" ]; then
    echo "open_count.sh: $f not found; build the targets quor and quor-make-sample-db" >&2
    exit 1
  fi
done

db=$dir/quor_bench_planets_$rows.db
if [ ! -s "$db" ]; then
  tmp=$db.part
  rm -f "$tmp"
  sqlite3 "$sample" .schema | sqlite3 "$tmp"
  sqlite3 "$tmp" "ATTACH '$sample' AS s;
    WITH RECURSIVE copy(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM copy
                               WHERE (n + 1) * (SELECT count(*) FROM s.PLANETKY) < $rows)
    INSERT INTO PLANETKY SELECT p.PLANET + copy.n * 1000000, EQUINOX, EPOCHA, Peri, M, OMEGA,
      NODE, I, E, DMOTION, H, G, Pert, Pert2, NOPP, NOBS, Year1, Year2, RMS, Source, Name,
      Autor, UNum, Date
    FROM copy, s.PLANETKY p ORDER BY copy.n, p.rowid LIMIT $rows;"
  mv "$tmp" "$db"
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Runs a command under GNU time; prints "CPU WALL RSS_KB OUTPUT".
measure() {
  out=$(/usr/bin/time -f '%U %S %e %M' -o "$log" "$@")
  awk -v out="$out" '{ printf "%.3f %.3f %d %s\n", $1 + $2, $3, $4, out }' "$log"
}

quor_runs=""
sqlite_runs=""
i=0
while [ "$i" -lt "$repetitions" ]; do
  quor_runs="$quor_runs$(measure "$quor" count --table "$db:PLANETKY" $count_options "$quor_condition")
"
  sqlite_runs="$sqlite_runs$(measure sqlite3 "$db" "SELECT count(*) FROM PLANETKY WHERE $sql_condition")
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
  echo "open_count_vs_sqlite3 error: quor counted $quor_count, sqlite3 $sqlite_count" >&2
  exit 1
fi
qc=$(median "$quor_runs" 1); qw=$(median "$quor_runs" 2); qm=$(median "$quor_runs" 3)
sc=$(median "$sqlite_runs" 1); sw=$(median "$sqlite_runs" 2); sm=$(median "$sqlite_runs" 3)
awk -v rows="$rows" -v qc="$qc" -v qw="$qw" -v qm="$qm" -v sc="$sc" -v sw="$sw" -v sm="$sm" \
    -v count="$quor_count" 'BEGIN {
  ratio = sc > 0 ? qc / sc : 0
  wall = sw > 0 ? qw / sw : 0
  printf "open_count_vs_sqlite3 %d %.2f (wall %.2f)  quor %.3f s %.3f s %.1f MB  sqlite3 %.3f s %.3f s %.1f MB  (count %s)\n",
    rows, ratio, wall, qc, qw, qm / 1024, sc, sw, sm / 1024, count
}'
