#!/usr/bin/env bash
# Every executable started where there is no display: one line on stderr saying that no window
# can be opened, nothing on stdout, status 1.
# usage: no_display_test.sh BIN_DIR EXECUTABLE...
source "$(dirname "$0")/display.sh"
bin=$1
shift
# As in a login without a display (over ssh, say), which has its runtime folder. (Without one
# the Wayland library, which SDL tries, prints a line of its own.)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
for exe in "$@"; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$bin/$exe" >"$work/stdout" 2>"$work/stderr" ||
    status=$?
  [ "$status" = 1 ] || fail "$exe ended with status $status, not 1"
  [ "$(wc -l <"$work/stderr")" = 1 ] && grep -q "^$exe: cannot open a window" "$work/stderr" ||
    fail "$exe did not say in one line that it cannot open a window: $(cat "$work/stderr")"
  [ ! -s "$work/stdout" ] || fail "$exe wrote to stdout"
done
echo "without a display: $(sed 's/^[^:]*: //' "$work/stderr"), status 1, from each of $*"
