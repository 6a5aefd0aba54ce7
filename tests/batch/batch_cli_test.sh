#!/usr/bin/env bash
# The real program's channels and exit codes: the summary alone on standard
# output, everything else elsewhere, and statuses a script can rely on.
set -u
bin=$1 src=$(cd "$2" && pwd)
qx=$(cd "$bin" && pwd)/qx515
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

cp "$src/examples/calibration.dat" "$work/cal.dat"
cd "$work"

# Summary alone on standard output; banner and progress elsewhere.
"$qx" 3 cal.dat >out.txt 2>err.txt </dev/null; st=$?
check "summary exits 0" '[ $st -eq 0 ]'
check "summary starts with the title" '[ "$(head -1 out.txt)" = "Varnoquil v5.15" ]'
check "FILE line is upper case" 'grep -qx "    FILE : CAL.DAT" out.txt'
check "no banner in the summary" '! grep -q "Processing file" out.txt'
check "banner on the console" 'grep -q "Processing file : CAL.DAT" err.txt'

# Usage text: exit 0, nothing on standard output.
for args in "9 cal.dat" "0 cal.dat" "29 cal.dat" "one cal.dat" "1 /brief" \
            "9 /ORDER:3 cal.dat" "9 /order:20 cal.dat" "9 /ORDER:5 /view cal.dat"; do
  # shellcheck disable=SC2086
  "$qx" $args >out.txt 2>err.txt </dev/null; st=$?
  check "usage for '$args' exits 0" '[ $st -eq 0 ]'
  check "usage for '$args' leaves stdout empty" '[ ! -s out.txt ]'
  check "usage for '$args' is shown" 'grep -q "Usage   : qx515 fit# \[options\] filename" err.txt'
done

# A file that does not exist: named with the reason, status 1, whether for
# the shell or for a summary.
for args in "nothing.dat" "1 nothing.dat" "3 /view nothing.dat"; do
  # shellcheck disable=SC2086
  "$qx" $args >out.txt 2>err.txt </dev/null; st=$?
  check "missing file for '$args' exits 1" '[ $st -eq 1 ] && [ ! -s out.txt ]'
  check "missing file for '$args' is named" 'grep -qx "qx515: nothing.dat: No such file or directory" err.txt'
done

# The polynomial of n coefficients; more coefficients than pairs is one line on the console.
"$qx" 9 /ORDER:5 /BRIEF cal.dat >out.txt 2>err.txt </dev/null; st=$?
check "polynomial exits 0" '[ $st -eq 0 ]'
check "polynomial summary" 'grep -qx "     FIT : Polynomial" out.txt && grep -q "^       E :" out.txt && ! grep -q "^       F :" out.txt'
"$qx" 9 /ORDER:12 cal.dat >out.txt 2>err.txt </dev/null; st=$?
check "order above the pair count exits 0 with nothing on stdout" '[ $st -eq 0 ] && [ ! -s out.txt ]'
check "order above the pair count is said" 'grep -q "error : Order of fit 12 exceeds the 11 pairs of the file" err.txt'

# A data file that exists but cannot be read: one line on stderr, status 1.
mkdir adir.dat
"$qx" 1 adir.dat >out.txt 2>err.txt </dev/null; st=$?
check "directory exits 1" '[ $st -eq 1 ]'
check "directory leaves stdout empty" '[ ! -s out.txt ]'
check "directory is named" 'grep -q "adir.dat" err.txt'
# Root reads any file: as root the program runs as nobody for this case.
unprivileged=()
if [ "$(id -u)" -eq 0 ]; then
  unprivileged=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 755 "$work"
fi
cp cal.dat locked.dat; chmod 000 locked.dat
"${unprivileged[@]}" "$qx" 1 locked.dat >out.txt 2>err.txt </dev/null; st=$?
check "unreadable exits 1" '[ $st -eq 1 ] && [ ! -s out.txt ]'
check "unreadable is named with the reason" 'grep -q "locked.dat: Permission denied" err.txt'


# The windowed shell needs a terminal; without one it says so and fails.
"$qx" cal.dat >out.txt 2>err.txt </dev/null; st=$?
check "shell without a terminal exits 1" '[ $st -eq 1 ] && [ ! -s out.txt ]'
check "shell without a terminal says why" 'grep -q "needs a terminal" err.txt'

# A trailing fragment is ignored.
{ cat cal.dat; printf 'abc'; } > frag.dat
"$qx" 1 /brief frag.dat >out.txt 2>/dev/null
check "fragment ignored" 'grep -qx "   PAIRS : 11" out.txt'

# QX515_THREADS: one thread or two give the same summary; a value that is
# no thread count is refused before anything runs.
QX515_THREADS=1 "$qx" 15 cal.dat >one.txt 2>/dev/null </dev/null
QX515_THREADS=2 "$qx" 15 cal.dat >two.txt 2>/dev/null </dev/null
check "one thread or two, same summary" 'cmp -s one.txt two.txt && [ -s one.txt ]'
QX515_THREADS=many "$qx" 1 cal.dat >out.txt 2>err.txt </dev/null; st=$?
check "bad thread count exits 1" '[ $st -eq 1 ] && [ ! -s out.txt ]'
check "bad thread count is named" 'grep -q "QX515_THREADS" err.txt'

# Results tables for other programs.
"$qx" all /CSV cal.dat >out.csv 2>err.txt </dev/null; st=$?
check "CSV exits 0" '[ $st -eq 0 ]'
check "CSV has a header and 28 rows" '[ "$(wc -l <out.csv)" -eq 29 ] && head -1 out.csv | grep -q "^number,name,equation,available,reason,"'
"$qx" ALL /json cal.dat >out.json 2>err.txt </dev/null; st=$?
check "JSON exits 0" '[ $st -eq 0 ]'
check "JSON parses" 'python3 -m json.tool out.json >/dev/null'
check "JSON has 28 fits" '[ "$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))[\"fits\"]))" out.json)" = 28 ]'

# Faults in the new options: one line on stderr, status 1, nothing written.
for args in "ALL cal.dat" "ALL /CSV /JSON cal.dat" "3 /PNG: cal.dat" "ALL /CSV missing.dat" "3 /BRIEF /SVG:x.svg cal.dat"; do
  # shellcheck disable=SC2086
  "$qx" $args >out.txt 2>err.txt </dev/null; st=$?
  check "'$args' exits 1" '[ $st -eq 1 ]'
  check "'$args' writes nothing" '[ ! -s out.txt ] && [ ! -e x.svg ]'
  check "'$args' says why in one line" '[ "$(wc -l <err.txt)" -eq 1 ] && grep -q "^qx515: " err.txt'
done

exit $fail
