#!/usr/bin/env bash
# The run-time error report in the Windows window under wine, as in the Linux window: growth
# given a cell size of 0.001 stops with "Overflow" and "Hit any key to return to system" (the
# runner's picture of it); keys typed within the report's first half second are discarded and
# do not end it; a key typed after that ends the program with status 1, a failure.
# usage: error_report_test.sh WINDOWS_BIN HEADLESS
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=../window/display.sh
source "$here/../window/display.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"
# shellcheck source=wine_window.sh
source "$here/wine_window.sh"
windows_bin=$1 bin=$(dirname "$2")  # display.sh's headless_screen runs $bin/headless

headless_screen growth '{shift}' "$work/prompt.png"
headless_screen growth '{shift}0.001{enter}' "$work/report.png"
convert "$work/report.png" -crop 1280x96+0+0 +repage "$work/report-rows.png"  # quicker to see
start_wine_display

# Growth started under wine, at its prompt.
start_at_prompt() {
  start_wine_window "$windows_bin/growth.exe" growth
  # Shift, which ends the title's wait and does nothing before it, until the prompt shows.
  await 15 shift_shows_prompt || fail "growth showed no prompt after its title"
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

keys_into_report

sleep "$(awk -v ms=$((typed + 700 - $(now_ms))) 'BEGIN { print (ms > 0 ? ms : 0) / 1000 }')"
running || fail "keys typed during the report's first half second ended it"
inside_shows same_picture "$work/report.png" || fail "the report changed on the keys"
press "$window" x
await_exit "$program_pid" 5
[ "$exit_status" = 1 ] || fail "growth ended with status $exit_status after the report's key"
echo "keys typed $((typed - not_before)) ms into the report were discarded; the next key ended it"
