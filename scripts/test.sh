#!/usr/bin/env bash
# Builds everything and runs every test (the second README command; CI runs this).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export CC=clang CXX=clang++
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test --parallel "$(nproc)"
# A throw-away PostgreSQL cluster for the tests that run on both engines.
if [ -f tests/support/start-postgres.sh ]; then
  eval "$(bash tests/support/start-postgres.sh build/test/pg)"
  trap 'bash tests/support/stop-postgres.sh build/test/pg || true' EXIT
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)" --timeout 600
