#!/usr/bin/env bash
# A scripted viewer session of the real program: `qx515 FIT /VIEW FILE`
# under the headless back end, keys in, PNG frames out; the settings saved
# by S are loaded by the next run; the batch mode needs no display.
# Arguments: the runtime bin directory and the source directory.
set -euo pipefail
bin=$1
src=$2
work=$(mktemp -d /tmp/graph_e2e.XXXXXX)
sock=$work/tmux.sock
cleanup() {
  tmux -S "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# view KEYS OUT PROGRAM ARGS...: runs the program on a terminal of its own
# (the shell around the viewer wants one) with the headless screen reading
# KEYS and writing its frames into OUT; returns the program's exit code.
view() {
  local keys=$1 out=$2
  shift 2
  local rc=$work/$out.rc
  tmux -S "$sock" -f /dev/null new-session -d -s "$out" -x 80 -y 25 -c "$work" \
    "env TERM=tmux-256color LANG=C.UTF-8 QX515_HEADLESS=$keys QX515_HEADLESS_OUT=$out $* 2>$out.err; echo \$? >$rc"
  for _ in $(seq 600); do [ -s "$rc" ] && break; sleep 0.1; done
  [ -s "$rc" ] || { cat "$work/$out.err" >&2; fail "$* did not end within a minute"; }
  return "$(cat "$rc")"
}

# A private copy of the program, so that the settings file it keeps beside
# itself is this test's own. The converter goes with it: without it the
# shell stops at start-up with a warning that waits for a key.
[ -x "$bin/qx515-convert" ] || fail "$bin/qx515-convert is not built"
cp "$bin/qx515" "$bin/qx515-convert" "$work/"
cp "$src/examples/enzyme.dat" "$work/enzyme.dat"
cd "$work"

# The size of a PNG from its header.
png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }

cat >session.keys <<'KEYS'
// every display setting, the area keys, and the text pages
F3 F3 F7 q F4 z Z [ ] { } / ? Up Down Left Right C-Left C-Right C-PgUp C-PgDn
A-x A-y F8 r Tab
F1 x
Ins "Time" Enter "Rate" Enter
F10 "0" Enter "10" Enter "10" Enter "0" Enter
F9 F6 A-F6 A-F1 F2 F5 F5 F2 A-F1 A-F6 F6
s Esc
KEYS
status=0
view session.keys out1 ./qx515 6 /VIEW enzyme.dat || status=$?
[ "$status" = 0 ] || { cat out1.err >&2; fail "the session ended with $status"; }
[ -s out1/frames.txt ] || fail "no frames were written"
frames=$(wc -l <out1/frames.txt)
# One frame per key read: 63 keys of the script (Tab redraws nothing but is
# still read at a wait).
[ "$frames" = 63 ] || fail "expected 63 frames, got $frames"
tail -n1 out1/frames.txt | grep -q ' Esc$' || fail "the session did not end with Esc"
[ "$(png_size out1/frame-0001.png)" = 640x480 ] || fail "the plot is not 640x480"
help=$(awk '$2 == "x" { print $1; exit }' out1/frames.txt)
[ "$(png_size "out1/$help")" = 640x400 ] || fail "the help page is not a text screen: $help"
[ "$(stat -c %s QX515.CFG)" = 15 ] || fail "QX515.CFG is not 15 bytes"
# F3 twice: marks 1; F9 with F6 pairs undone except colour: 5; F7 poles, q residuals, F4 zoom box.
cfg=$(od -An -tx1 -v QX515.CFG | tr -d ' \n')
[ "$cfg" = 010101000101010105000300010101 ] || fail "QX515.CFG holds $cfg"

# The next opening starts from the saved settings and from the data's
# area: its first picture is the one a fresh copy of the program shows after
# the same settings are made by keys.
echo Esc >leave.keys
view leave.keys out2 ./qx515 6 /view enzyme.dat || { cat out2.err >&2; fail "the second session failed"; }
[ "$(wc -l <out2/frames.txt)" = 1 ] || fail "the second session read more than Esc"
mkdir fresh
cp qx515 qx515-convert fresh/
echo 'F3 F3 F7 q F4 / ? F9 Esc' >same.keys
view same.keys out3 fresh/qx515 6 /VIEW enzyme.dat || { cat out3.err >&2; fail "the fresh session failed"; }
cmp -s out2/frame-0001.png out3/frame-0009.png || fail "the saved settings were not loaded back"
[ ! -e fresh/QX515.CFG ] || fail "a session without S wrote settings"

# The panel keys reach the real program: C shows a text page, P writes the
# report into the current directory, E prints on LPT1 (a file here) after
# creating the Epson/LPT1 choice beside the program.
printf '%s\n' 'c x p e Esc' >files.keys
view files.keys out4 QX515_LPT1="$work/lpt1.out" ./qx515 6 /VIEW enzyme.dat ||
  { cat out4.err >&2; fail "the report and print session failed"; }
[ "$(wc -l <out4/frames.txt)" = 5 ] || fail "expected 5 frames in the report and print session"
coeff=$(awk '$2 == "x" { print $1; exit }' out4/frames.txt)
[ "$(png_size "out4/$coeff")" = 640x400 ] || fail "C did not show a text page: $coeff"
[ -f 1.PRN ] || fail "P wrote no 1.PRN in the current directory"
[ "$(head -n1 1.PRN)" = "$(printf 'Hyberbolic       Y=A+B/X\r')" ] || fail "1.PRN starts with: $(head -n1 1.PRN)"
pairs=$(( $(stat -c %s enzyme.dat) / 20 ))
# title, blank, A, B, three statistics, blank, heading, the pairs, two blank
# lines; then the refinement's section
lines=$(awk '/^LEAST SQUARES IN Y/ { exit } { n++ } END { print n }' 1.PRN)
grep -q '^LEAST SQUARES IN Y' 1.PRN || fail "1.PRN has no refinement section"
[ "$lines" = $((9 + pairs + 2)) ] || fail "1.PRN has $lines lines for $pairs pairs"
[ "$(od -An -tx1 -v PRNCFG.CFG | tr -d ' \n')" = 00000000 ] || fail "E did not create PRNCFG.CFG as Epson, LPT1"
[ "$(stat -c %s lpt1.out)" = 38963 ] || fail "the Epson stream is $(stat -c %s lpt1.out) bytes, not 38963"
[ "$(head -c 8 lpt1.out | od -An -tx1 | tr -d ' \n')" = 1b33181b2a00e001 ] || fail "the Epson stream starts wrongly"

# The batch mode needs no display.
env -u QX515_HEADLESS -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ./qx515 6 /BRIEF enzyme.dat \
  >brief.out 2>/dev/null </dev/null || fail "the batch mode failed without a display"
grep -q '^     FIT : Hyberbolic' brief.out || fail "the batch summary is missing"
echo "viewer end-to-end test passed"
