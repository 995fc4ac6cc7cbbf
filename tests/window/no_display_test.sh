#!/usr/bin/env bash
# Every executable started where there is no display, whatever SDL is told: one line on stderr
# saying that no window can be opened (and nothing the libraries print of their own accord, such
# as Wayland's complaint when there is no runtime folder), nothing on stdout, status 1, at once.
# usage: no_display_test.sh BIN_DIR EXECUTABLE...
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1
shift
mkdir -m 700 "$work/runtime"
# Each case: the environment in which to start, beside no DISPLAY and no WAYLAND_DISPLAY. SDL
# falls back to an off-screen driver when it finds no display; the last three ask for a driver
# that draws nowhere.
cases=(
  "XDG_RUNTIME_DIR=$work/runtime"  # a login without a display (over ssh, say)
  "-u XDG_RUNTIME_DIR"
  "XDG_RUNTIME_DIR=$work/runtime SDL_VIDEODRIVER="
  "XDG_RUNTIME_DIR=$work/runtime SDL_VIDEODRIVER=x11"
  "XDG_RUNTIME_DIR=$work/runtime SDL_VIDEODRIVER=offscreen"
  "XDG_RUNTIME_DIR=$work/runtime SDL_VIDEODRIVER=dummy"
  "XDG_RUNTIME_DIR=$work/runtime SDL_VIDEODRIVER=evdev"
)
for exe in "$@"; do
  for environment in "${cases[@]}"; do
    status=0
    # shellcheck disable=SC2086  # the case is words for env
    env -u DISPLAY -u WAYLAND_DISPLAY $environment timeout 10 "$bin/$exe" >"$work/stdout" \
      2>"$work/stderr" || status=$?
    [ "$status" = 1 ] || fail "$exe with $environment ended with status $status, not 1"
    [ "$(wc -l <"$work/stderr")" = 1 ] && grep -q "^$exe: cannot open a window: " "$work/stderr" ||
      fail "$exe with $environment did not say in one line that it cannot open a window:" \
        "$(cat "$work/stderr")"
    [ ! -s "$work/stdout" ] || fail "$exe with $environment wrote to stdout"
  done
done
echo "without a display, in ${#cases[@]} environments: one line such as" \
  "'$(cat "$work/stderr")', status 1, from each of $*"
