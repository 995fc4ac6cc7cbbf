#!/usr/bin/env bash
# murvane in a real window: its title screen shows exactly the headless runner's picture at
# scale 2, a key press starts the growth, a second key stops it and the program ends with 0.
source "$(dirname "$0")/display.sh"
bin=$1

"$bin/headless" murvane --png "$work/title.png" >/dev/null || [ $? -eq 3 ]  # blocked in the wait
convert "$work/title.png" -scale 200% "$work/expected.png"

start_display
SDL_AUDIODRIVER=dummy start_program "$bin/murvane"
window=$(window_of murvane) || fail "no window titled murvane"
sleep 1
screenshot "$window" "$work/title-shot.png"
size=$(identify -format '%wx%h' "$work/title-shot.png")
[ "$size" = 1280x960 ] || fail "window is $size, not 640 x 480 at scale 2"
differing=$(compare -metric AE "$work/title-shot.png" "$work/expected.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "$differing pixels of the title screen differ from the headless one"

press "$window" x
sleep 1.5
screenshot "$window" "$work/growth-shot.png"
cyan=$(pixels_of_colour "$work/growth-shot.png" '#00AAAA')
[ "$cyan" -gt $(( 18 * 18 * 2 )) ] || fail "only $cyan cyan pixels: the cluster did not grow"

press "$window" y
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "murvane ended with status $exit_status after the stop key"
echo "title screen identical, cluster grew to $cyan pixels, ended with status 0"
