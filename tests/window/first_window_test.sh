#!/usr/bin/env bash
# The first window on a screen of SCREEN (WIDTHxHEIGHT) is WINDOW (WIDTHxHEIGHT): the largest
# whole scale at which it fits the screen with the window manager's borders, title bar included,
# when there is one. Its frame lies on the screen, and it shows the title at that scale.
# usage: first_window_test.sh BIN_DIR SCREEN WINDOW
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1 screen_size=$2 window_size=$3
IFS=x read -r screen_w screen_h <<<"$screen_size"
IFS=x read -r window_w window_h <<<"$window_size"

start_display "$screen_size"
start_program "$bin/murvane"
window=$(window_of murvane) || fail "no window titled murvane"
headless_screen murvane "" "$work/title.png" $((window_w / 640))
await_screen "$window" 5 same_picture "$work/title.png" ||
  fail "the first window is not $window_size showing the title (it is" \
    "$(identify -format '%wx%h' "$screen"))"

left=0 right=0 top=0 bottom=0
if [ -n "${WINDOW_MANAGER:-}" ]; then
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS) || fail "no frame extents: $extents"
  IFS=', ' read -r left right top bottom <<<"${extents#*= }"
fi
x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
  [ $((x + window_w + right)) -le "$screen_w" ] && [ $((y + window_h + bottom)) -le "$screen_h" ] ||
  fail "the window at $x,$y with borders $left $right $top $bottom does not lie on the screen"
press "$window" x
await_title_gone "$window" murvane
press "$window" y
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "murvane ended with status $exit_status"
echo "on $screen_size the first window is $window_size at $x,$y, its frame on the screen"
