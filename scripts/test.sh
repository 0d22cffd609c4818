#!/usr/bin/env bash
# Builds the game (installing what it needs) and runs every test. With --sanitize, also builds
# and runs the tests under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh build Release
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${1:-}" = "--sanitize" ]; then
  scripts/setup.sh build-asan Debug -DBOCAGE_SANITIZE=ON -DBOCAGE_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi
