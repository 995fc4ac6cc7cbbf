#!/usr/bin/env bash
# growth in a real window: a size typed with real key presses is echoed at the prompt, the rows
# grow below it, and a size of 0 ends the program with status 0.
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1

# The prompt row (pixel rows 0-31 at scale 2) as the headless runner draws it with $1 typed.
prompt_row() {
  headless_screen growth "$1" "$work/expected.png"
  convert "$work/expected.png" -crop 1280x32+0+0 +repage "$2"
}
prompt_row '10' "$work/entry-10.png"
prompt_row '{shift}' "$work/empty-entry.png"

start_display
start_program "$bin/growth"
window=$(window_of growth) || fail "no window titled growth"
await_title "$window" growth
press "$window" 1  # ends the title and stays in the buffer: the entry's first character
press "$window" 0
await_screen "$window" 5 same_picture "$work/entry-10.png" 1280x32+0+0 ||
  fail "the prompt row with the entry 10 differs in $(compare -metric AE "$work/cut.png" \
    "$work/entry-10.png" null: 2>&1) pixels"

press "$window" Return
# The run is over when the prompt is back, with the rows it grew below it.
await_screen "$window" 10 same_picture "$work/empty-entry.png" 1280x32+0+0 ||
  fail "the prompt did not come back after the growth"
convert "$screen" -crop 1280x928+0+32 +repage "$work/rows.png"
drawn=$(pixels_drawn "$work/rows.png")
[ "$drawn" -gt $((20 * 20 * 30)) ] || fail "only $drawn pixels drawn: no rows grew"

press "$window" 0 Return
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "growth ended with status $exit_status after a size of 0"
echo "entry echoed, $drawn pixels of rows grown, ended with status 0"
