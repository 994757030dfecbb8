#!/usr/bin/env bash
# start-postgres.sh <dir>: starts a throw-away PostgreSQL cluster in <dir> for the tests, listening
# only on a unix socket inside <dir>, with the database veskarin_test and a connection service
# TeVeskarin in <dir>/pg_service.conf. Prints the export lines the test script evaluates.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <dir>" >&2; exit 2; }
dir=$(realpath -m "$1")
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$bin" ] || { echo "PostgreSQL server binaries not found in /usr/lib/postgresql" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# Only a directory of our own (or an empty or missing one) is reused.
if [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ] && [ ! -f "$dir/data/PG_VERSION" ]; then
  echo "$dir exists and holds no test cluster; refusing to touch it" >&2
  exit 1
fi
if [ -f "$dir/data/postmaster.pid" ]; then
  as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
fi
rm -rf "$dir/data" "$dir/sock"
mkdir -p "$dir/data" "$dir/sock"
if [ "$(id -u)" -eq 0 ]; then chown -R postgres: "$dir"; fi

as_owner "$bin/initdb" -D "$dir/data" -U veskarin --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
  || { cat "$dir/initdb.log" >&2; exit 1; }
as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-k $dir/sock -c listen_addresses= -p 5432 -c fsync=off -c max_connections=200" start >/dev/null \
  || { cat "$dir/server.log" >&2; exit 1; }
as_owner "$bin/createdb" -h "$dir/sock" -p 5432 -U veskarin veskarin_test

cat >"$dir/pg_service.conf" <<CONF
[TeVeskarin]
host=$dir/sock
port=5432
user=veskarin
dbname=veskarin_test
CONF
chmod 644 "$dir/pg_service.conf"

echo "export PGSERVICEFILE=$dir/pg_service.conf"
echo "export PGHOST=$dir/sock"
echo "export PGPORT=5432"
echo "export PGUSER=veskarin"
echo "export PGDATABASE=veskarin_test"
