#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan+UBSan, tests/fuzz/) and runs
# each from its seed corpus for a fixed time. Any crash, sanitizer report or
# failed check fails the script; the input that did it is kept as
# build-fuzz/fuzz/crash-* (or leak-*, timeout-*).
#
# Usage: scripts/fuzz.sh [TARGET...]     (default: all targets)
# Environment: QX_FUZZ_SECONDS  seconds per target (default 20)
#              QX_FUZZ_BUILD    build directory (default build-fuzz)
#              QX_FUZZ_CC, QX_FUZZ_CXX  clang to use (default clang-14, clang++-14)
#              QX_FUZZ_WERROR  ON: compiler warnings are errors (default OFF)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${QX_FUZZ_SECONDS:-20}
dir=${QX_FUZZ_BUILD:-build-fuzz}
case $dir in /*) ;; *) dir=$top/$dir ;; esac
CC=${QX_FUZZ_CC:-clang-14} CXX=${QX_FUZZ_CXX:-clang++-14}

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$top")} CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" \
  -DQX_FUZZ=ON -DQX_BUILD_TESTS=OFF -DQX_BUILD_BENCH=OFF -DQX_WERROR="${QX_FUZZ_WERROR:-OFF}" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzz

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for corpus in tests/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi

# Readers that take a path get each input through a scratch file: on a disk
# that costs ~200 times the runs of a memory file system.
if [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for t in "${targets[@]}"; do
  exe=$dir/fuzz/fuzz_$t
  # The committed seeds stay as they are; new finds go to a scratch corpus.
  work=$dir/fuzz/corpus-$t
  mkdir -p "$work"
  start=$SECONDS
  if (cd "$dir/fuzz" && "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
        -max_len=65536 -print_final_stats=0 "$work" "$top/tests/fuzz/corpus/$t" \
        >"fuzz_$t.log" 2>&1); then
    echo "fuzz $t: ok ($((SECONDS - start)) s)"
  else
    echo "fuzz $t: FAILED; log:"
    tail -n 60 "$dir/fuzz/fuzz_$t.log"
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}" >&2
  exit 1
fi
