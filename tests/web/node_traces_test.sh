#!/usr/bin/env bash
# The browser build behaves as the native one: its headless runner, built with emscripten and
# run under Node, gives byte for byte the native runner's trace, standard error and exit status
# for one executable over several seeds, key scripts, --random values, presses and limits.
# usage: node_traces_test.sh NATIVE_HEADLESS WEB_HEADLESS_JS EXECUTABLE PROGRAM
set -euo pipefail
native=$1 web=$2 exe=$3 program=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Small values, written in the exponent form, and halves that round to even.
printf '0.5\n1e-07\n0.25\n0.0001220703125\n0.999999940395\n0.75\n' >"$work/randoms"

cases=(
  "--seed 1 --keys x5{enter}0{enter}"
  "--seed 3600000 --keys {shift}7{enter}1e{enter}{up}0{enter} --press 3000:q --max-ops 40000"
  "--seed 42 --random $work/randoms --keys x{ctrl}2{enter}0{enter} --press 500:k --max-ops 40000"
  "--seed 4294967295 --keys {alt}ab3{backspace}4{enter}0{enter} --press 1:zz --max-ops 40000"
  "--seed 12 --max-ops 20"
  "--seed x1"
)
# telvask grows for millions of operations: its whole run is left to the native soak.
[ "$program" = telvask ] && cases[0]+=" --max-ops 60000"

failures=0
for args in "${cases[@]}"; do
  read -ra words <<<"$args"
  native_status=0 web_status=0
  rm -f "$work"/*.trace
  "$native" "$exe" "${words[@]}" --trace "$work/native.trace" 2>"$work/native.err" ||
    native_status=$?
  node --no-experimental-fetch "$web" "$exe" "${words[@]}" --trace "$work/web.trace" \
    2>"$work/web.err" || web_status=$?
  if [ "$web_status" != "$native_status" ]; then
    echo "FAIL $exe $args: status $web_status under Node, $native_status native"
  elif ! cmp -s "$work/web.err" "$work/native.err"; then
    echo "FAIL $exe $args: standard error differs: $(head -c 300 "$work/web.err")"
  elif [ "$native_status" != 2 ] && ! cmp "$work/web.trace" "$work/native.trace"; then
    echo "FAIL $exe $args: the traces differ"
  else
    echo "same $exe $args: status $native_status$([ "$native_status" = 2 ] ||
      echo ", $(wc -l <"$work/native.trace") trace lines")"
    continue
  fi
  failures=$((failures + 1))
done
[ "$failures" = 0 ]
