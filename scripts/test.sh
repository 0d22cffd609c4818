#!/usr/bin/env bash
# Builds the game (installing what it needs) and runs every test. With --sanitize, also builds
# and runs the tests under the address and undefined-behaviour sanitizers, with clang so that
# the same build has the fuzz targets (fuzz/), whose short runs are among its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh build Release
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${1:-}" = "--sanitize" ]; then
  # CMake keeps a build folder's compiler: one configured with another starts afresh.
  if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' build-asan/CMakeCache.txt; then
    rm -rf build-asan/CMakeCache.txt build-asan/CMakeFiles
  fi
  scripts/setup.sh build-asan Debug -DBOCAGE_SANITIZE=ON -DBOCAGE_BENCH=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi
