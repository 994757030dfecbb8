#!/usr/bin/env bash
# Builds everything and runs every test (the second README command; CI runs this).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The whole tree builds without warnings under both compilers; the tests run once, from the
# clang build (its fuzz targets need clang). The GCC build only compiles, so it carries no debug
# information: that halves what the two builds take on disk.
CC=gcc CXX=g++ cmake -S . -B build/gcc -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKARIN_WERROR=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" >/dev/null
cmake --build build/gcc --parallel "$(nproc)"
export CC=clang CXX=clang++
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKARIN_WERROR=ON >/dev/null
cmake --build build/test --parallel "$(nproc)"
# A throw-away PostgreSQL cluster for the tests that run on both engines; a cluster that does
# not start fails the run rather than skipping every PostgreSQL case.
pg_env=$(bash tests/support/start-postgres.sh build/test/pg)
eval "$pg_env"
trap 'bash tests/support/stop-postgres.sh build/test/pg || true' EXIT
export VESKARIN_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)" --timeout 600
