#!/usr/bin/env bash
# The bundled examples are exactly what txt2dat makes of their text sources,
# and a bad line leaves no data file behind.
set -u
bin=$(cd "$1" && pwd) src=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
for txt in "$src"/examples/*.txt; do
  name=$(basename "$txt" .txt)
  "$bin/txt2dat" "$txt" "$work/$name.dat" || { echo "FAIL: txt2dat $name"; fail=1; continue; }
  cmp -s "$work/$name.dat" "$src/examples/$name.dat" || { echo "FAIL: examples/$name.dat is stale"; fail=1; }
done

printf '1 2\n3 4\n# note\n\n5,6\n' > "$work/ok.txt"
"$bin/txt2dat" "$work/ok.txt" "$work/ok.dat" && [ "$(stat -c %s "$work/ok.dat")" -eq 60 ] \
  || { echo "FAIL: good text"; fail=1; }

printf '1 2\n3 x\n' > "$work/bad.txt"
if "$bin/txt2dat" "$work/bad.txt" "$work/bad.dat" 2>"$work/err"; then echo "FAIL: bad line accepted"; fail=1; fi
grep -q ':2:' "$work/err" || { echo "FAIL: bad line not named"; fail=1; }
[ ! -e "$work/bad.dat" ] || { echo "FAIL: partial data file left"; fail=1; }
exit $fail
