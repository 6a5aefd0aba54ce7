#!/usr/bin/env bash
# End-to-end test of the shell: runs the real qx515 inside tmux on an example
# data file, fits it, adds a pair, and checks that the data file grew by
# exactly that pair. Arguments: the binary directory and the source directory.
set -euo pipefail
bin=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
prog="$bin/qx515"
[ -x "$prog" ] || { echo "missing $prog"; exit 1; }
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

# shellcheck source=../support/tmux_session.sh
. "$src/tests/support/tmux_session.sh"
cp "$src/examples/cooling.dat" "$work/COOLING.DAT"
before=$(stat -c %s "$work/COOLING.DAT")


# No display: the title picture is skipped and the shell starts at once.
tm -f /dev/null new-session -d -s t -x 80 -y 25 -c "$work" \
  "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 TERM=tmux-256color LANG=C.UTF-8 $prog COOLING.DAT; echo QX-ENDED; sleep 30"
wait_for "File  Data  Fits  Help  Exit"
# The converter warning appears when the converter was not built beside it.
for _ in $(seq 300); do
  s=$(screen)
  if grep -qF "qx515-convert not found" <<<"$s"; then tm send-keys -t t Enter; break; fi
  grep -qF "Fits Complete" <<<"$s" && break
  sleep 0.1
done
wait_for "Fits Complete"
ok "loaded and fitted from the command line"
tm send-keys -t t Enter
wait_for "Select Fit"
wait_for "Y=A+B*X"
tm send-keys -t t Escape
wait_gone "Select Fit"
wait_for "COOLING.DAT"
ok "fit list"

# With the fits done, the Fits menu offers View Fits (not dimmed: no test of colour
# here, the headless tests check the attributes); add a pair with Ins.
tm send-keys -t t IC
wait_for "Add Pair:"
tm send-keys -t t "1e3" Enter "-4" Enter Enter
wait_gone "Add Pair:"
tm send-keys -t t C-NPage
wait_for "1.00000000000000000E+0003"
ok "pair added"

# The fit commands are dimmed now: Enter on Best StdErr leaves the menu
# open, so that Up then shows the hint of the item above it.
tm send-keys -t t M-i
wait_for "Best StdErr"
tm send-keys -t t Down Down
wait_for "Listing of fits sorted by standard error"
tm send-keys -t t Enter Up
wait_for "Listing of fits sorted by correlation"
screen | grep -qF "Best Standard Error" && fail "Best StdErr ran on changed data"
tm send-keys -t t Escape
wait_gone "Best StdErr"
ok "fit commands dimmed after the change"

tm send-keys -t t M-x
wait_for "QX-ENDED"
after=$(stat -c %s "$work/COOLING.DAT")
[ "$after" -eq $((before + 20)) ] || fail "file size $before -> $after"
# The original pairs are untouched and the new one is (1000, -4).
cmp -n "$before" "$src/examples/cooling.dat" "$work/COOLING.DAT" || fail "existing pairs changed"
python3 - "$work/COOLING.DAT" <<'PY' || fail "the added pair is not (1000, -4)"
import struct, sys
data = open(sys.argv[1], 'rb').read()[-20:]
def ext(b):
    mant, se = struct.unpack('<QH', b)
    sign = -1 if se & 0x8000 else 1
    exp = (se & 0x7fff) - 16383
    return sign * mant / 2**63 * 2**exp
x, y = ext(data[:10]), ext(data[10:])
sys.exit(0 if (x, y) == (1000.0, -4.0) else 1)
PY
[ ! -e "$work/qx5\$\$.qxd" ] || fail "work file left behind"
ok "the data file grew by exactly that pair"
echo "all passed"
