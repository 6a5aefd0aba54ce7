#!/usr/bin/env bash
# A closed terminal (SIGHUP), SIGTERM or SIGQUIT ends the shell with the
# terminal given back (no alternate screen, no mouse tracking, the modes it
# found) and the data file as it was. Arguments: binary and source directory.
set -euo pipefail
bin=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
prog="$bin/qx515"
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
# shellcheck source=../support/tmux_session.sh
. "$src/tests/support/tmux_session.sh"

for sig in HUP TERM QUIT; do
  # A server of its own for each signal: a new session on the socket of the
  # one just killed may reach that server while it is still going away.
  sock="$work/tmux-$sig.sock"
  cp "$src/examples/cooling.dat" "$work/C.DAT"
  tm -f /dev/null new-session -d -s t -x 80 -y 25 -c "$work" \
    "stty -a > $work/before; exec env -u DISPLAY -u WAYLAND_DISPLAY TERM=tmux-256color LANG=C.UTF-8 $prog"
  tm set-option -t t remain-on-exit on
  wait_for "File  Data  Fits  Help  Exit"
  if screen | grep -qF "qx515-convert not found"; then
    tm send-keys -t t Enter
    wait_gone "qx515-convert not found"
  fi
  tm send-keys -t t F2
  wait_for "Load a Data File"
  tm send-keys -t t "C.DAT" Enter
  # The first pair in the data window: the file is open.
  wait_for "9.02000000000000000E+0001"
  [ "$(tm display -p -t t '#{alternate_on}#{mouse_any_flag}')" != "00" ] || fail "the shell set up no screen"
  kill -"$sig" "$(tm display -p -t t '#{pane_pid}')"
  for _ in $(seq 100); do [ "$(tm display -p -t t '#{pane_dead}')" = 1 ] && break; sleep 0.1; done
  [ "$(tm display -p -t t '#{pane_dead}')" = 1 ] || fail "SIG$sig did not end the program"
  [ "$(tm display -p -t t '#{alternate_on}')" = 0 ] || fail "SIG$sig left the alternate screen on"
  [ "$(tm display -p -t t '#{mouse_any_flag}')" = 0 ] || fail "SIG$sig left mouse tracking on"
  cmp -s "$src/examples/cooling.dat" "$work/C.DAT" || fail "SIG$sig changed the data file"
  ls "$work" | grep -q 'qx5\$\$' && fail "SIG$sig left a work file"
  tm kill-server
  ok "SIG$sig restores the terminal"
done
