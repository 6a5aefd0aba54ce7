#!/usr/bin/env bash
# The built programs compute every transcendental function with our own code:
# they import none of the C library's long-double functions (which run the
# x87 transcendental instructions, whose last bits differ between processor
# makers) and contain none of those instructions themselves.
set -u
bin=$1
fail=0

imported='expl logl sinl cosl sincosl tanl atanl atan2l powl exp2l log2l log10l expm1l log1pl'
instructions='f2xm1 fyl2x fyl2xp1 fsin fcos fsincos fpatan fptan'

for program in qx515 qx515-convert txt2dat; do
  path=$bin/$program
  if [ ! -x "$path" ]; then
    echo "FAIL: $path is missing"
    fail=1
    continue
  fi
  # Undefined dynamic symbols, without their version suffix.
  symbols=$(nm -D --undefined-only "$path" | awk '{ sub(/@.*/, "", $NF); print $NF }')
  for name in $imported; do
    if grep -qxE "(__)?${name}(_finite)?" <<<"$symbols"; then
      echo "FAIL: $program imports $(grep -xE "(__)?${name}(_finite)?" <<<"$symbols" | paste -sd " ")"
      fail=1
    fi
  done
  # The mnemonic is the first word after the address column.
  mnemonics=$(objdump -d --no-show-raw-insn "$path" | awk -F'\t' 'NF >= 2 { split($2, w, " "); print w[1] }' | sort -u)
  for insn in $instructions; do
    if grep -qx "$insn" <<<"$mnemonics"; then
      echo "FAIL: $program contains the x87 instruction $insn"
      fail=1
    fi
  done
done
[ $fail -eq 0 ] && echo "no C library transcendentals, no x87 transcendental instructions"
exit $fail
