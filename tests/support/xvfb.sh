# A private X server for an end-to-end test. Needs $work (a directory of
# the test's own).
#
#   start_xvfb GEOMETRY   starts Xvfb (e.g. 1024x768x24); sets $display
#                         (":N") and $xvfb_pid, or fails
#   stop_xvfb             ends it
#
# The display number is claimed through the server's own lock file, not
# with -displayfd: that takes no lock, and two servers started at one
# moment (the tests of several checkouts on one machine) can then share a
# number, each holding part of its sockets, so that a client reaches the
# other test's server.

start_xvfb() {
  local n
  for _ in $(seq 20); do
    n=$((100 + RANDOM % 900))
    Xvfb ":$n" -screen 0 "$1" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 300); do
      kill -0 "$xvfb_pid" 2>/dev/null || break  # the number is taken
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb_pid" ] &&
         DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        display=":$n"
        return 0
      fi
      sleep 0.1
    done
    stop_xvfb
  done
  echo "FAIL: no X server could be started: $(cat "$work/xvfb.log")" >&2
  return 1
}

stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}
