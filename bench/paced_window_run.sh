#!/usr/bin/env bash
# One paced run of murvane in a window under a virtual display of its own, its clock stopped at
# 10:00:00 so that it seeds with 3600000 hundredths of a second (the monotonic clock runs on):
# prints the seconds from its title key to its end, its peak memory in kB and the share of a core
# (in %) that the whole window process took over that time (its start and title left out, as the
# page's figure leaves them out).
# usage: paced_window_run.sh BIN_DIR
export TEST_LIMIT=${TEST_LIMIT:-300}  # display.sh's limit
# shellcheck source=../tests/window/display.sh
source "$(dirname "$0")/../tests/window/display.sh"
bin=$1

start_display
export SDL_AUDIODRIVER=dummy  # an audio device open, as on a desktop, with no sound card
TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 start_program /usr/bin/time -f "%M %U %S" -o "$work/usage" \
  faketime -f "2024-01-01 10:00:00" "$bin/murvane"
window=$(window_of murvane) || fail "no window titled murvane"
sleep 1
at_key=$(tree_cpu_ns "$program_pid")
press "$window" x
await_exit "$program_pid" 120
[ "$exit_status" = 0 ] || fail "the paced murvane ended with status $exit_status"
awk -v d="$exit_ms" -v k="$at_key" '{ print d / 1e3, $1, ($2 + $3 - k / 1e9) / (d / 1e3) * 100 }' \
  "$work/usage"
