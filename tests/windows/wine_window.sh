# shellcheck shell=bash
# shellcheck disable=SC2154  # $work and $screen are display.sh's, sourced before
# Helpers for tests of a Windows window executable under wine in a virtual display. Source it
# after display.sh and wine.sh.

# Wine's processes (its server, its services and the programs), found by the prefix in their
# environment.
wine_processes() {
  local p
  grep -lsz "^WINEPREFIX=$WINEPREFIX\$" /proc/[0-9]*/environ | cut -d/ -f3 | while read -r p; do
    tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline" | grep -qi 'wine\|\.exe' && echo "$p"
  done
}

# Starts display.sh's display, 1600 x 1200, on which the first window opens at scale 2.
start_wine_display() {
  start_display 1600x1200
  [ -n "${WINDOW_MANAGER:-}" ] || unmanage_wine_windows
}

# Makes wine's windows its own to manage, as on a bare display: with no window manager to tell
# wine that a window was withdrawn, wine waits two seconds for it as the process ends.
unmanage_wine_windows() {
  wine_run 30 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >"$work/reg.txt" 2>&1 ||
    fail "wine did not set its windows unmanaged (status $?): $(cat "$work/reg.txt")"
}

# Starts Windows executable $1 under wine and waits for its window, titled $2: sets
# $program_pid, $window and where its inside lies in it ($side, $top).
start_wine_window() {
  local exe=$2 outer_w outer_h
  start_program timeout 45 wine "$1"
  window=$(window_of "$exe") || fail "no window titled $exe"
  # Where the window's inside lies in what the display shows of it: on a bare display wine draws
  # the frame itself, around the first window's 1280 x 960 inside (its borders alike but the top).
  read -r outer_w outer_h < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print w, h }')
  side=$(((outer_w - 1280) / 2)) top=$((outer_h - 960 - (outer_w - 1280) / 2))
  [ "$side" -ge 0 ] && [ "$top" -ge 0 ] ||
    fail "the first window of $exe is ${outer_w} x ${outer_h}: too small for the picture at scale 2"
}

# Screenshots the window's inside into $screen and holds check $1 for it (given the words after).
inside_shows() {
  local check=$1 w h
  shift
  screenshot "$window" "$work/outer.png" 2>/dev/null || return 1
  read -r w h < <(identify -format '%w %h\n' "$work/outer.png")
  convert "$work/outer.png" -crop "$((w - 2 * side))x$((h - top - side))+$side+$top" +repage \
    "$screen" && "$check" "$screen" "$@"
}
