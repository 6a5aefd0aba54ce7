#!/usr/bin/env bash
# The real SDL window under a private Xvfb: keys sent with xdotool must come
# back as the PC keyboard service's codes, read from a screenshot's pixels.
# Arguments: the runtime bin directory and the source directory.
set -euo pipefail
bin=$1
src=$2
demo=$(dirname "$bin")/tests/gfx_window_demo
[ -x "$demo" ] || { echo "FAIL: $demo is not built" >&2; exit 1; }
work=$(mktemp -d /tmp/gfx_e2e.XXXXXX)
demo_pid=
# shellcheck source=../support/xvfb.sh
. "$src/tests/support/xvfb.sh"
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  stop_xvfb
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; echo "--- demo output:" >&2; cat "$work/demo.out" >&2 || true; exit 1; }

start_xvfb 1400x1000x24
export DISPLAY=$display
unset WAYLAND_DISPLAY SDL_VIDEODRIVER QX515_HEADLESS

"$demo" >"$work/demo.out" 2>&1 &
demo_pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Varnoquil gfx demo$' | head -n1) ||
  fail "the window did not appear"
xdotool windowfocus --sync "$wid" || true

# The picture at 640x480 whatever the window's scale.
shot() { timeout 30 import -window "$wid" "$work/shot.png" 2>/dev/null && convert "$work/shot.png" -sample 640x480! "$work/small.png"; }
# The 16 code blocks as a string of 0 (blue) and 1 (white); a block not
# drawn yet (black before the first picture) is "?".
bits() {
  convert "$work/small.png" -crop 512x1+64+116 +repage -sample 16x1! txt:- |
    awk 'NR > 1 { print ($3 == "#FFFFFF" ? 1 : $3 == "#0000AA" ? 0 : "?") }' | tr -d '\n'
}
pixel() { convert "$work/small.png" -format "%[hex:p{$1,$2}]" info:; }
to_bits() { local v=$((16#$1)) s= i; for i in $(seq 15 -1 0); do s+=$(((v >> i) & 1)); done; echo "$s"; }

# Poll the screenshot until the code shows, for a few seconds at most.
expect_code() {
  local want; want=$(to_bits "$1")
  for _ in $(seq 300); do
    if shot && [ "$(bits)" = "$want" ]; then return 0; fi
    sleep 0.1
  done
  fail "after '$2' expected code $1 ($want), the screen shows $(bits)"
}

expect_code 0000 "start"
[ "$(pixel 10 10)" = "AA0000" ] || fail "the red square is missing: $(pixel 10 10)"

check() { xdotool key "$2"; expect_code "$1" "$2"; }
check 3C00 F2
check 2C7A z
check 2C5A Z
check 1A5B bracketleft
check 1A7B braceleft
check 352F slash
check 353F question
check 5200 Insert
check 5300 Delete
check 7300 ctrl+Left
check 8400 ctrl+Prior
check 6800 alt+F1
check 2D00 alt+x
check 1C0D Return

# Tab shows the text screen: blue page, centred in the 640x480 area.
xdotool key Tab
for _ in $(seq 300); do shot && [ "$(pixel 5 50)" = "0000AA" ] && break; sleep 0.1; done
[ "$(pixel 5 50)" = "0000AA" ] || fail "the text page did not appear: $(pixel 5 50)"
[ "$(pixel 5 20)" = "000000" ] || fail "the text page is not centred: $(pixel 5 20)"

xdotool key Escape
for _ in $(seq 300); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$demo_pid" 2>/dev/null && fail "Esc did not end the program"
wait "$demo_pid" || fail "the program failed"
demo_pid=
grep -q '^011B Esc$' "$work/demo.out" || fail "Esc was not read"
echo "window end-to-end test passed"
