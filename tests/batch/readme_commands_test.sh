#!/usr/bin/env bash
# Every qx515 command that README.md shows on the bundled examples runs as a
# reader would type it and gives a result: exit status 0 and no unavailable
# or inappropriate fit. Commands with placeholders (FILE, FIT, ...) are
# syntax, not examples, and are skipped. A /VIEW command is run in its batch
# form (the same fit of the same file, without the viewer, which needs a
# terminal); the viewer itself is tested elsewhere.
# Arguments: the binary directory and the source directory.
set -u
bin=$(cd "$1" && pwd) src=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The lines of the code blocks (indented by four blanks, or fenced) that
# run qx515 on a file of examples/.
commands=$(awk '
  /^```/ { fenced = !fenced; next }
  fenced || /^    / { print }
' "$src/README.md" | grep -E '(^|[ /])qx515 [^#]*examples/' \
  | sed -E 's/^ *\$ //; s/^ +//; s/.*&& *//; s/[ ]+#.*$//')

[ -n "$commands" ] || { echo "FAIL: no commands found in README.md"; exit 1; }

fail=0
while IFS= read -r line; do
  # Drop environment settings and any redirection of the output; the program
  # is ours whatever path the README gives it.
  cmd=$(sed -E 's/^([A-Z_0-9]+=[^ ]+ +)+//; s/ *[0-9]?>.*$//' <<<"$line")
  read -r -a words <<<"$cmd"
  args=()
  for w in "${words[@]:1}"; do
    [ "${w^^}" = "/VIEW" ] && continue
    args+=("$w")
  done
  # No controlling terminal: the banner and any error line go to standard
  # error, where this test can read them.
  (cd "$src" && setsid -w "$bin/qx515" "${args[@]}") >"$work/out" 2>"$work/err" </dev/null
  status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL: '$line' exited with $status"; cat "$work/err"; fail=1
  elif grep -qiE 'unavailable|inappropriate|usage' "$work/out" "$work/err"; then
    echo "FAIL: '$line' gives no result:"; grep -iE 'unavailable|inappropriate|usage' "$work/out" "$work/err"; fail=1
  elif [ ! -s "$work/out" ]; then
    echo "FAIL: '$line' wrote nothing"; fail=1
  else
    echo "ok: $line"
  fi
done <<<"$commands"
exit $fail
