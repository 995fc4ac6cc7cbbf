#!/usr/bin/env bash
# murvane without an audio device: SDL's audio cannot start (no-driver), its device cannot open
# (no-device), or ALSA finds no sound card (no-card), as on a machine without one, where the
# library prints its complaints. The program runs as ever, silently and with nothing on stderr,
# and keeps the time of its sounds: after the stop key the bell's 200 ms still pass before it
# ends.
# usage: no_audio_test.sh BIN_DIR no-driver|no-device|no-card
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1
case $2 in
  no-driver) export SDL_AUDIODRIVER=no-such-driver ;;
  no-device) export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/missing/audio.raw" ;;
  no-card) export SDL_AUDIODRIVER=alsa ALSA_CARD=no-such-card ;;
  *) fail "no case $2" ;;
esac
headless_screen murvane "" "$work/title-murvane.png"

start_display
start_program "$bin/murvane" 2>"$work/stderr"
window=$(window_of murvane) || fail "no window titled murvane"
await_screen "$window" 10 same_picture "$work/title-murvane.png" ||
  fail "murvane showed no title screen"
# Silent, the tune's end cannot be heard: Shift, which ends the title's wait and does nothing
# before it, is pressed until the title is gone.
press_until "$window" Shift_L 5 differs "$work/title-murvane.png" || fail "the title did not end"
await_screen "$window" 5 more_of_colour '#00AAAA' $((18 * 18 * 2)) || fail "the cluster did not grow"
cyan=$(pixels_of_colour "$screen" '#00AAAA')

stop=$(now_ms)
press "$window" y
await_exit "$program_pid" 5 "$stop"
[ "$exit_status" = 0 ] || fail "murvane ended with status $exit_status after the stop key"
[ "$exit_ms" -ge 200 ] || fail "murvane ended $exit_ms ms after the stop key: the bell took no time"
[ ! -s "$work/stderr" ] || fail "murvane wrote to stderr: $(cat "$work/stderr")"
echo "$2: grew silently to $cyan cyan pixels, ended with status 0 $exit_ms ms after the stop key"
