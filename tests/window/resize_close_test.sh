#!/usr/bin/env bash
# murvane's window resized to 1000 x 800, where it shows its title unscaled and centred, then
# destroyed by another X client (xdotool's windowclose), ten times over: each time the program
# ends with status 0 within a second, and says nothing on stderr.
# usage: resize_close_test.sh BIN_DIR
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1
rounds=10
times=()

headless_screen murvane "" "$work/title-1.png" 1
convert "$work/title-1.png" -background black -gravity center -extent 1000x800 \
  "$work/title-1000x800.png"

start_display
for round in $(seq "$rounds"); do
  start_program "$bin/murvane" 2>"$work/stderr"
  window=$(window_of murvane) || fail "round $round: no window titled murvane"
  xdotool windowsize "$window" 1000 800
  await_screen "$window" 5 same_picture "$work/title-1000x800.png" ||
    fail "round $round: the 1000 x 800 window does not show the title unscaled and centred"
  xdotool windowclose "$window"
  await_exit "$program_pid" 1
  [ "$exit_status" = 0 ] ||
    fail "round $round: murvane ended with status $exit_status after its window was destroyed"
  [ ! -s "$work/stderr" ] || fail "round $round: murvane said on stderr: $(cat "$work/stderr")"
  times+=("$exit_ms")
done
echo "$rounds times resized and destroyed: ended with status 0 after ${times[*]} ms"
