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
# shellcheck source=../support/xvfb.sh
. "$src/tests/support/xvfb.sh"
trap 'tm kill-server 2>/dev/null; stop_xvfb; cleanup' EXIT
cp "$src/examples/cooling.dat" "$work/COOLING.DAT"
start_xvfb 1024x768x24

# start ARGS: the program on the display, in a fresh session "t"; its
# process id is in $work/pid.
start() {
  tm kill-server 2>/dev/null || true
  rm -f "$work/pid"
  tm -f /dev/null new-session -d -s t -x 80 -y 25 -c "$work" \
    "sh -c 'echo \$\$ >$work/pid; exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u QX515_HEADLESS \
       DISPLAY=$display TERM=tmux-256color LANG=C.UTF-8 $prog $*'; echo QX-ENDED; sleep 30"
}
# The program's visible window ("" when none).
window() { DISPLAY=$display xdotool search --onlyvisible --name '^Varnoquil$' 2>/dev/null | head -n1 || true; }
# The title picture: its light red is on the window ("" when not).
title_window() {
  local wid; wid=$(window)
  [ -n "$wid" ] && DISPLAY=$display timeout 30 import -window "$wid" "$work/shot.png" 2>/dev/null &&
    convert "$work/shot.png" -unique-colors txt:- | grep -qi '#FF5555' && echo "$wid"
  return 0
}
# The title also ends by itself after a few seconds, and this test may be
# slow to type: the program is stopped while the test looks and types, so
# that the key is waiting when the title next looks (it looks for a key
# before it looks at the time).
stop() { kill -STOP "$(cat "$work/pid")"; }
cont() { kill -CONT "$(cat "$work/pid")"; }
# A key in the title's window once the picture shows (its keys count from
# then on).
title_window_key() {
  local wid
  for _ in $(seq $((QX_E2E_WAIT * 10))); do
    stop
    wid=$(title_window)
    if [ -n "$wid" ]; then
      window_key "$wid" "$1" || { cont; fail "could not type $1 in the title window"; }
      cont
      return 0
    fi
    cont
    sleep 0.1
  done
  fail "the title picture did not show"
}
window_key() { DISPLAY=$display xdotool windowfocus --sync "$1" key "$2"; }
# A key drawn over by the graph stops that drawing and is dropped: Esc
# until the window is gone.
leave_graph() {
  local wid
  for _ in $(seq $((QX_E2E_WAIT * 10))); do [ -n "$(window)" ] && break; sleep 0.1; done
  for _ in $(seq $((QX_E2E_WAIT * 2))); do
    wid=$(window)
    [ -z "$wid" ] && return 0
    window_key "$wid" Escape 2>/dev/null || true
    sleep 0.5
  done
  fail "Esc did not close the graph"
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
title_window_key space
shell_up
ok "a key in the title window ends it"
wait_for "Fits Complete"
tm send-keys -t t Enter
wait_for "Select Fit"
tm send-keys -t t Enter
wait_for "The graph of fit 1 is open in its window; Esc there returns to the shell."
ok "the terminal names the open graph"
tm send-keys -t t Escape
wait_for "Keys typed here are ignored while the graph is open; Esc in its window returns."
leave_graph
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
stop
tm send-keys -t t F2
cont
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
shell_up
ok "the title ends by itself"
tm send-keys -t t M-x
wait_for "QX-ENDED"
echo "all passed"
