#!/usr/bin/env bash
# A Windows window executable under wine, in a virtual display, bare or under a window manager
# ($WINDOW_MANAGER): its window, with its icon, opens at scale 2 showing the title screen that the
# runner draws; under the window manager the window is resized and shows the title at the
# largest whole scale, centred, at each size; a key ends the title and the growth draws, which Alt+Enter puts full
# screen and back (murvane's and telvask's, which last); Alt+F4 ends it within a second with
# status 0 (bare murvane, with no sound device, ends on its stop key instead, its silent bell's
# 0.2 s passing first); once wine's server is ended no process of the test's wine is left.
# usage: window_test.sh WINDOWS_BIN EXECUTABLE HEADLESS   (HEADLESS draws the title for it)
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=../window/display.sh
source "$here/../window/display.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"
# shellcheck source=wine_window.sh
source "$here/wine_window.sh"
windows_bin=$1 exe=$2 headless=$3

start_wine_display

status=0
"$headless" "$exe" --keys "" --png "$work/title1.png" >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "the runner did not draw $exe's title (status $status)"
convert "$work/title1.png" -scale 200% "$work/title.png"

start_wine_window "$windows_bin/$exe.exe" "$exe"
# Its program's icon, 64 pixels, which wine hands to the desktop.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep -q "Icon (64 x 64)"; }
await 5 has_icon || fail "the window of $exe has no icon"
await 15 inside_shows same_picture "$work/title.png" ||
  fail "the window of $exe did not show its title screen ($(identify -format '%wx%h' "$screen" \
    2>/dev/null), $(compare -metric AE "$screen" "$work/title.png" null: 2>&1) pixels differ)"

# The title as a window of the screenshot's size shows it: at the largest whole scale that fits,
# centred, black around it.
title_laid_out() {
  local w h scale
  read -r w h < <(identify -format '%w %h\n' "$1")
  scale=$((w / 640 < h / 480 ? w / 640 : h / 480))
  [ "$scale" -ge 1 ] || return 1
  convert "$work/title1.png" -scale "$((scale * 100))%" -background black \
    -extent "${w}x${h}-$(((w - 640 * scale) / 2))-$(((h - 480 * scale) / 2))" "$work/laid_out.png"
  same_picture "$1" "$work/laid_out.png"
}
if [ -n "${WINDOW_MANAGER:-}" ]; then
  # The size asked for, and the title laid out in it.
  sized_and_laid_out() {
    [ "$(identify -format '%wx%h' "$1")" = "$2x$3" ] && title_laid_out "$1"
  }
  for size in 1400x1000 700x500; do
    timeout 10 xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}" ||
      fail "the window manager did not resize $exe to $size"
    await 5 inside_shows sized_and_laid_out "${size%x*}" "${size#*x}" ||
      fail "resized to $size, $exe did not show its title laid out ($(identify -format '%wx%h' \
        "$screen"))"
  done
fi
press "$window" x
await 5 inside_shows differs "$work/title.png" || fail "a key did not end the title of $exe"
await 10 inside_shows more_drawn 500 || fail "$exe did not grow after its title"

# Alt going down ends a wait for a key, as any modifier alone does: full screen is seen while
# the program grows, where a growth lasts long enough to see it (those of murvane and telvask).
if [ -n "${WINDOW_MANAGER:-}" ] && [[ $exe = murvane* || $exe = telvask* ]]; then
  read -r windowed_w windowed_h < <(identify -format '%w %h\n' "$screen")
  laid_out_as_before() { [ "$(identify -format '%w %h\n' "$1")" = "$windowed_w $windowed_h" ] &&
    laid_out "$1" "$windowed_w" "$windowed_h"; }
  # A window manager on a busy machine may take some seconds to put a window full screen.
  press "$window" alt+Return
  framed=("$side" "$top") side=0 top=0  # full screen has no frame
  await 10 inside_shows laid_out 1600 1200 ||
    fail "Alt+Enter did not show $exe full screen ($(identify -format '%wx%h' "$screen");" \
      "$(xprop -id "$window" _NET_WM_STATE))"
  cp "$screen" "$work/full.png"
  await 5 inside_shows differs "$work/full.png" || fail "$exe stopped growing at Alt+Enter"
  side=${framed[0]} top=${framed[1]}
  press "$window" alt+Return
  await 10 inside_shows laid_out_as_before ||
    fail "Alt+Enter again did not give back the window of $windowed_w x $windowed_h" \
      "($(identify -format '%wx%h' "$screen"); $(xprop -id "$window" _NET_WM_STATE))"
fi

running || fail "$exe ended before it was closed"
if [ -z "${WINDOW_MANAGER:-}" ] && [ "$exe" = murvane ]; then
  # Ended by its stop key instead, with no sound device (wine's ALSA finds no card): the bell's
  # 0.2 s still pass, silently, before it ends.
  stopped_at=$(now_ms)
  press "$window" y
  await_exit "$program_pid" 5 "$stopped_at"
  [ "$exit_status" = 0 ] || fail "stopped, $exe ended with status $exit_status"
  [ "$exit_ms" -ge 200 ] || fail "$exe ended $exit_ms ms after its stop key: the bell took no time"
  ended="stopped silently, ending after $exit_ms ms"
else
  closed_at=$(now_ms)
  press "$window" alt+F4
  await_exit "$program_pid" 1 "$closed_at"
  [ "$exit_status" = 0 ] || fail "closed, $exe ended with status $exit_status, not 0 within a second"
  ended="closed in $exit_ms ms"
fi
timeout 10 wineserver -k 2>/dev/null || true
# Killed, they take a moment to go, longer on a busy machine.
if ! await 10 test -z "$(wine_processes)"; then
  left=$(wine_processes | paste -sd,)
  [ -z "$left" ] || fail "wine's processes were left: $(ps -o pid=,args= -p "$left")"
fi
echo "$exe: title, growth$([ -n "${WINDOW_MANAGER:-}" ] && echo ", resizes")$([ -f "$work/full.png" ] &&
  echo ", full screen"), $ended with status 0"
