#!/usr/bin/env bash
# The window's keys: every key of the table typed with a real key press into a real window
# gives exactly its code at the console's read_key (printed by WINDOW_KEYS), and the modifiers
# alone give none, nor does F11, which switches to full screen and back.
# usage: key_codes_test.sh WINDOW_KEYS CLOSE_WINDOW
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
window_keys=$1 close_window=$2

# xdotool's name of a key, and the codes that it gives.
table=(
  "a:97" "shift+a:65" "5:53" "space:32" "asciitilde:126"
  "Return:13" "KP_Enter:13" "BackSpace:8" "Tab:9" "Escape:27"
  "ctrl+a:1" "ctrl+m:13" "ctrl+z:26"
  "Up:0 72" "Down:0 80" "Left:0 75" "Right:0 77"
  "Home:0 71" "End:0 79" "Prior:0 73" "Next:0 81" "Insert:0 82" "Delete:0 83"
  "F1:0 59" "F2:0 60" "F3:0 61" "F4:0 62" "F5:0 63" "F6:0 64" "F7:0 65" "F8:0 66"
  "F9:0 67" "F10:0 68" "F12:0 134"
)
keys=(Shift_L Control_L Alt_L)  # give nothing
: >"$work/expected"
for entry in "${table[@]}"; do
  keys+=("${entry%%:*}")
  echo "${entry#*:}" >>"$work/expected"
done
keys+=(F11 F11 Shift_R Control_R q)  # the last key says that all came through
echo 113 >>"$work/expected"

start_display
start_program "$window_keys" >"$work/codes"
window=$(window_of window_keys) || fail "no window titled window_keys"
press "$window" "${keys[@]}"
await 5 grep -qx 113 "$work/codes" || fail "the keys did not all come through: $(cat "$work/codes")"
"$close_window" "$window"
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "window_keys ended with status $exit_status"
diff -u "$work/expected" "$work/codes" >&2 ||
  fail "the window gave other codes (above, in the table's order: - wanted, + given)"
echo "${#table[@]} keys gave their codes, the modifiers alone none"
