#!/usr/bin/env bash
# The window closed by hand at one moment of a program, as a window manager passes on a click of
# its close button: the program ends with status 0 within 100 ms.
# usage: close_test.sh BIN_DIR CLOSE_WINDOW EXECUTABLE MOMENT   (title, growth or end)
source "$(dirname "$0")/display.sh"
bin=$1 close_window=$2 exe=$3 moment=$4

start_display
SDL_AUDIODRIVER=dummy start_program "$bin/$exe"
window=$(window_of "$exe") || fail "no window titled $exe"
sleep 0.5  # the tune is over: the title waits for its key
case $exe:$moment in
  *:title) ;;
  growth:end) press "$window" Shift_L ;;                   # the size prompt, where 0 would end it
  *:growth) press "$window" x && sleep 0.5 ;;
  *:end) press "$window" x && sleep 2 ;;  # ostrel's whole growth and bell: its last key's wait
  *) fail "no moment $moment" ;;
esac
kill -0 "$program_pid" 2>/dev/null || fail "$exe ended before the window was closed"

"$close_window" "$window"
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "$exe ended with status $exit_status after its window was closed"
[ "$exit_ms" -le 100 ] || fail "$exe took $exit_ms ms to end after its window was closed"
echo "closed during the $moment: $exe ended with status 0 after $exit_ms ms"
