#!/usr/bin/env bash
# One executable run headless to its end over 20 seeds, each run with nothing on stderr (so no
# sanitizer report) and ending within its time.
# usage: soak.sh HEADLESS EXECUTABLE END-KEYS   (the keys that carry a run to its end)
set -euo pipefail
headless=$1 exe=$2 keys=$3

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
