#!/usr/bin/env bash
# The run-time error report in a real window: growth given a cell size of 0.001 stops with
# "Overflow" and "Hit any key to return to system". Keys typed within the first half second of
# the report are discarded and do not end it; a key typed after that ends the program with
# status 1, a failure.
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1

headless_screen growth '{shift}' "$work/prompt.png"
headless_screen growth '{shift}0.001{enter}' "$work/report.png"
convert "$work/report.png" -crop 1280x96+0+0 +repage "$work/report-rows.png"  # quicker to see

start_display

# Growth started, its title ended by a Shift, at its prompt.
start_at_prompt() {
  start_program "$bin/growth"
  window=$(window_of growth) || fail "no window titled growth"
  await_title "$window" growth
  press "$window" Shift_L
  await_screen "$window" 5 same_picture "$work/prompt.png" || fail "growth showed no prompt"
}

# The report appeared after the start of the last screenshot that did not show it.
report_shown() {
  local started
  started=$(now_ms)
  screen_shows "$window" same_picture "$work/report-rows.png" 1280x96+0+0 ||
    { not_before=$started; return 1; }
}

keys_into_report

# Well after the half second (the report was seen by $typed), those keys have not ended it.
sleep "$(awk -v ms=$((typed + 700 - $(now_ms))) 'BEGIN { print (ms > 0 ? ms : 0) / 1000 }')"
running || fail "keys typed during the report's first half second ended it"
screen_shows "$window" same_picture "$work/report.png" || fail "the report changed on the keys"

press "$window" x
await_exit "$program_pid" 5
[ "$exit_status" = 1 ] ||
  fail "growth ended with status $exit_status after the report's key, not 1"
echo "keys typed $((typed - not_before)) ms into the report were discarded; the next key ended" \
  "it with status 1"
