#!/usr/bin/env bash
# A key held down during the growth, flooding the program with 40 presses: the first stops the
# growth, ostrel's and telvask's last wait takes the next from the buffer, and the program ends
# with status 0 without another key.
# usage: key_flood_test.sh BIN_DIR EXECUTABLE
source "$(dirname "$0")/display.sh"
bin=$1 exe=$2

# Types key $2 into window $1 $3 times, as fast as a held-down key repeats and faster.
flood() {
  local keys=()
  for _ in $(seq "$3"); do keys+=("$2"); done
  xdotool windowfocus --sync "$1" key --delay 5 "${keys[@]}"
}

start_display
SDL_AUDIODRIVER=dummy start_program "$bin/$exe"
window=$(window_of "$exe") || fail "no window titled $exe"
sleep 0.5
press "$window" x
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "$exe ended before the flood"
flood "$window" k 40
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "$exe ended with status $exit_status after the flood"
echo "the flood stopped $exe, which ended with status 0"
