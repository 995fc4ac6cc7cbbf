#!/usr/bin/env bash
# murvane in a real window while SDL itself fails in one way, injected by a preloaded library.
# - resize_without_memory: no frame can be made for the window's new size. The program goes on
#   with its old frame: the picture stays shown as it was, keys still work.
# - window_surface_fails: the window takes no picture while its title is drawn. Once it takes
#   one again the title appears, though nothing changes on the screen any more.
# - waits_fail: SDL cannot wait for events. The program still takes its keys, sleeping between
#   looks rather than spinning: under a fifth of a core while its title waits.
# In each the program then grows and stops on its keys and ends with status 0.
# usage: sdl_faults_test.sh BIN_DIR FAULTS_LIBRARY FAULT
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1 faults=$2 fault=$3

start_display
case $fault in
  resize_without_memory) export FAULT_FRAMES=1 ;;
  window_surface_fails)
    export FAULT_NO_WINDOW_SURFACE="$work/no-surface"
    touch "$FAULT_NO_WINDOW_SURFACE"
    ;;
  waits_fail) export FAULT_WAITS_FAIL=1 ;;
  *) fail "no fault $fault" ;;
esac
LD_PRELOAD=$faults start_program "$bin/murvane"
window=$(window_of murvane) || fail "no window titled murvane"

case $fault in
  resize_without_memory)
    await_title "$window" murvane
    xdotool windowsize "$window" 1000 800
    convert "$work/title-murvane.png" -crop 1000x800+0+0 +repage "$work/title-part.png"
    await_screen "$window" 5 same_picture "$work/title-part.png" ||
      fail "the 1000 x 800 window does not show the title as it was at 1280 x 960"
    result="kept its picture when no frame could be made for a new size"
    ;;
  window_surface_fails)
    await_heard 1 10 || fail "the title tune was not heard out"
    screen_shows "$window" more_drawn 0 && fail "the window showed a picture it could not take"
    rm "$FAULT_NO_WINDOW_SURFACE"
    await_title "$window" murvane
    result="showed its title once the window took a picture again"
    ;;
  waits_fail)
    await_title "$window" murvane
    before=$(cpu_ns "$program_pid")
    sleep 1  # a second of the title's wait
    used=$(($(cpu_ns "$program_pid") - before))
    [ "$used" -lt 200000000 ] || fail "murvane used $((used / 1000000)) ms of CPU in 1 s of waiting"
    result="used $((used / 1000000)) ms of CPU in 1 s of its title's wait"
    ;;
esac

running || fail "murvane ended under the fault"
press "$window" x
await_title_gone "$window" murvane
await_screen "$window" 5 more_of_colour '#00AAAA' 200 || fail "murvane did not grow"
press "$window" y
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "murvane ended with status $exit_status"
echo "$fault: murvane $result, grew, stopped and ended with status 0"
