#!/usr/bin/env bash
# stop-postgres.sh <dir>: stops the cluster that start-postgres.sh started for <dir>, wherever
# it lives (<dir> itself, or the folder that <dir>/cluster names, which is then removed).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <dir>" >&2; exit 2; }
dir=$(realpath -m "$1")
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
base=$dir
[ -f "$dir/cluster" ] && base=$(cat "$dir/cluster")
if [ -f "$base/data/postmaster.pid" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$bin/pg_ctl" -D "$base/data" -m fast -w stop >/dev/null
  else
    "$bin/pg_ctl" -D "$base/data" -m fast -w stop >/dev/null
  fi
fi
if [ "$base" != "$dir" ]; then
  case "$base" in /tmp/veskarin-pg.*) rm -rf "$base" ;; esac
  rm -f "$dir/cluster"
fi
