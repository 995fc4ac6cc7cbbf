#!/usr/bin/env bash
# The run-time error report in the Windows window under wine, as in the Linux window: growth
# given a cell size of 0.001 stops with "Overflow" and "Hit any key to return to system" (the
# runner's picture of it); keys typed within the report's first half second are discarded and
# do not end it; a key typed after that ends the program with status 0.
# usage: error_report_test.sh WINDOWS_BIN HEADLESS
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=../window/display.sh
source "$here/../window/display.sh"
# shellcheck source=wine.sh
WINE_OWN_TRAP=1 source "$here/wine.sh"
trap 'wine_cleanup; cleanup' EXIT
# shellcheck source=wine_window.sh
source "$here/wine_window.sh"
windows_bin=$1 bin=$(dirname "$2")  # display.sh's headless_screen runs $bin/headless

headless_screen growth '{shift}' "$work/prompt.png"
headless_screen growth '{shift}0.001{enter}' "$work/report.png"
convert "$work/report.png" -crop 1280x96+0+0 +repage "$work/report-rows.png"  # quicker to see
start_wine_display

# One run up to the keys typed into the report. Returns 2 when the machine was too busy to type
# them surely within the report's pause (another run is tried), 0 when they were.
keys_into_report() {
  start_wine_window "$windows_bin/growth.exe" growth
  # Shift, which ends the title's wait and does nothing before it, until the prompt shows.
  await 15 shift_shows_prompt || fail "growth showed no prompt after its title"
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
shift_shows_prompt() {
  press "$window" Shift_L && await 0.3 inside_shows same_picture "$work/prompt.png"
}
# The report appeared after the start of the last screenshot that did not show it.
report_shown() {
  local started
  started=$(now_ms)
  screenshot "$window" "$work/outer.png" &&
    same_picture "$work/outer.png" "$work/report-rows.png" "1280x96+$side+$top" ||
    { not_before=$started; return 1; }
}

for _ in 1 2 3 4; do
  status=0
  keys_into_report || status=$?
  [ "$status" = 2 ] || break
done
[ "$status" = 0 ] || fail "the machine stayed too busy to type into the report's pause"

sleep "$(awk -v ms=$((typed + 700 - $(now_ms))) 'BEGIN { print (ms > 0 ? ms : 0) / 1000 }')"
running || fail "keys typed during the report's first half second ended it"
inside_shows same_picture "$work/report.png" || fail "the report changed on the keys"
press "$window" x
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "growth ended with status $exit_status after the report's key"
echo "keys typed $((typed - not_before)) ms into the report were discarded; the next key ended it"
