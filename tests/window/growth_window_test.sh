#!/usr/bin/env bash
# growth in a real window: a size typed with real key presses is echoed at the prompt, the rows
# grow below it, and a size of 0 ends the program with status 0.
source "$(dirname "$0")/display.sh"
bin=$1

start_display
SDL_AUDIODRIVER=dummy start_program "$bin/growth"
window=$(window_of growth) || fail "no window titled growth"
sleep 0.5
press "$window" 1  # ends the title and stays in the buffer: the entry's first character
press "$window" 0
sleep 0.3
screenshot "$window" "$work/typing.png"

# The prompt row as the headless runner draws it with the same keys typed, at scale 2.
"$bin/headless" growth --keys '10' --png "$work/expected.png" >/dev/null || [ $? -eq 3 ]
convert "$work/expected.png" -crop 640x16+0+0 +repage -scale 200% "$work/expected-prompt.png"
convert "$work/typing.png" -crop 1280x32+0+0 +repage "$work/prompt.png"
differing=$(compare -metric AE "$work/prompt.png" "$work/expected-prompt.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the prompt row with the entry 10 differs in $differing pixels"

press "$window" Return
sleep 1.5
screenshot "$window" "$work/shot.png"
convert "$work/shot.png" -crop 1280x928+0+32 +repage "$work/rows.png"
drawn=$(convert "$work/rows.png" -alpha off -fill white +opaque black -fill black -opaque black \
  -format '%[fx:round(mean*w*h)]' info:)
[ "$drawn" -gt $(( 20 * 20 * 30 )) ] || fail "only $drawn pixels drawn: no rows grew"

press "$window" 0 Return
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "growth ended with status $exit_status after a size of 0"
echo "entry echoed, $drawn pixels of rows grown, ended with status 0"
