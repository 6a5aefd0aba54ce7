#!/usr/bin/env bash
# Speed and memory of the fitting run (not part of the test suite: figures
# depend on the machine). Builds a release tree and runs the benchmarks.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_TESTS=OFF
build-bench/bench/fit_bench --benchmark_repetitions="${REPS:-3}" --benchmark_report_aggregates_only=true
build-bench/bench/xmath_bench --benchmark_repetitions="${REPS:-3}" --benchmark_report_aggregates_only=true
build-bench/bench/trig_bench --benchmark_repetitions="${REPS:-3}" --benchmark_report_aggregates_only=true
build-bench/bench/fit_memory "${PAIRS:-10000000}"
