#!/usr/bin/env bash
# start-postgres.sh <dir>: starts a throw-away PostgreSQL cluster for the tests, listening only on
# a unix socket, with the database veskarin_test and a connection service TeVeskarin in
# <dir>/pg_service.conf. Prints the export lines the test script evaluates.
# The cluster lives in <dir> itself, unless the script runs as root and the postgres user cannot
# reach <dir> (a clone under /root or any folder of mode 0700): then it lives in a folder of its
# own under /tmp, and <dir>/cluster names that folder for stop-postgres.sh.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <dir>" >&2; exit 2; }
dir=$(realpath -m "$1")
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$bin" ] || { echo "PostgreSQL server binaries not found in /usr/lib/postgresql" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# Only a directory of our own (or an empty or missing one) is reused.
if [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ] && [ ! -f "$dir/data/PG_VERSION" ] && [ ! -f "$dir/cluster" ]; then
  echo "$dir exists and holds no test cluster; refusing to touch it" >&2
  exit 1
fi
# What a previous run left: its server stopped, its folders removed.
bash "$(dirname "$0")/stop-postgres.sh" "$dir" >/dev/null 2>&1 || true
if [ -f "$dir/cluster" ]; then
  old=$(cat "$dir/cluster")
  case "$old" in /tmp/veskarin-pg.*) rm -rf "$old" ;; esac
  rm -f "$dir/cluster"
fi
rm -rf "$dir/data" "$dir/sock"
mkdir -p "$dir"

base=$dir
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$dir"
  if ! runuser -u postgres -- test -w "$dir" -a -x "$dir"; then
    base=$(mktemp -d /tmp/veskarin-pg.XXXXXX)
    echo "$base" >"$dir/cluster"
  fi
fi
mkdir -p "$base/data" "$base/sock"
if [ "$(id -u)" -eq 0 ]; then chown -R postgres: "$base"; fi

as_owner "$bin/initdb" -D "$base/data" -U veskarin --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
  || { cat "$dir/initdb.log" >&2; exit 1; }
as_owner "$bin/pg_ctl" -D "$base/data" -l "$base/server.log" -w -t 60 \
  -o "-k $base/sock -c listen_addresses= -p 5432 -c fsync=off -c max_connections=200" start >/dev/null \
  || { cat "$base/server.log" >&2; exit 1; }
as_owner "$bin/createdb" -h "$base/sock" -p 5432 -U veskarin veskarin_test

cat >"$dir/pg_service.conf" <<CONF
[TeVeskarin]
host=$base/sock
port=5432
user=veskarin
dbname=veskarin_test
CONF
chmod 644 "$dir/pg_service.conf"

echo "export PGSERVICEFILE=$dir/pg_service.conf"
echo "export PGHOST=$base/sock"
echo "export PGPORT=5432"
echo "export PGUSER=veskarin"
echo "export PGDATABASE=veskarin_test"
