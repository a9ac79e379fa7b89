#!/usr/bin/env bash
# Builds everything in Debug with AddressSanitizer and UndefinedBehaviorSanitizer in
# a folder of its own (build-sanitize) and runs every test but the screenshot tools
# there. Any report fails the run: a memory error or a leak ends the test program,
# and undefined behaviour is not recovered from.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-sanitize}
JOBS=${JOBS:-$(nproc)}
# Sanitized programs run a few times slower; the slowest ones need more than the
# usual minutes.
TIMEOUT=${TEST_TIMEOUT:-1800}
FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$FLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$FLAGS" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
# Leaks are looked for too; no test program ends with a leak that LeakSanitizer
# reports (Qt's included), so no report is suppressed.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" -LE screenshots --timeout "$TIMEOUT"
