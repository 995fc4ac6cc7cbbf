#!/usr/bin/env bash
# The window shows a changing picture at the display's rate: while telvask's cluster wanders,
# the X server sees its picture updated 60 times a second, never more, counted over one second.
# A busy machine may show fewer: the count is taken again, five times at most, until one second
# shows at least 54.
# usage: frame_rate_test.sh BIN_DIR COUNT_UPDATES
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1 count_updates=$2

start_display
start_growing telvask

counts=()
for _ in 1 2 3 4 5; do
  count=$("$count_updates" "$window" 1)
  counts+=("$count")
  [ "$count" -le 61 ] || fail "the picture was updated $count times in a second (${counts[*]})"
  [ "$count" -lt 54 ] || break
done
[ "$count" -ge 54 ] || fail "the picture was updated only ${counts[*]} times a second"
running || fail "telvask ended while it grew"
press "$window" x y
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "telvask ended with status $exit_status"
echo "the growing picture was updated ${counts[*]} times a second"
