#!/usr/bin/env bash
# The window as an ordinary user meets it (../unprivileged.sh): murvane's title, growth and stop
# (title_window_test.sh) as nobody, on a virtual display and with xdotool's key presses, from the
# executables of the build, which nobody can read but not write. It passes, leaves its temporary
# folder and its home empty and nothing running.
# usage: unprivileged_window_test.sh BIN_DIR TONE_MEASURE
# shellcheck source=../unprivileged.sh
source "$(dirname "$0")/../unprivileged.sh"
check "the window's title, growth and stop" TONE_MEASURE="$2" \
  bash "$(dirname "$(readlink -f "$0")")/title_window_test.sh" "$1"
verdict "murvane's window passes as nobody and leaves nothing behind" "$work/tmp" "$work/home"
