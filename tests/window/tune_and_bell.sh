# shellcheck shell=bash
# Checks the sound a program played into $audio (with display.sh's helpers): its title tune,
# at $1 Hz for 73 ms, then the 800 Hz bell of 0.2 s, as $TONE_MEASURE measures them.
# usage: check_tune_and_bell TUNE_HZ
check_tune_and_bell() {
  local tune_hz=$1 length hz
  # shellcheck disable=SC2154  # display.sh's, sourced before
  "$TONE_MEASURE" "$audio" "$audio_rate" >"$work/tones"
  cat "$work/tones"
  [ "$(wc -l <"$work/tones")" = 2 ] || fail "expected the tune and the bell"
  read -r _ length hz < <(sed -n 1p "$work/tones")
  within "$hz" "$tune_hz" "$(awk -v f="$tune_hz" 'BEGIN { print f / 100 }')" ||
    fail "tune at $hz Hz, not $tune_hz"
  within "$length" 72.9 2 || fail "tune sounds for $length ms, not 73"
  read -r _ length hz < <(sed -n 2p "$work/tones")
  within "$hz" 800 8 || fail "bell at $hz Hz, not 800"
  within "$length" 200 3 || fail "bell sounds for $length ms, not 200"
}
within() { awk -v v="$1" -v want="$2" -v tol="$3" 'BEGIN { exit !(v >= want - tol && v <= want + tol) }'; }
