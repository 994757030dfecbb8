#!/usr/bin/env bash
# Builds the benchmarks (Release, build/bench) and runs each side by side with its bare peer; the
# tables of ratios end each program's output, which is kept in build/bench/*.txt. The generated
# databases stay in build/bench/bench-data and in the PostgreSQL cluster build/bench/pg, which is
# started only when it is not running, so that later runs reuse them. Arguments go to every
# benchmark program (e.g. --benchmark_repetitions=20). Never run by the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
export CC=${CC:-clang} CXX=${CXX:-clang++}
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESKARIN_TESTS=OFF -DVESKARIN_FUZZ=OFF >/dev/null
# Every program of bench/, each built from its one source file.
targets=$(for f in bench/*.cpp; do printf 'bench_%s ' "$(basename "$f" .cpp)"; done)
cmake --build build/bench --parallel "${BENCH_JOBS:-8}" --target $targets
pg=$(realpath -m build/bench/pg)
if [ -f "$pg/data/postmaster.pid" ] && kill -0 "$(head -1 "$pg/data/postmaster.pid")" 2>/dev/null; then
  export PGSERVICEFILE=$pg/pg_service.conf PGHOST=$pg/sock PGPORT=5432 PGUSER=veskarin PGDATABASE=veskarin_test
else
  eval "$(bash tests/support/start-postgres.sh "$pg")"
fi
cd build/bench
export QT_QPA_PLATFORM=offscreen
# Every program once, in the order of its name; the noise windows, the whole order's report and
# the registers on PostgreSQL too. The client search runs below, one size a process.
for name in $(printf '%s\n' $targets | sort); do
  [ "$name" = bench_client_search ] && continue
  ./"$name" "$@" | tee "${name#bench_}.txt"
  case "$name" in
    bench_noise_windows|bench_order_report|bench_registers)
      VESKARIN_BENCH_ENGINE=postgres ./"$name" "$@" | tee "${name#bench_}_pg.txt" ;;
  esac
done
# One size a process: each process's peak memory is that size's alone.
for n in 5000 60000 300000; do
  ./bench_client_search --benchmark_filter="clients:$n\$" "$@"
done | tee client_search.txt
awk '/^SearchNextMatch/ {n = $1} /peak resident memory/ {print n ": " $4 " MB"; if (!first) first = $4; last = $4}
     END {if (first) printf "client search peak memory, 300000 against 5000 clients: %.2f (goal: at most 1.2)\n", last / first}' \
  client_search.txt
