#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the program's own
# sources (src/ and tools/; not the tests), from the compile commands of a
# configured tree. Any finding fails the script.
#
# Usage: scripts/tidy.sh [BUILD_DIR]      (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
case $dir in /*) ;; *) dir=$top/$dir ;; esac
if [ ! -f "$dir/compile_commands.json" ]; then
  echo "tidy: no $dir/compile_commands.json; build the tree first (scripts/build.sh)" >&2
  exit 1
fi
run-clang-tidy-14 -quiet -p "$dir" -j "$(nproc)" "^$top/(src|tools)/.*\.cpp$" >"$dir/tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$dir/tidy.log" | sort -u >&2 || tail -n 40 "$dir/tidy.log" >&2
  echo "tidy: clang-tidy found the faults above (full log: $dir/tidy.log)" >&2
  exit 1
}
echo "tidy: ok"
