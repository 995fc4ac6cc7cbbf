#!/usr/bin/env bash
# A flood of key presses into a real window.
# - murvane, telvask: 40 presses while the cluster grows, as fast as a held-down key repeats and
#   faster. The first stops the growth; telvask's last wait takes the next from the buffer, and
#   each program ends with status 0 without another key.
# - ostrel, whose whole growth takes a third of a second: the title's key and the 40 presses
#   typed at once, while the program is held still at the title's wait. The first of the flood stops the growth at its first ring test, so the
#   picture shown during the bell is a small part of a cluster; the last wait takes the next
#   key from the buffer and ostrel ends with status 0.
# - growth: 20 different letters typed while its rows grow (the program held still meanwhile,
#   so that every press is waiting for it at once). The type-ahead buffer keeps the first 16 and
#   drops the rest, so the next size prompt echoes exactly a..p; a key typed after them is
#   echoed as the 17th character, so the dropped ones are gone, not late. Held still only once
#   its growth is seen on the screen: a growth over too soon is typed again.
# usage: key_flood_test.sh BIN_DIR EXECUTABLE
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1 exe=$2

# The prompt row (pixel rows 0-31) of growth's headless run given key script $1, into $2.
prompt_row() {
  headless_screen growth "$1" "$work/expected.png"
  convert "$work/expected.png" -crop 1280x32+0+0 +repage "$2"
}
# The screenshot $1 shows growth's rows growing: something drawn, the prompt row still empty.
growing() {
  convert "$1" -crop 1280x32+0+0 +repage "$work/top.png" &&
    [ "$(pixels_drawn "$work/top.png")" = 0 ] && more_drawn "$1" 500
}

# The sound holds a second tone, begun if not over: the bell after a growth.
bell_begun() { [ "$("$TONE_MEASURE" "$audio" "$audio_rate" | wc -l)" -ge 2 ]; }

start_display
start_program "$bin/$exe"
window=$(window_of "$exe") || fail "no window titled $exe"
await_title "$window" "$exe"

if [ "$exe" = growth ]; then
  flood=(a b c d e f g h i j k l m n o p q r s t)
  prompt_row '{shift}' "$work/empty.png"
  prompt_row '{shift}0.1{enter}abcdefghijklmnop' "$work/kept.png"
  prompt_row '{shift}0.1{enter}abcdefghijklmnopx' "$work/then-x.png"
  press "$window" Shift_L
  await_screen "$window" 5 same_picture "$work/empty.png" 1280x32+0+0 || fail "no size prompt"
  # Held still while its rows grow. On a busy machine the growth can be over before it is held;
  # then, its prompt back, the size is typed again, three times at most.
  for attempt in 1 2 3; do
    press "$window" 0 period 1 Return
    await_screen "$window" 5 growing || fail "growth did not start growing"
    kill -STOP "$program_pid"
    screen_shows "$window" growing && break
    kill -CONT "$program_pid"
    [ "$attempt" != 3 ] || fail "growth had always stopped growing before the flood (3 tries)"
    await_screen "$window" 10 same_picture "$work/empty.png" 1280x32+0+0 ||
      fail "the prompt did not come back after the growth"
  done
  timeout 10 xdotool windowfocus --sync "$window" key --delay 1 "${flood[@]}"
  kill -CONT "$program_pid"
  await_screen "$window" 10 same_picture "$work/kept.png" 1280x32+0+0 ||
    fail "the prompt does not echo exactly the first 16 of the flood"
  press "$window" x
  await_screen "$window" 5 same_picture "$work/then-x.png" 1280x32+0+0 ||
    fail "the key after the flood is not echoed as the 17th character"
  press "$window" Return 0 Return  # not a number: "Redo from start", then 0 ends it
  result="16 of ${#flood[@]} keys kept, the rest dropped"
else
  keys=()
  for _ in $(seq 40); do keys+=(k); done
  if [ "$exe" = ostrel ]; then
    # Held still at the title's wait while the keys are typed, so that however busy the machine
    # is, the title's key and the whole flood are waiting together when ostrel goes on.
    kill -STOP "$program_pid"
    timeout 10 xdotool windowfocus --sync "$window" key --delay 1 x "${keys[@]}"
    kill -CONT "$program_pid"
    # Held still once its bell sounds, ostrel shows the picture at which its growth stopped.
    await 5 bell_begun || fail "ostrel's bell did not sound"
    kill -STOP "$program_pid"
    screen_shows "$window" differs "$work/title-ostrel.png" || fail "no picture of the stop"
    drawn=$(pixels_drawn "$screen")
    kill -CONT "$program_pid"
    # A finished cluster covers some 240,000 pixels at scale 2.
    [ "$drawn" -lt 24000 ] || fail "ostrel grew $drawn pixels: the flood did not stop it at once"
  else
    press "$window" x
    await_title_gone "$window" "$exe"
    await_screen "$window" 5 more_drawn 500 || fail "$exe did not grow"
    await_heard 1 0 || fail "$exe stopped growing before the flood"
    timeout 10 xdotool windowfocus --sync "$window" key --delay 5 "${keys[@]}"
  fi
  result="the flood stopped $exe${drawn:+ at $drawn pixels drawn}"
fi
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "$exe ended with status $exit_status after the flood"
echo "$result, and it ended with status 0"
