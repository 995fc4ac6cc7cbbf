#!/usr/bin/env bash
# Alt+Enter, or F11, switches the window to full screen and back, and is no key of the programs:
# while telvask grows, it fills the screen with the picture at the largest whole scale, centred,
# the growth going on; again, and the window is as it was. Then telvask stops and ends on its keys.
# usage: full_screen_test.sh BIN_DIR [KEY]   (KEY as xdotool names it, by default alt+Return;
#   under a window manager, which puts windows full screen)
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1 key=${2:-alt+Return}

start_display
start_growing telvask
read -r width height < <(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')

press "$window" "$key"
await_screen "$window" 5 laid_out "$width" "$height" ||
  fail "$key did not show the picture full screen ($(identify -format '%wx%h' "$screen"))"
cp "$screen" "$work/full.png"
await_screen "$window" 5 differs "$work/full.png" || fail "telvask stopped growing at $key"
press "$window" "$key"
await_screen "$window" 5 laid_out 1280 960 ||
  fail "$key again did not give back the 1280 x 960 window ($(identify -format '%wx%h' \
    "$screen"))"
running || fail "telvask ended at $key"
press "$window" x y
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "telvask ended with status $exit_status"
echo "$key: full screen at ${width} x ${height} and back, telvask growing meanwhile; ended with" \
  "status 0"
