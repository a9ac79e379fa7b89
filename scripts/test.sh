#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs every test
# but the screenshot tools (ctest -L screenshots, with ORBELUN_SCREENSHOT_DIR set).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" -LE screenshots
