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
for args in "9 cal.dat" "0 cal.dat" "29 cal.dat" "one cal.dat" "1 /brief"; do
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

exit $fail
