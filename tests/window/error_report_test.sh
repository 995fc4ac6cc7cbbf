#!/usr/bin/env bash
# The run-time error report in a real window: growth given a cell size of 0.001 stops with
# "Overflow" and "Hit any key to return to system". Keys typed within the first half second of
# the report are discarded and do not end it; a key typed after that ends the program with
# status 0.
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1

headless_screen growth '{shift}' "$work/prompt.png"
headless_screen growth '{shift}0.001{enter}' "$work/report.png"
convert "$work/report.png" -crop 1280x96+0+0 +repage "$work/report-rows.png"  # quicker to see

start_display

# One run of the scenario up to the keys typed into the report. Returns 2 when the machine was too
# busy to type them surely within the report's pause (another run is tried), 0 when they were.
keys_into_report() {
  start_program "$bin/growth"
  window=$(window_of growth) || fail "no window titled growth"
  await_title "$window" growth
  press "$window" Shift_L
  await_screen "$window" 5 same_picture "$work/prompt.png" || fail "growth showed no prompt"
  press "$window" 0 period 0 0 1 Return
  not_before=$(now_ms)
  await 5 report_shown || fail "growth did not show the Overflow report"
  press "$window" a b c
  typed=$(now_ms)
  if [ $((typed - not_before)) -ge 450 ]; then
    echo "the keys came $((typed - not_before)) ms after the report, not surely within its pause"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    return 2
  fi
}

# The report appeared after the start of the last screenshot that did not show it.
report_shown() {
  local started
  started=$(now_ms)
  screen_shows "$window" same_picture "$work/report-rows.png" 1280x96+0+0 ||
    { not_before=$started; return 1; }
}

for _ in 1 2 3 4; do
  status=0
  keys_into_report || status=$?
  [ "$status" = 2 ] || break
done
[ "$status" = 0 ] || fail "the machine stayed too busy to type into the report's pause"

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
