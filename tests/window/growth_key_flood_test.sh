#!/usr/bin/env bash
# growth with a key held down while it grows, flooding it with 40 presses of 3: growth reads no
# key while it grows, so they wait in the buffer, which keeps 16. The next size prompt shows
# exactly those 16, the keys typed after them still edit the entry, and 0 ends the program.
source "$(dirname "$0")/display.sh"
source "$(dirname "$0")/faults.sh"
bin=$1

start_display
SDL_AUDIODRIVER=dummy start_program "$bin/growth"
window=$(window_of growth) || fail "no window titled growth"
sleep 0.5
press "$window" 1 Return  # cells of size 1: the growth lasts seconds
sleep 0.2
flood "$window" 3 40
screenshot "$window" "$work/growing.png"
blank=$(convert "$work/growing.png" -crop 1280x32+0+0 +repage -format '%[fx:maxima.intensity==0]' info:)
[ "$blank" = 1 ] || fail "the growth was over before the flood ended"

# The prompt row as the headless runner draws it with 16 presses of 3 typed, at scale 2.
"$bin/headless" growth --keys "1{enter}$(printf '3%.0s' $(seq 16))" --png "$work/expected.png" \
  >/dev/null || [ $? -eq 3 ]
convert "$work/expected.png" -crop 640x16+0+0 +repage -scale 200% "$work/expected-prompt.png"
for _ in $(seq 40); do
  sleep 0.25
  screenshot "$window" "$work/shot.png"
  convert "$work/shot.png" -crop 1280x32+0+0 +repage "$work/prompt.png"
  differing=$(compare -metric AE "$work/prompt.png" "$work/expected-prompt.png" null: 2>&1 || true)
  [ "$differing" != 0 ] || break
done
[ "$differing" = 0 ] || fail "the prompt row differs from 16 presses of 3 in $differing pixels"

keys=()
for _ in $(seq 16); do keys+=(BackSpace); done
press "$window" "${keys[@]}" 0 Return
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "growth ended with status $exit_status after 16 backspaces and 0"
echo "the prompt after the flood held 16 presses of 3; the entry 0 then ended growth with 0"
