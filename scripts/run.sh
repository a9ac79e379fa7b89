#!/usr/bin/env bash
# Installs what is missing, builds Orbelun and starts it. The first start
# creates the data folder ~/OB4 from the seed databases built with the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target orbelun seed_databases
export ORBELUN_SEED_DIR="$PWD/$BUILD/seed"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" == "" ]]; then
  # No display: run under a virtual X server.
  exec xvfb-run -a -s "-screen 0 1400x900x24" "$BUILD/src/orbelun" "$@"
fi
exec "$BUILD/src/orbelun" "$@"
