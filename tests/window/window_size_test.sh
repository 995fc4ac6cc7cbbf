#!/usr/bin/env bash
# murvane's window made smaller than 640 x 480. The window asks window managers to keep it at
# least that large; made smaller anyway (here there is no window manager), it shows the picture
# unscaled, its top left or its top centred, with every stroke of the letters, rather than
# scaled down. Made large again, it shows the picture at scale 2 as before.
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1

headless_screen murvane "" "$work/title-1.png" 1
convert "$work/title-1.png" -crop 320x240+0+0 +repage "$work/top-left.png"
# At 1000 x 400: the picture's top 400 rows, centred across.
convert "$work/title-1.png" -crop 640x400+0+0 +repage -background black -gravity center \
  -extent 1000x400 "$work/top-centred.png"

start_display
start_program "$bin/murvane"
window=$(window_of murvane) || fail "no window titled murvane"
await_title "$window" murvane
xprop -id "$window" WM_NORMAL_HINTS | grep -q "program specified minimum size: 640 by 480" ||
  fail "the window does not ask for at least 640 x 480: $(xprop -id "$window" WM_NORMAL_HINTS)"

xdotool windowsize "$window" 320 240
await_screen "$window" 5 same_picture "$work/top-left.png" ||
  fail "the 320 x 240 window does not show the top left of the picture unscaled"
xdotool windowsize "$window" 1000 400
await_screen "$window" 5 same_picture "$work/top-centred.png" ||
  fail "the 1000 x 400 window does not show the top of the picture unscaled and centred"
xdotool windowsize "$window" 1280 960
await_screen "$window" 5 same_picture "$work/title-murvane.png" ||
  fail "the window made 1280 x 960 again does not show the title at scale 2"

press "$window" x
await_title_gone "$window" murvane
press "$window" y
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "murvane ended with status $exit_status"
echo "asks for 640 x 480 at least; smaller, it showed the picture unscaled; ended with status 0"
