#!/usr/bin/env bash
# An installed tree works on its own: `cmake --install` into a fresh prefix,
# then the installed qx515 fits an example, finds its help file in
# share/qx515 and its converter beside it; the manual page formats cleanly;
# `cpack -G DEB` makes a package that unpacks to a working program.
set -u
bin=$1 src=$(cd "$2" && pwd)
build=$(cd "$bin/.." && pwd)
# shellcheck source=../support/tmux_session.sh
. "$src/tests/support/tmux_session.sh"
fails=0
check() { if eval "$2"; then ok "$1"; else echo "FAIL: $1"; fails=1; fi; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(tail -3 "$work/install.log")"
check "programs in bin" '[ -x "$prefix/bin/qx515" ] && [ -x "$prefix/bin/qx515-convert" ] && [ -x "$prefix/bin/txt2dat" ]'
check "help file in share" '[ -f "$prefix/share/qx515/qx515hlp.hlp" ] && [ ! -e "$prefix/bin/qx515hlp.hlp" ]'
check "manual page formats without warnings" \
  '[ -z "$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/qx515.1" 2>&1 >/dev/null)" ]'
check "manual page names every option" \
  'for o in /BRIEF /VIEW /ORDER /TEXT /CSV /JSON /PNG /SVG /PDF ALL QX515_HEADLESS QX515_LPT1 QX515_THREADS COMSPEC "EXIT STATUS" FILES; do
     MANWIDTH=200 man -l "$prefix/share/man/man1/qx515.1" 2>/dev/null | grep -qF -- "$o" || { echo "missing $o"; exit 1; }; done'

cp "$src/examples/cooling.dat" "$work/cool.dat"
"$prefix/bin/qx515" 4 /BRIEF "$work/cool.dat" >"$work/out.txt" 2>/dev/null </dev/null
check "installed program writes the summary" 'grep -q "     FIT : Exponential" "$work/out.txt"'

# The shell of the installed program: no complaint about the converter,
# and F1 on File > Create shows that topic of the help file.
tm -f /dev/null new-session -d -s t -x 80 -y 25 -c "$work" \
  "env -u DISPLAY -u WAYLAND_DISPLAY TERM=tmux-256color LANG=C.UTF-8 $prefix/bin/qx515; sleep 30"
wait_for "File  Data  Fits  Help  Exit"
screen | grep -qF "qx515-convert not found" && fail "the converter beside the installed program was not found"
tm send-keys -t t M-f
wait_for "Create"
tm send-keys -t t F1
wait_for "Create  (Alt-F1)"
ok "help file found in share/qx515"
tm send-keys -t t Escape
tm send-keys -t t M-x

# The Debian package: built by cpack, unpacked, run.
if command -v dpkg-deb >/dev/null && command -v cpack >/dev/null; then
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
    fail "cpack failed: $(tail -5 "$work/cpack.log")"
  deb=$(ls "$work"/pkg/*.deb 2>/dev/null | head -1)
  check "package built" '[ -n "$deb" ]'
  check "package depends on the fonts and libraries" \
    'dpkg-deb -f "$deb" Depends | grep -q hershey-fonts-data && dpkg-deb -f "$deb" Depends | grep -q libcairo2'
  dpkg-deb -x "$deb" "$work/root"
  check "package holds the manual page" '[ -f "$work/root/usr/share/man/man1/qx515.1" ] || [ -f "$work/root/usr/share/man/man1/qx515.1.gz" ]'
  "$work/root/usr/bin/qx515" 1 /BRIEF "$work/root/usr/share/doc/qx515/examples/calibration.dat" >"$work/out.txt" 2>/dev/null </dev/null
  check "unpacked program writes the summary" 'grep -q "     FIT : Linear" "$work/out.txt"'
fi
exit $fails
