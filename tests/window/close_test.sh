#!/usr/bin/env bash
# The window closed at one moment of a program: by hand (closed), as a window manager passes on
# a click of its close button, or destroyed by another X client (destroyed), as xdotool's
# windowclose or a task manager does. Either way the program ends with status 0 within 100 ms.
# Or the program stopped by a signal: Ctrl+C in its terminal (interrupted, SIGINT) or a kill
# (terminated, SIGTERM); it ends as cleanly and as soon, with 128 + the signal's number.
# usage: close_test.sh BIN_DIR CLOSE_WINDOW EXECUTABLE MOMENT HOW
#   MOMENT: title, growth or end; HOW: closed, destroyed, interrupted or terminated
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1 close_window=$2 exe=$3 moment=$4 how=$5

start_display
# A shell starts a command in the background with Ctrl+C ignored; one typed at a terminal is not.
start_program env --default-signal=INT "$bin/$exe"
window=$(window_of "$exe") || fail "no window titled $exe"
await_title "$window" "$exe"
case $exe:$moment in
  *:title) ;;
  growth:end)  # the size prompt, where 0 would end it
    headless_screen growth '{shift}' "$work/prompt.png"
    press "$window" Shift_L
    await_screen "$window" 5 same_picture "$work/prompt.png" || fail "growth showed no prompt"
    ;;
  murvane:growth)
    press "$window" x
    await_title_gone "$window" "$exe"
    await_screen "$window" 5 more_of_colour '#00AAAA' 200 || fail "murvane did not grow"
    await_heard 1 0 || fail "murvane's growth stopped before the window was closed"
    ;;
  ostrel:end)  # its growth stopped and the bell heard out: the wait for its last key
    press "$window" x
    await_heard 2 10 || fail "ostrel's bell was not heard"
    await_screen "$window" 1 more_drawn 1000 || fail "ostrel shows no cluster in its last wait"
    ;;
  *) fail "no moment $moment" ;;
esac
running || fail "$exe ended before the window was closed"

expected=0
case $how in
  closed) "$close_window" "$window" ;;
  destroyed) xdotool windowclose "$window" ;;
  interrupted) kill -INT "$program_pid" && expected=130 ;;
  terminated) kill -TERM "$program_pid" && expected=143 ;;
  *) fail "no way $how" ;;
esac
await_exit "$program_pid" 5
[ "$exit_status" = "$expected" ] ||
  fail "$exe ended with status $exit_status, not $expected, after it was ${how}"
[ "$exit_ms" -le 100 ] || fail "$exe took $exit_ms ms to end after it was ${how}"
echo "${how} during the $moment: $exe ended with status $expected after $exit_ms ms"
