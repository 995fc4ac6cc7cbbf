#!/usr/bin/env bash
# One executable run headless to its end over 20 seeds, each run with nothing on stderr (so no
# sanitizer report) and ending within its time.
# usage: soak.sh HEADLESS EXECUTABLE
set -euo pipefail
headless=$1 exe=$2

case $exe in
  ostrel* | telvask*) keys=xy ;;  # the title key; after the growth, the key of the end wait
  growth*) keys='{shift}1{enter}5{enter}10{enter}0{enter}' ;;  # three growths, then 0 ends
  *) keys=x ;;
esac
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for seed in $(seq 20); do
  status=0
  timeout 120 "$headless" "$exe" --seed "$seed" --keys "$keys" 2>"$errors" || status=$?
  if [ "$status" != 0 ] || [ -s "$errors" ]; then
    cat "$errors" >&2
    echo "FAIL: $exe --seed $seed --keys '$keys' ended with status $status" >&2
    exit 1
  fi
done
echo "$exe ran to its end over seeds 1 to 20"
