#!/usr/bin/env bash
# telvask's window resized again and again while its cluster wanders, so that its picture
# changes all the time: twenty rounds of large (the pointer then put near its bottom right
# corner) and small, then middling. Made small under a window manager, the window hears of the
# pointer leaving it before it hears of its new size. Each size is confirmed by a screenshot of that size with
# the picture in it at the largest whole scale that fits, centred. The program goes on growing,
# ends with status 0 on its keys, and says nothing on stderr (no X error).
# usage: resize_test.sh BIN_DIR
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1
rounds=20

# resize W H [SHOWN_W SHOWN_H]: makes the window W x H and waits until it shows the picture laid
# out at SHOWN_W x SHOWN_H (by default W x H).
resize() {
  xdotool windowsize "$window" "$1" "$2"
  await_screen "$window" 5 laid_out "${3:-$1}" "${4:-$2}" && return
  running || fail "round $round: telvask ended when made $1 x $2: $(cat "$work/stderr")"
  fail "round $round: at $1 x $2 the window is not $(identify -format '%wx%h' "$screen") with" \
      "the picture at a whole scale, centred ($(convert "$screen" -format '%@' info:) drawn)"
}

start_display
start_growing telvask

# A window manager keeps the window at 640 x 480 at least.
small=(500 400)
[ -z "${WINDOW_MANAGER:-}" ] || small+=(640 480)
for round in $(seq "$rounds"); do
  resize 1280 990
  xdotool mousemove --window "$window" 1260 970
  resize "${small[@]}"
done
resize 1000 800

running || fail "telvask ended while its window was resized: $(cat "$work/stderr")"
press "$window" x y  # the first stops the growth, the last wait takes the second
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "telvask ended with status $exit_status: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || fail "telvask said on stderr: $(cat "$work/stderr")"
echo "$rounds rounds of resizes while telvask grew, each shown at a whole scale, centred;" \
  "ended with status 0"
