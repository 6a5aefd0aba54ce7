#!/usr/bin/env bash
# End-to-end test of the tui framework: runs qx_tui_demo inside tmux and drives
# it with real keys and mouse bytes. Arguments: the binary directory and the
# source directory (given by qx_script_test).
set -euo pipefail
export LC_ALL=C.UTF-8  # tmux and grep see the screen's box characters as UTF-8
bin=$1
demo="$bin/qx_tui_demo"
[ -x "$demo" ] || { echo "missing $demo"; exit 1; }
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

# shellcheck source=../support/tmux_session.sh
. "$2/tests/support/tmux_session.sh"
printf 'first line of notes\nsecond line\n' >"$work/notes.txt"

passed=0
ok() { passed=$((passed + 1)); echo "ok: $*"; }

tm -f /dev/null new-session -d -s t -x 80 -y 25 -c "$work" \
  "env TERM=tmux-256color LANG=C.UTF-8 SHELL=/bin/sh $demo; echo DEMO-ENDED; sleep 30"
wait_for "File  Dialogs  Run  Help"
wait_for "F2 Open  F4 Progress"
ok "menu bar and status line"

# Menus: F10 opens the first one; the hint of the highlighted item shows.
tm send-keys -t t F10
wait_for "Open...   F2"
wait_for "│ Files and directories"
tm send-keys -t t Escape
wait_gone "Open...   F2"
ok "menu with hint"

# A dialog with a range-checked input line (Alt-D, then O).
tm send-keys -t t M-d
wait_for "Order..."
tm send-keys -t t o
wait_for "Enter Order of Fit : 3 < x < 20"
tm send-keys -t t 3 Enter
wait_for "Value not in the range 4 to 19"
tm send-keys -t t Enter
wait_gone "Value not in the range"
tm send-keys -t t 1 2 Enter
wait_for "Order 12 accepted."
tm send-keys -t t Enter
wait_gone "Order 12 accepted."
# Home, Del, End, Left, Ins (overwrite) in the input line: "1 4" -> "4" -> "7".
tm send-keys -t t M-d o
wait_for "Enter Order of Fit"
tm send-keys -t t 1 4 Home DC End Left IC 7 Enter
wait_for "Order 7 accepted."
tm send-keys -t t Enter
wait_gone "Order 7 accepted."
ok "input line with range validator, editing keys, message boxes"

# Radio buttons, Tab and Shift-Tab: the values are kept after OK.
tm send-keys -t t M-d p
wait_for "Select Printer"
tm send-keys -t t Tab Down Down BTab Down Enter
wait_gone "Select Printer"
tm send-keys -t t M-d p
wait_for "(•) LaserJet"
wait_for "(•) LPT3"
tm send-keys -t t Escape
wait_gone "Select Printer"
ok "radio buttons, Tab and Shift-Tab"

# A list box: Ctrl-PgDn (terminfo kNXT5) goes to the last line.
tm send-keys -t t M-d l
wait_for "Select Fit"
wait_for "Fit number 1"
tm send-keys -t t C-NPage
wait_for "Equation of fit 28"
tm send-keys -t t C-PPage
wait_for "Equation of fit 1 "
tm send-keys -t t Down Down Enter
wait_for "You chose fit 3."
tm send-keys -t t Enter
wait_gone "You chose fit 3."
ok "list box with Ctrl-PgUp/Ctrl-PgDn"

# The left mouse button: press and release on "Run" in the menu bar (X10 bytes).
tm send-keys -t t -H 1b 5b 4d 20 33 21
tm send-keys -t t -H 1b 5b 4d 23 33 21
wait_for "Progress     F4"
tm send-keys -t t Escape
wait_gone "Progress     F4"
ok "mouse opens a menu"

# A long computation polls the break request: Ctrl-C stops it.
tm send-keys -t t F4
wait_for "Phase 1 of 2"
tm send-keys -t t C-c
wait_for "Run Aborted"
tm send-keys -t t Enter
wait_gone "Run Aborted"
ok "Ctrl-C break request"

# Help: F1 opens the help viewer; Enter follows the first reference, Tab moves to the next.
tm send-keys -t t F1
wait_for "qx_tui_demo shows the elements"
tm send-keys -t t Enter
wait_for "range check (4 to 19)"
tm send-keys -t t M-F1
wait_for "qx_tui_demo shows the elements"
tm send-keys -t t Tab Enter
wait_for "Ctrl-C stops it"
tm send-keys -t t Escape
wait_gone "Ctrl-C stops it"
ok "help viewer"

# The file dialog: a name without extension gets the wildcard's (.txt).
tm send-keys -t t F2
wait_for "Open a File"
wait_for "notes.txt"
tm send-keys -t t n o t e s Enter
wait_for "first line of notes"
tm send-keys -t t Escape
wait_gone "first line of notes"
ok "file dialog and text viewer"

# Suspension: the shell gets the terminal and the screen comes back after it.
tm send-keys -t t M-j
wait_for "Type EXIT to return..."
tm send-keys -t t "echo inside-the-shell" Enter
wait_for "inside-the-shell"
tm send-keys -t t "exit" Enter
wait_for "File  Dialogs  Run  Help"
wait_gone "inside-the-shell"
ok "suspend and resume"

# A terminal smaller than 80 x 25 is asked to grow; a larger one grows the desktop.
tm resize-window -t t -x 70 -y 20
wait_for "Please enlarge the terminal"
tm resize-window -t t -x 100 -y 30
# The clock (an idle-pass gadget, 9 columns, 8 of them text) moves to the
# right edge of the wider menu bar (capture-pane drops the trailing blank).
grown=no
for _ in $(seq 300); do
  top=$(screen | head -1)
  if [ ${#top} -eq 99 ] && [[ "$top" =~ ^"  File  Dialogs  Run  Help"\ +[0-9\ ][0-9]:[0-9][0-9]:[0-9][0-9]$ ]]; then
    grown=yes
    break
  fi
  sleep 0.1
done
[ "$grown" = yes ] || fail "the menu bar did not grow to 100 columns with the clock at its right end"
wait_for "F2 Open  F4 Progress"
ok "terminal size"

tm send-keys -t t M-x
wait_for "DEMO-ENDED"
ok "Alt-X ends the program"
echo "$passed passed, 0 failed"
