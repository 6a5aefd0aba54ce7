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


# Only regular files are read: a FIFO or device is refused at once (the
# timeout stands for a hang), a /proc file yields no pairs beyond its size.
mkfifo fifo.dat
for f in fifo.dat /dev/zero /dev/urandom; do
  timeout 20 "$qx" 1 "$f" >out.txt 2>err.txt </dev/null; st=$?
  check "$f exits 1" '[ $st -eq 1 ] && [ ! -s out.txt ]'
  check "$f: one line naming it" '[ "$(grep -c "qx515:" err.txt)" -eq 1 ] && grep -qF "$f: is a" err.txt'
done
"$qx" 1 /brief /proc/self/status >out.txt 2>/dev/null; st=$?
check "/proc file: 0 pairs" '[ $st -eq 0 ] && grep -qx "   PAIRS : 0" out.txt'

# A reader that goes away: status 1 and one line, not death by SIGPIPE.
for _ in $(seq 400); do cat cal.dat; done >big.dat
"$qx" 1 big.dat 2>err.txt </dev/null | head -c 10 >/dev/null; st=${PIPESTATUS[0]}
check "closed pipe exits 1 (got $st)" '[ $st -eq 1 ]'
check "closed pipe: one line" '[ "$(grep -c "qx515:" err.txt)" -eq 1 ] && grep -q "standard output" err.txt'

# Doubled signs are no fit number.
for n in --5 +-5 -+5 ++5; do
  "$qx" $n cal.dat >out.txt 2>err.txt </dev/null; st=$?
  check "'$n' gets the usage text" '[ $st -eq 0 ] && [ ! -s out.txt ] && grep -q "Usage   :" err.txt'
done

# Control characters in a file name never reach the output raw.
esc_name=$(printf 'e\033[2Jx\a.dat')
cp cal.dat "$esc_name"
"$qx" 1 /brief "$esc_name" >out.txt 2>err.txt </dev/null; st=$?
check "escaped name: summary written" '[ $st -eq 0 ] && grep -qF "    FILE : E\x1B[2JX\x07.DAT" out.txt'
check "escaped name: no raw control bytes" '! grep -q "$(printf "[\033\a]")" out.txt err.txt'
# A missing file's name in the error line is escaped once, not twice.
"$qx" 1 "$(printf 'gone\033.dat')" >out.txt 2>err.txt </dev/null; st=$?
check "missing escaped name: escaped once" '[ $st -eq 1 ] && grep -qxF "qx515: gone\x1B.dat: No such file or directory" err.txt'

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

# Text files fitted directly give the results of their data files, bit
# for bit; the detected format is shown on the console, not in the output.
for ex in cooling damped; do
  "$qx" ALL /TEXT /CSV "$src/examples/$ex.txt" >text.csv 2>err.txt </dev/null; st=$?
  "$qx" ALL /CSV "$src/examples/$ex.dat" >data.csv 2>/dev/null </dev/null
  check "$ex.txt fits like $ex.dat" '[ $st -eq 0 ] && cmp -s text.csv data.csv'
  check "$ex.txt format shown" 'grep -qx "Text format : x=1 y=2" err.txt'
done
printf 'time;volts\r\n0,5;1,25\r\n1,0;2,5\r\n1,5;3,9\r\n' >volts.csv
"$qx" 1 /text:"skip=1 decimal=comma" /BRIEF volts.csv >out.txt 2>/dev/null </dev/null
check "given format, brief summary" 'grep -qx "    FILE : VOLTS.CSV" out.txt && grep -qx "   PAIRS : 3" out.txt'
"$qx" 1 /TEXT:decimal=comma volts.csv >out.txt 2>err.txt </dev/null; st=$?
check "a line that does not fit: status 1, its number named" '[ $st -eq 1 ] && [ ! -s out.txt ] && grep -q "^qx515: volts.csv line 1: " err.txt'

# Pictures without window or terminal: the SVG parses, the PDF renders,
# the PNG is the 640 x 480 screen; nothing on standard output.
cp "$src/examples/enzyme.dat" enzyme.dat
DISPLAY= "$qx" 6 /png:fig.png /SVG:fig.svg /Pdf:fig.pdf enzyme.dat >out.txt 2>err.txt </dev/null; st=$?
check "pictures exit 0" '[ $st -eq 0 ] && [ ! -s out.txt ]'
check "SVG parses" 'xmllint --noout fig.svg'
check "PDF renders" 'pdftoppm -r 50 -png fig.pdf page && [ -s page-1.png ]'
check "PNG is the 640 x 480 screen" 'python3 -c "import struct,sys; d=open(sys.argv[1],\"rb\").read(24); sys.exit(struct.unpack(\">II\", d[16:24]) != (640, 480))" fig.png'
# Replaced only by a complete new picture; a fit that does not apply or a
# directory that is not there: one line, status 1, no picture.
"$qx" 3 /SVG:fig.svg cal.dat >out.txt 2>err.txt </dev/null; st=$?
check "unavailable fit exits 1 naming the fit" '[ $st -eq 1 ] && grep -q "fit 3 is inappropriate" err.txt && xmllint --noout fig.svg'
"$qx" 6 /PDF:nodir/fig.pdf enzyme.dat >out.txt 2>err.txt </dev/null; st=$?
check "missing directory exits 1" '[ $st -eq 1 ] && [ "$(grep -c "^qx515: " err.txt)" -eq 1 ] && tail -1 err.txt | grep -q "^qx515: cannot write nodir/fig.pdf: "'
check "no temporary files left" '[ -z "$(ls -A | grep "^\.fig")" ]'

exit $fail
