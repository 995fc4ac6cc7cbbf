#!/usr/bin/env bash
# The real sound path: a program in a window plays through SDL's disk audio driver, and the
# samples it wrote are measured: the title tune, then the bell at the end.
# usage: sound_test.sh BIN_DIR EXECUTABLE TUNE_HZ   (with $TONE_MEASURE set)
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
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

"$TONE_MEASURE" "$audio" "$audio_rate" >"$work/tones"
cat "$work/tones"
[ "$(wc -l <"$work/tones")" = 2 ] || fail "expected the tune and the bell"
within() { awk -v v="$1" -v want="$2" -v tol="$3" 'BEGIN { exit !(v >= want - tol && v <= want + tol) }'; }
read -r _ length hz < <(sed -n 1p "$work/tones")
within "$hz" "$tune_hz" "$(awk -v f="$tune_hz" 'BEGIN { print f / 100 }')" ||
  fail "tune at $hz Hz, not $tune_hz"
within "$length" 72.9 2 || fail "tune sounds for $length ms, not 73"
read -r _ length hz < <(sed -n 2p "$work/tones")
within "$hz" 800 8 || fail "bell at $hz Hz, not 800"
within "$length" 200 3 || fail "bell sounds for $length ms, not 200"
echo "tune $tune_hz Hz for 73 ms and the bell measured as played"
