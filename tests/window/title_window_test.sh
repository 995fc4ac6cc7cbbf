#!/usr/bin/env bash
# murvane in a real window: its title screen shows exactly the headless runner's picture at
# scale 2, a key press starts the growth, a second key stops it and the program ends with 0.
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1

start_display
start_program "$bin/murvane"
window=$(window_of murvane) || fail "no window titled murvane"
await_title "$window" murvane  # the exact picture, so also the window's size of 1280 x 960

press "$window" x
await_title_gone "$window" murvane
await_screen "$window" 5 more_of_colour '#00AAAA' $((18 * 18 * 2)) ||
  fail "the cluster did not grow after the title's key"
cyan=$(pixels_of_colour "$screen" '#00AAAA')

press "$window" y
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "murvane ended with status $exit_status after the stop key"
echo "title screen identical, cluster grew to $cyan pixels, ended with status 0"
