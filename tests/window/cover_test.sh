#!/usr/bin/env bash
# Another window over the program's, then gone: the program draws again what was covered, as the
# screen shows it. At murvane's title, which waits for its key and changes nothing, the window
# shows the headless runner's title screen again; while telvask grows, which redraws only the
# rows its cluster moves in, no trace of the other window stays. (A window that does not redraw
# keeps the other window's pixels: X keeps no copy of what was covered.)
# usage: cover_test.sh BIN_DIR COVER_WINDOW title|growth
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1 cover=$2 moment=$3
colour=123456  # in no palette of the programs

# The screenshots here are what the screen shows where the window is, other windows over it
# included (the window's own picture would not show them).
screenshot() { timeout 10 import -screen -window "$1" "$2"; }

# Covers the middle of window $1, three quarters of its width and height, until uncover.
cover() {
  local x y w h
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "x=" $NF }
    /Absolute upper-left Y/ { print "y=" $NF } /Width:/ { print "w=" $NF }
    /Height:/ { print "h=" $NF }')"
  mkfifo "$work/cover_in"
  "$cover" $((x + w / 8)) $((y + h / 8)) $((w * 3 / 4)) $((h * 3 / 4)) "$colour" \
    <"$work/cover_in" >"$work/cover_out" &
  cover_pid=$!
  pids+=("$cover_pid")
  exec 4>"$work/cover_in"
  await 5 grep -q covered "$work/cover_out" || fail "the other window did not open"
  await_screen "$1" 5 more_of_colour "#$colour" $((w * h / 2)) ||
    fail "the other window does not cover the program's"
}
uncover() {
  exec 4>&-
  await_exit "$cover_pid" 5
  [ "$exit_status" = 0 ] || fail "the other window did not go ($exit_status)"
  rm "$work/cover_in"
}
uncovered() { [ "$(pixels_of_colour "$1" "#$colour")" = 0 ]; }
shows_title() { uncovered "$1" && same_picture "$1" "$work/title-murvane.png"; }

start_display
case $moment in
  title)
    start_program "$bin/murvane"
    window=$(window_of murvane) || fail "no window titled murvane"
    await_title "$window" murvane
    for round in 1 2; do
      cover "$window"
      uncover
      await_screen "$window" 5 shows_title ||
        fail "round $round: the title is not whole again once uncovered: $(pixels_of_colour \
          "$screen" "#$colour") pixels of the other window left, $(compare -metric AE "$screen" \
          "$work/title-murvane.png" null: 2>&1) differ"
    done
    press "$window" x
    await_title_gone "$window" murvane
    echo "murvane's title, covered and uncovered twice, shows the runner's title screen again"
    ;;
  growth)
    start_growing telvask
    for round in 1 2; do
      cover "$window"
      uncover
      await_screen "$window" 3 uncovered ||
        fail "round $round: $(pixels_of_colour "$screen" "#$colour") pixels of the other window" \
          "are left on telvask's growing window"
    done
    running || fail "telvask ended while covered"
    echo "telvask's window, covered and uncovered twice while it grows, shows nothing of the" \
      "other window"
    ;;
  *) fail "no moment $moment" ;;
esac
