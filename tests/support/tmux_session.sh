# Shared helpers for end-to-end tests that drive a program inside tmux.
# Sourcing it makes a private work directory $work (removed on exit) with
# the tmux socket $sock in it; the session is "t".
#
#   tm ARGS...        tmux on the private socket
#   screen            the visible screen as text
#   wait_for TEXT     polls the screen until TEXT shows (fails after $QX_E2E_WAIT s)
#   wait_gone TEXT    polls until TEXT is gone
#   fail MESSAGE      prints the message and the screen, exits 1
#   ok MESSAGE        notes a passed step
#
# The wait is generous because CI runs these beside the whole build's tests
# on two cores: a slow screen is not a failure, a screen that never comes is.

QX_E2E_WAIT=${QX_E2E_WAIT:-30}

work=$(mktemp -d)
sock="$work/tmux.sock"
cleanup() { tmux -S "$sock" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

tm() { tmux -S "$sock" "$@"; }
screen() { tm capture-pane -t t -p; }
fail() { echo "FAIL: $*"; echo "---- screen ----"; screen || true; exit 1; }
wait_for() {
  local tries=$((QX_E2E_WAIT * 10))
  for _ in $(seq "$tries"); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "did not see: $1"
}
wait_gone() {
  local tries=$((QX_E2E_WAIT * 10))
  for _ in $(seq "$tries"); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "still see: $1"
}
ok() { echo "ok: $*"; }
