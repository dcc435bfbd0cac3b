#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A throwaway PostgreSQL cluster for the tests: scripts/pg.sh start|stop DIR.
#
# start: a new cluster in DIR/data that listens on a Unix socket in DIR only (no TCP),
#        with trust authentication for the `postgres` role; connect with
#        'postgresql:///postgres?host=DIR&user=postgres'.
# stop:  stops it; DIR stays for the caller to remove.
# PostgreSQL refuses to run as root, so under root the server runs as the `postgres`
# system user, which then owns DIR: DIR must be reachable by it (a folder under /tmp).
set -euo pipefail

usage() { echo "usage: $0 start|stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
action=$1
dir=$2

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/pg_ctl" ]; then
  echo "PostgreSQL server programs not found (scripts/deps.sh installs them)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$action" in
  start)
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    chmod 700 "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U postgres -E UTF8 --locale=C --auth=trust \
      --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    # A socket directory path must stay short (the socket name has a length limit).
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -s \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off" start ||
      { cat "$dir/server.log" >&2; exit 1; }
    # The socket folder is the cluster's: let the caller's processes reach the socket.
    chmod 711 "$dir"
    ;;
  stop)
    [ -d "$dir/data" ] || exit 0
    as_owner "$bin/pg_ctl" -D "$dir/data" -w -s -m fast stop
    ;;
  *)
    usage
    ;;
esac
