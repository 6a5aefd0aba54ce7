#!/usr/bin/env bash
# The shell beside windows of its own, under a private Xvfb: while the title
# picture or a graph has its window, the terminal says so; the title ends
# on a key in its window, on a key typed on the terminal (which the shell
# never sees) or by itself; keys typed on the terminal while a graph is open
# are answered there and do not act on the shell afterwards. Arguments: the
# binary directory and the source directory.
set -euo pipefail
bin=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
prog="$bin/qx515"
[ -x "$prog" ] || { echo "missing $prog"; exit 1; }
for tool in tmux Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done

# shellcheck source=../support/tmux_session.sh
. "$src/tests/support/tmux_session.sh"
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; cleanup' EXIT
cp "$src/examples/cooling.dat" "$work/COOLING.DAT"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=:$(head -n1 "$work/display")

# start ARGS: the program on the display, in a fresh session "t".
start() {
  tm kill-server 2>/dev/null || true
  tm -f /dev/null new-session -d -s t -x 80 -y 25 -c "$work" \
    "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u QX515_HEADLESS DISPLAY=$display TERM=tmux-256color LANG=C.UTF-8 \
     $prog $*; echo QX-ENDED; sleep 30"
}
# The program's visible window ("" when none).
window() { DISPLAY=$display xdotool search --onlyvisible --name '^Varnoquil$' 2>/dev/null | head -n1 || true; }
# Waits until the window shows a picture (more than one colour): the
# program reads the window's keys from then on; echoes the window's id.
drawn() {
  local wid
  for _ in $(seq $((QX_E2E_WAIT * 10))); do
    wid=$(window)
    if [ -n "$wid" ] && DISPLAY=$display import -window "$wid" "$work/shot.png" 2>/dev/null &&
       [ "$(convert "$work/shot.png" -format %k info:)" -gt 1 ]; then
      echo "$wid"
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: no picture in a window" >&2
  exit 1
}
window_key() {
  DISPLAY=$display xdotool windowfocus --sync "$1" key "$2" || fail "could not type $2 in the window"
}
no_window() {
  for _ in $(seq $((QX_E2E_WAIT * 10))); do [ -z "$(window)" ] && return 0; sleep 0.1; done
  fail "the window is still open"
}
shell_up() {
  wait_for "File  Data  Fits  Help  Exit"
  no_window
}
title_line="the title picture is open in its window; a key there or here goes on."

# A key in the title's window ends it; the graph of a fit has a line on the
# terminal, and what is typed there meanwhile is answered and then dropped.
start COOLING.DAT
wait_for "$title_line"
wid=$(drawn)
window_key "$wid" space
shell_up
ok "a key in the title window ends it"
wait_for "Fits Complete"
tm send-keys -t t Enter
wait_for "Select Fit"
tm send-keys -t t Enter
wait_for "The graph of fit 1 is open in its window; Esc there returns to the shell."
wid=$(drawn)
ok "the terminal names the open graph"
tm send-keys -t t Escape
wait_for "Keys typed here are ignored while the graph is open; Esc in its window returns."
window_key "$wid" Escape
wait_for "Select Fit"
# Had the Esc typed on the terminal reached the fit list, it would have
# closed it before Down arrived.
tm send-keys -t t Down
wait_for "Y=A+B*X+C*X^2"
screen | grep -qF "Select Fit" || fail "a key typed during the graph closed the fit list"
ok "keys typed on the terminal during the graph do not act on the shell"
tm send-keys -t t Escape
wait_gone "Select Fit"
tm send-keys -t t M-x
wait_for "QX-ENDED"

# A key typed on the terminal ends the title and is used up there: F2 would
# open the Load dialog, and F10 would then not reach the menus.
start
wait_for "$title_line"
tm send-keys -t t F2
shell_up
tm send-keys -t t F10
wait_for "Load&Fit"
screen | grep -qF "Load a Data File" && fail "the key that ended the title reached the shell"
ok "a key typed on the terminal ends the title"
tm send-keys -t t Escape
wait_gone "Load&Fit"
tm send-keys -t t M-x
wait_for "QX-ENDED"

# Without a key the title ends by itself.
start
wait_for "$title_line"
drawn >/dev/null
shell_up
ok "the title ends by itself"
tm send-keys -t t M-x
wait_for "QX-ENDED"
echo "all passed"
