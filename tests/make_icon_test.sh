#!/usr/bin/env bash
# The icon maker on small pictures: the cluster fills the icon, centred, and a lone particle far
# from it is left out; a blank picture gives a black icon; a picture it cannot read is one line
# on stderr and status 1, with no icon written.
# usage: make_icon_test.sh MAKE_ICON
set -euo pipefail
make_icon=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A cyan cluster of two touching blocks near the top left, a light-red particle far below it.
convert -size 640x480 xc:black -fill '#00AAAA' -draw 'rectangle 100,40 199,89' \
  -draw 'rectangle 140,90 159,109' -fill '#FF5555' -draw 'rectangle 50,430 60,435' cluster.png
"$make_icon" cluster.png 128 icon.png
read -r width height x y < <(convert icon.png -trim -format '%w %h %X %Y\n' info:)
[ "$(identify -format '%wx%h' icon.png)" = 128x128 ] || fail "the icon is not 128 x 128"
# The cluster is 100 x 70 pixels: its square, with margins, is 128 pixels, one to an icon pixel.
[ "$width x $height" = "100 x 70" ] || fail "the cluster shows as $width x $height, not 100 x 70"
[ "$x" = +14 ] && [ "$y" = +29 ] || fail "the cluster is at $x$y, not centred at +14+29"
reddish=$(convert icon.png txt:- | awk '/^[0-9]/ { h = $3; if (substr(h, 2, 2) > substr(h, 4, 2)) n++ }
  END { print n + 0 }')
[ "$reddish" = 0 ] || fail "the far particle shows in $reddish pixels of the icon"

convert -size 640x480 xc:black blank.png
"$make_icon" blank.png 48 blank_icon.png
[ "$(convert blank_icon.png -format '%wx%h %[fx:maxima]' info:)" = "48x48 0" ] ||
  fail "a blank picture gives $(convert blank_icon.png -format '%wx%h, brightest %[fx:maxima]' info:)"

status=0
echo "not a picture" >bad.png
"$make_icon" bad.png 128 bad_icon.png 2>stderr || status=$?
[ "$status" = 1 ] && [ "$(wc -l <stderr)" = 1 ] && grep -q '^make_icon: cannot read bad.png' stderr ||
  fail "an unreadable picture gives status $status and: $(cat stderr)"
[ ! -e bad_icon.png ] || fail "an unreadable picture left an icon"

[ "$failures" = 0 ] || exit 1
echo "icons: the cluster fills the icon, centred, without the far particle; blank stays black;" \
  "an unreadable picture is refused"
