#!/usr/bin/env bash
# Builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer (clang, build/asan) and
# runs them all; the fuzzers are left out, their own build runs under both already. Not part of
# scripts/test.sh: a third full build would take
# the test command past its time; run it before a change that touches memory or the kit.
# Arguments go to ctest (e.g. -R DatasetTest).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export CC=clang CXX=clang++
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKARIN_WERROR=ON \
    -DVESKARIN_BENCH=OFF -DVESKARIN_FUZZ=OFF \
    "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build build/asan --parallel "$(nproc)"
pg_env=$(bash tests/support/start-postgres.sh build/asan/pg)
eval "$pg_env"
trap 'bash tests/support/stop-postgres.sh build/asan/pg || true' EXIT
export VESKARIN_REQUIRE_PG=1 QT_QPA_PLATFORM=offscreen
# Qt and the fontconfig caches keep what they allocate until exit; leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure --parallel "$(nproc)" --timeout 1200 "$@"
