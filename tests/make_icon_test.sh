#!/usr/bin/env bash
# The icon maker on small pictures: the cluster fills the icon, centred, and a lone particle far
# from it is left out; a small icon with a zoom closes in on the cluster's mass; rows above
# --below are left out; a blank picture gives a black icon; a picture it cannot read is one line
# on stderr and status 1, with no icon written; so is a bad option.
# usage: make_icon_test.sh MAKE_ICON
set -euo pipefail
make_icon=$(readlink -f "$1")
# shellcheck source=failures.sh
source "$(dirname "$0")/failures.sh"
cd "$work"

# A cyan cluster of two touching blocks, 200 x 140 pixels, near the top left, and a light-red
# particle far below it.
convert -size 640x480 xc:black -fill '#00AAAA' -draw 'rectangle 100,40 299,139' \
  -draw 'rectangle 180,140 219,179' -fill '#FF5555' -draw 'rectangle 50,430 60,435' cluster.png
"$make_icon" cluster.png 128 icon.png
[ "$(identify -format '%wx%h' icon.png)" = 128x128 ] || fail "the icon is not 128 x 128"
# With a margin of a sixteenth on each side its square has sides of 225 pixels, centred on the
# cluster from (87, -2): the cluster covers icon pixels 13 x 128/225 = 7.4 to 213 x 128/225 = 121.2
# across and 42 x 128/225 = 23.9 to 182 x 128/225 = 103.5 down.
read -r width height x y < <(convert icon.png -trim -format '%w %h %X %Y\n' info:)
[ "$width $height $x$y" = "115 81 +7+23" ] ||
  fail "the cluster shows as $width x $height at $x$y, not 115 x 81 at +7+23"
# Icon pixel 7 is 0.6 covered by the cluster: 0.6 of its cyan (170).
[ "$(convert icon.png -crop 1x1+7+40 -format '%[hex:p{0,0}]' info:)" = 006767 ] ||
  fail "the cluster's edge is $(convert icon.png -crop 1x1+7+40 -format '%[hex:p{0,0}]' info:)," \
    "not 0.6 of cyan"
reddish=$(convert icon.png txt:- | awk '/^[0-9]/ { h = $3; if (substr(h, 2, 2) > substr(h, 4, 2)) n++ }
  END { print n + 0 }')
[ "$reddish" = 0 ] || fail "the far particle shows in $reddish pixels of the icon"

# A wide thin bar with a tall block at its right end: with at most 2 picture pixels an icon
# pixel, a 16 px icon shows the 32 pixels around the mass (all within the block); without, the
# whole bar with black around it.
convert -size 640x480 xc:black -fill '#00AAAA' -draw 'rectangle 100,200 539,209' \
  -draw 'rectangle 440,110 539,309' bar.png
"$make_icon" --zoom 2 bar.png 16 close.png
"$make_icon" bar.png 16 whole.png
green() { convert "$1" -channel G -separate -format "%[fx:$2]" info:; }
[ "$(green close.png 'minima > 0.3')" = 1 ] ||
  fail "the zoomed icon is not all cluster: $(convert close.png -trim -format '%wx%h%X%Y' info:)"
[ "$(green whole.png minima)" = 0 ] &&
  [ "$(convert whole.png -trim -format '%w' info:)" = 16 ] ||
  fail "the whole bar shows as $(convert whole.png -trim -format '%wx%h%X%Y' info:)"
# A white text line on the top row above a cyan cluster: --below 16 leaves it out of the icon
# (cyan has no red).
convert -size 640x480 xc:black -fill white -draw 'rectangle 0,2 300,10' -fill '#00AAAA' \
  -draw 'rectangle 100,12 299,200' texted.png
for below in 0 16; do
  "$make_icon" --below "$below" texted.png 32 texted_icon.png
  red=$(convert texted_icon.png -channel R -separate -format '%[fx:maxima > 0.1]' info:)
  [ "$red" = $((below == 0)) ] ||
    fail "with --below $below the text line is $([ "$red" = 1 ] || echo "not ")in the icon"
done

status=0
"$make_icon" --zoom 0 bar.png 16 bad_zoom.png 2>stderr || status=$?
[ "$status" = 1 ] && grep -q '^make_icon: usage' stderr && [ ! -e bad_zoom.png ] ||
  fail "--zoom 0 gives status $status and: $(cat stderr)"

convert -size 640x480 xc:black blank.png
"$make_icon" blank.png 48 blank_icon.png
[ "$(convert blank_icon.png -format '%wx%h %[fx:maxima]' info:)" = "48x48 0" ] ||
  fail "a blank picture gives $(convert blank_icon.png -format '%wx%h, brightest %[fx:maxima]' info:)"

# An icon file for Windows: one picture, the PNG that ICON.png would be, read back field by field.
for size in 48 256; do
  "$make_icon" cluster.png "$size" "icon$size.ico"
  "$make_icon" cluster.png "$size" "icon$size.png"
  header=$(od -An -tu1 -N22 "icon$size.ico" | tr -s ' \n' ' ')
  length=$(($(stat -c %s "icon$size.ico") - 22))
  side=$((size % 256))  # 0 stands for 256
  expected=" 0 0 1 0 1 0 $side $side 0 0 1 0 32 0 $((length & 255)) $((length >> 8 & 255)) $((length >> 16)) 0 22 0 0 0 "
  [ "$header" = "$expected" ] || fail "the $size px icon file's header is$header, not$expected"
  tail -c +23 "icon$size.ico" >"icon$size.ico.png"
  [ "$(compare -metric AE "icon$size.ico.png" "icon$size.png" null: 2>&1)" = 0 ] ||
    fail "the $size px icon file's picture is not the $size px icon"
done
status=0
"$make_icon" cluster.png 512 big.ico 2>stderr || status=$?
[ "$status" = 1 ] && [ ! -e big.ico ] || fail "a 512 px icon file gives status $status"

status=0
echo "not a picture" >bad.png
"$make_icon" bad.png 128 bad_icon.png 2>stderr || status=$?
[ "$status" = 1 ] && [ "$(wc -l <stderr)" = 1 ] && grep -q '^make_icon: cannot read bad.png' stderr ||
  fail "an unreadable picture gives status $status and: $(cat stderr)"
[ ! -e bad_icon.png ] || fail "an unreadable picture left an icon"

[ "$failures" = 0 ] || exit 1
echo "icons: the cluster fills the icon, centred, without the far particle; a zoom closes in on its" \
  "mass; rows above --below are left out; blank stays black; icon files hold the icon;" \
  "an unreadable picture is refused"
