#!/usr/bin/env bash
# The real sound path: a program in a window plays through SDL's disk audio driver, and the
# samples it wrote are measured: the title tune, then the bell at the end.
# usage: sound_test.sh BIN_DIR EXECUTABLE TUNE_HZ   (with $TONE_MEASURE set)
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
# shellcheck source=tune_and_bell.sh
source "$(dirname "$0")/tune_and_bell.sh"
bin=$1 exe=$2 tune_hz=$3

start_display
start_program "$bin/$exe"  # its sound goes to $audio
window=$(window_of "$exe") || fail "no window titled $exe"
await_title "$window" "$exe"
press "$window" x
await_title_gone "$window" "$exe"
await_screen "$window" 5 more_of_colour '#00AAAA' 200 || fail "$exe did not grow"
press "$window" y
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "$exe ended with status $exit_status"

check_tune_and_bell "$tune_hz"
echo "tune $tune_hz Hz for 73 ms and the bell measured as played"
