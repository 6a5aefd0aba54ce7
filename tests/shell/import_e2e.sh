#!/usr/bin/env bash
# End-to-end test of Import Text, the viewer's report key, Reduce and Set
# Printer in the real qx515 inside tmux: a CSV file with a heading becomes a
# data file through the real converter, is fitted, a fit's report is written
# with P in the (headless) viewer, Reduce rescales the pairs bit for bit, and
# Set Printer stores LaserJet on LPT3. Arguments: the binary directory and
# the source directory.
set -euo pipefail
bin=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
for f in qx515 qx515-convert qx515hlp.hlp; do [ -e "$bin/$f" ] || { echo "missing $bin/$f"; exit 1; }; done
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
command -v python3 >/dev/null || { echo "python3 is not installed"; exit 1; }

# shellcheck source=../support/tmux_session.sh
. "$src/tests/support/tmux_session.sh"

# A program directory of its own: PRNCFG.CFG and QX515.CFG are kept there.
mkdir "$work/prog" "$work/data"
cp "$bin/qx515" "$bin/qx515-convert" "$bin/qx515hlp.hlp" "$work/prog/"
# The example's numbers as a CSV file with a heading line.
{ echo "time,temperature"; grep -v '^#' "$src/examples/cooling.txt" | awk 'NF == 2 { print $1 "," $2 }'; } \
  >"$work/data/cooling.csv"
pairs=$(( $(wc -l <"$work/data/cooling.csv") - 1 ))
# The headless viewer: the title picture takes the first key; in the viewer
# P writes the report and Esc leaves.
printf '%s\n' 'Space p Esc' >"$work/viewer.keys"


tm -f /dev/null new-session -d -s t -x 80 -y 25 -c "$work/data" \
  "env -u DISPLAY -u WAYLAND_DISPLAY QX515_HEADLESS=$work/viewer.keys QX515_HEADLESS_OUT=$work/frames \
   TERM=tmux-256color LANG=C.UTF-8 $work/prog/qx515 2>$work/stderr; echo QX-ENDED; sleep 30"
wait_for "File  Data  Fits  Help  Exit"
screen | grep -qF "qx515-convert not found" && fail "the converter beside the program was not found"

# Data > Import Text: the text file, then the format string.
tm send-keys -t t M-d
wait_for "Import Text"
tm send-keys -t t i
wait_for "Import a Text File"
tm send-keys -t t "cooling.csv" Enter
wait_for "Enter format string"
tm send-keys -t t "skip=1 sep=comma" Enter
wait_for "cooling.DAT"
wait_for "9.02000000000000000E+0001"
cmp "$work/data/cooling.DAT" "$src/examples/cooling.dat" || fail "the imported data differ from the example's"
[ "$(cat "$work/data/\$FORMAT\$.QX")" = "$(printf 'skip=1 sep=comma\r')" ] || fail "\$FORMAT\$.QX is not the format string"
ok "imported $pairs pairs from a CSV file with a heading"

tm send-keys -t t F4
wait_for "Fits Complete"
tm send-keys -t t Enter
wait_gone "Fits Complete"
ok "fitted"

# Fits > View Fits, the first fit; the headless viewer writes 1.PRN with P.
tm send-keys -t t M-i
wait_for "View Fits"
tm send-keys -t t Up Enter
wait_for "Select Fit"
tm send-keys -t t Enter
for _ in $(seq 300); do [ -f "$work/data/1.PRN" ] && break; sleep 0.1; done
[ -f "$work/data/1.PRN" ] || fail "P wrote no 1.PRN in the current directory ($(cat "$work/stderr"))"
# The shell's list is on the terminal all the while; Esc is for it only once
# the viewer has read its last key.
for _ in $(seq 300); do grep -q ' Esc$' "$work/frames/frames.txt" 2>/dev/null && break; sleep 0.1; done
grep -q ' Esc$' "$work/frames/frames.txt" || fail "the viewer did not read its last key"
wait_for "Select Fit"
tm send-keys -t t Escape
wait_gone "Select Fit"
# title, blank, A, B, three statistics, blank, heading, the pairs, two blank
# lines; then the refinement's section
lines=$(awk '/^LEAST SQUARES IN Y/ { exit } { n++ } END { print n }' "$work/data/1.PRN")
grep -q '^LEAST SQUARES IN Y' "$work/data/1.PRN" || fail "1.PRN has no refinement section"
[ "$lines" = $((9 + pairs + 2)) ] || fail "1.PRN has $lines lines for $pairs pairs"
head -n1 "$work/data/1.PRN" | grep -q "Y=A+B\*X" || fail "1.PRN is not the report of fit 1: $(head -n1 "$work/data/1.PRN")"
ok "report 1.PRN written from the viewer"

# Data > Reduce by 2 and -0.5: exact, so every x keeps its significand with
# the exponent one higher, every y the exponent one lower and the sign turned.
cp "$work/data/cooling.DAT" "$work/before.dat"
tm send-keys -t t M-d
wait_for "Reduce"
tm send-keys -t t r
wait_for "This will directly modify the data"
tm send-keys -t t Enter
wait_for "Multiply Constants:"
tm send-keys -t t "2" Enter "-0.5" Enter Enter
wait_gone "Multiply Constants:"
wait_for "-4.51000000000000000E+0001"
python3 - "$work/before.dat" "$work/data/cooling.DAT" <<'PY' || fail "Reduce did not scale the pairs by 2 and -0.5"
import struct, sys
old, new = (open(p, 'rb').read() for p in sys.argv[1:3])
assert len(old) == len(new) and len(old) % 20 == 0, "size changed"
def parts(b):
    mant, se = struct.unpack('<QH', b)
    return mant, se & 0x7fff, se >> 15
for i in range(0, len(old), 10):
    (m0, e0, s0), (m1, e1, s1) = parts(old[i:i+10]), parts(new[i:i+10])
    is_y = (i // 10) % 2 == 1
    if m0 == 0:
        assert (m1, e1) == (0, 0), i
        continue
    assert m1 == m0, i
    assert e1 == e0 + (-1 if is_y else 1), i
    assert s1 == (s0 ^ 1 if is_y else s0), i
PY
[ ! -e "$work/data/qx5\$\$.qxd" ] || fail "work file left behind"
ok "Reduce scaled every pair"

# File > Set Printer: LaserJet on LPT3.
tm send-keys -t t M-f
wait_for "Set Printer"
tm send-keys -t t s
wait_for "Select Printer"
tm send-keys -t t Down Tab Down Down Enter
wait_gone "Select Printer"
[ "$(od -An -tx1 -v "$work/prog/PRNCFG.CFG" | tr -d ' \n')" = 01000200 ] || fail "PRNCFG.CFG holds the wrong choice"
ok "Set Printer stored LaserJet on LPT3"

tm send-keys -t t M-x
wait_for "QX-ENDED"
[ ! -e "$work/data/\$FORMAT\$.QX" ] || fail "\$FORMAT\$.QX left behind"
echo "all passed"
