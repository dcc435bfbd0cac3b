#!/bin/sh
# SPDX-License-Identifier: MIT
# pg_count_pushdown_vs_client: `quor count` on a generated PostgreSQL table, the condition
# sent to the server (the default) against every row streamed into Quor (--no-pushdown),
# and prints
#   pg_count_pushdown_vs_client ROWS RATIO  pushed WALL s RSS MB  client WALL s RSS MB
# RATIO is the pushed count's wall time divided by the client count's, each the median of
# interleaved runs (wall time: the server does the work of the pushed count); RSS is the
# peak resident set of the quor process. The table is made once in the server and reused;
# the two counts must agree.
#
# Environment: QUOR_BIN (default build/bin/quor beside this folder), QUOR_PG_SOCKET_DIR (the
# socket folder of a running server; without it a throwaway one is started with
# scripts/pg.sh and stopped at the end), QUOR_BENCH_ROWS (10000000),
# QUOR_BENCH_REPETITIONS (3). Needs psql and GNU time (/usr/bin/time).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
quor=${QUOR_BIN:-$here/../build/bin/quor}
rows=${QUOR_BENCH_ROWS:-10000000}
repetitions=${QUOR_BENCH_REPETITIONS:-3}
condition='(H < 12) and (E > 0.1)'

for tool in psql /usr/bin/time; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "pg_count.sh: $tool not found (scripts/deps.sh installs it)" >&2
    exit 1
  fi
done
if [ ! -x "$quor" ]; then
  echo "pg_count.sh: $quor not found; build the target quor" >&2
  exit 1
fi

log=$(mktemp)
server=""
cleanup() {
  rm -f "$log"
  if [ -n "$server" ]; then
    "$here/../scripts/pg.sh" stop "$server" >/dev/null 2>&1 || true
    rm -rf "$server"
  fi
}
trap cleanup EXIT
socket=${QUOR_PG_SOCKET_DIR:-}
if [ -z "$socket" ]; then
  server=$(mktemp -d /tmp/quor-bench-pg.XXXXXX)
  "$here/../scripts/pg.sh" start "$server"
  socket=$server
fi
uri="postgresql:///postgres?host=$socket&user=postgres"

# Planet numbers with a magnitude H from 0 to 19.9 and an eccentricity E from 0 to 0.999
# that vary independently.
table="quor_bench.planets_$rows"
if [ "$(psql -qAt "$uri" -c "SELECT to_regclass('$table') IS NOT NULL")" != "t" ]; then
  psql -q "$uri" -v ON_ERROR_STOP=1 <<SQL
SET client_min_messages TO warning;
CREATE SCHEMA IF NOT EXISTS quor_bench;
CREATE TABLE $table (planet int4 PRIMARY KEY, h float8, e float8, name text);
INSERT INTO $table
  SELECT n, (n % 200) / 10.0, ((n::int8 * 7919) % 1000) / 1000.0, 'Planet ' || n
  FROM generate_series(1, $rows) AS n;
ANALYZE $table;
SQL
fi

# Runs a command under GNU time; prints "WALL RSS_KB OUTPUT".
measure() {
  out=$(/usr/bin/time -f '%e %M' -o "$log" "$@")
  awk -v out="$out" '{ printf "%.3f %d %s\n", $1, $2, out }' "$log"
}

pushed_runs=""
client_runs=""
i=0
while [ "$i" -lt "$repetitions" ]; do
  pushed_runs="$pushed_runs$(measure "$quor" count --table "$uri:$table" "$condition")
"
  client_runs="$client_runs$(measure "$quor" count --no-pushdown --table "$uri:$table" "$condition")
"
  i=$((i + 1))
done

median() {
  printf '%s' "$1" | awk -v c="$2" 'NF { print $c }' | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
pushed_count=$(median "$pushed_runs" 3)
client_count=$(median "$client_runs" 3)
if [ "$pushed_count" != "$client_count" ]; then
  echo "pg_count_pushdown_vs_client error: pushed down $pushed_count, in Quor $client_count" >&2
  exit 1
fi
pw=$(median "$pushed_runs" 1); pm=$(median "$pushed_runs" 2)
cw=$(median "$client_runs" 1); cm=$(median "$client_runs" 2)
awk -v rows="$rows" -v pw="$pw" -v pm="$pm" -v cw="$cw" -v cm="$cm" -v count="$pushed_count" \
    'BEGIN {
  ratio = cw > 0 ? pw / cw : 0
  printf "pg_count_pushdown_vs_client %d %.3f  pushed %.3f s %.1f MB  client %.3f s %.1f MB  (count %s)\n",
    rows, ratio, pw, pm / 1024, cw, cm / 1024, count
}'
