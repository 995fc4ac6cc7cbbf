#!/usr/bin/env bash
# The tests' display takes every client, as the programs of a test, their helpers (xdotool,
# xprop, screenshots) and the test's next program come and go: four at a time connect and leave
# 150 times each, and not one is refused. (An X server resets when its last client leaves, and a
# client that comes during the reset is refused.)
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"

start_display
for client in 1 2 3 4; do
  (
    refused=0
    for _ in $(seq 150); do xdpyinfo >/dev/null 2>&1 || refused=$((refused + 1)); done
    echo "$refused" >"$work/refused-$client"
  ) &
  pids+=($!)
done
for client in 1 2 3 4; do
  await 40 test -s "$work/refused-$client" || fail "client $client did not finish its connections"
done
refused=$(cat "$work"/refused-? | paste -sd+ | bc)
[ "$refused" = 0 ] || fail "the display refused $refused of 600 connections"
echo "the display took 600 connections, four at a time, refusing none"
