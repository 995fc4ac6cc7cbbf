#!/usr/bin/env bash
# murvane without an audio device: SDL's audio cannot start (no-driver) or its device cannot
# open (no-device). The program runs as ever, silently and with nothing on stderr, and keeps
# the time of its sounds: after the stop key the bell's 200 ms still pass before it ends.
# usage: no_audio_test.sh BIN_DIR no-driver|no-device
source "$(dirname "$0")/display.sh"
bin=$1
case $2 in
  no-driver) export SDL_AUDIODRIVER=no-such-driver ;;
  no-device) export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/missing/audio.raw" ;;
  *) fail "no case $2" ;;
esac

start_display
start_program "$bin/murvane" 2>"$work/stderr"
window=$(window_of murvane) || fail "no window titled murvane"
sleep 0.5
press "$window" x
sleep 1
screenshot "$window" "$work/growth.png"
cyan=$(pixels_of_colour "$work/growth.png" '#00AAAA')
[ "$cyan" -gt $((18 * 18 * 2)) ] || fail "only $cyan cyan pixels: the cluster did not grow"

stop=$(now_ms)
press "$window" y
await_exit "$program_pid" 5 "$stop"
[ "$exit_status" = 0 ] || fail "murvane ended with status $exit_status after the stop key"
[ "$exit_ms" -ge 200 ] || fail "murvane ended $exit_ms ms after the stop key: the bell took no time"
[ ! -s "$work/stderr" ] || fail "murvane wrote to stderr: $(cat "$work/stderr")"
echo "$2: grew silently to $cyan cyan pixels, ended with status 0 $exit_ms ms after the stop key"
