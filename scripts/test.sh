#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the normal build with the
# end-to-end tests, clang-tidy over the sources (scripts/tidy.sh), then an
# ASan+UBSan build of the unit tests, then a short run of every fuzz target
# (scripts/fuzz.sh). Every build treats a compiler warning as an error.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-deps.sh
scripts/build.sh build -DQX_WERROR=ON
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 600)
scripts/tidy.sh build
scripts/build.sh build-asan -DQX_SANITIZE=ON -DQX_BUILD_BENCH=OFF -DQX_WERROR=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$(nproc)" -LE e2e --timeout 900)
QX_FUZZ_WERROR=ON scripts/fuzz.sh
