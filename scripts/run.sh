#!/usr/bin/env bash
# Installs what is missing, builds a release, lays out the program folder with a fresh
# local database and starts Veskarin (the first README command).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESKARIN_TESTS=OFF -DVESKARIN_BENCH=OFF >/dev/null
cmake --build build/release --parallel "$(nproc)"
dest=${VESKARIN_HOME:-$PWD/build/Veskarin}
bash scripts/layout.sh build/release "$dest"
if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  echo "No display: starting under Xvfb on :99"
  (Xvfb :99 -screen 0 1280x1024x24 >/dev/null 2>&1 &)
  sleep 1
  export DISPLAY=:99
fi
exec "$dest/veskarin"
