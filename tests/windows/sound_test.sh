#!/usr/bin/env bash
# The real sound path on Windows: a program under wine plays through waveOut, wine's ALSA
# driver and an ALSA device that writes the samples to a file, where they are measured: the
# title tune, then the bell at the end.
# usage: sound_test.sh WINDOWS_BIN EXECUTABLE TUNE_HZ   (with $TONE_MEASURE set)
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=../window/display.sh
source "$here/../window/display.sh"
# shellcheck source=../window/tune_and_bell.sh
source "$here/../window/tune_and_bell.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"
windows_bin=$1 exe=$2 tune_hz=$3

# ALSA's only device converts what it is given to 16-bit mono samples and writes them to $audio.
cat >"$work/asound.conf" <<CONF
pcm.sink { type null }
pcm.recorder { type file slave.pcm "sink" file "$audio" format "raw" }
pcm.!default { type plug slave { pcm "recorder" format S16_LE rate $audio_rate channels 1 } }
CONF
export ALSA_CONFIG_PATH="$work/asound.conf"

start_display
start_program timeout 45 wine "$windows_bin/$exe.exe"
window=$(window_of "$exe") || fail "no window titled $exe"
await_heard 1 15 || fail "the title tune of $exe was not heard out"
press "$window" x
await_screen "$window" 5 more_of_colour '#00AAAA' 200 || fail "$exe did not grow"
press "$window" y
await_exit "$program_pid" 10
[ "$exit_status" = 0 ] || fail "$exe ended with status $exit_status"
check_tune_and_bell "$tune_hz"
echo "tune $tune_hz Hz for 73 ms and the bell measured as played"
