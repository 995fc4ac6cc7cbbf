#!/usr/bin/env bash
# Two monitors side by side, each 1600 x 1200 (the window at scale 2 on either, bare or framed): the first window opens on the one the pointer is on,
# the second when the pointer is there and the first when it is there, wholly within it.
# Xvfb has one monitor (its one RandR output) whatever its screens, and SDL learns of monitors
# from RandR's outputs, so the display here is X.Org's with its dummy driver, whose outputs
# xrandr switches on; it runs as root only (as anyone else the test skips), without a console of
# its own and with no input device but the virtual ones that xdotool drives.
# usage: two_monitors_test.sh BIN_DIR
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
bin=$1
if [ "$(id -u)" -ne 0 ] || ! command -v Xorg >/dev/null ||
  [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
  echo "SKIPPED: two monitors need X.Org's dummy driver (xserver-xorg-video-dummy), run as root"
  exit 77
fi

start_two_monitors() {
  mkdir "$work/xorg.conf.d"
  cat >"$work/xorg.conf" <<'EOF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3200 1200
  EndSubSection
EndSection
EOF
  exec 3>"$work/display"
  Xorg -displayfd 3 -config "$work/xorg.conf" -configdir "$work/xorg.conf.d" \
    -logfile "$work/xorg.log" -nolisten tcp -noreset -sharevts -novtswitch >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  await 20 test -s "$work/display" || fail "X.Org did not start: $(tail -5 "$work/xorg.log")"
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
  # The mode as cvt gives it for 1600 x 1200 at 60 Hz.
  xrandr --newmode 1600x1200 161.00 1600 1712 1880 2160 1200 1203 1207 1245 -hsync +vsync &&
    xrandr --addmode DUMMY0 1600x1200 && xrandr --addmode DUMMY1 1600x1200 &&
    xrandr --output DUMMY0 --mode 1600x1200 --pos 0x0 --output DUMMY1 --mode 1600x1200 \
      --pos 1600x0 || fail "xrandr could not lay out two monitors"
  [ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] || fail "not two monitors"
  [ -z "${WINDOW_MANAGER:-}" ] || start_window_manager
}

# The window titled murvane lies wholly within x from $1 to $2 (exclusive).
window_within() {
  local x w
  read -r x w < <(xdotool getwindowgeometry --shell "$window" 2>/dev/null |
    awk -F= '$1 == "X" { x = $2 } $1 == "WIDTH" { w = $2 } END { print x, w }')
  [ -n "$x" ] && [ -n "$w" ] && [ "$x" -ge "$1" ] && [ $((x + w)) -le "$2" ]
}

start_two_monitors
for monitor in second first; do
  case $monitor in
    second) pointer=2400 left=1600 right=3200 ;;
    first) pointer=800 left=0 right=1600 ;;
  esac
  xdotool mousemove --sync "$pointer" 400
  start_program "$bin/murvane"
  window=$(window_of murvane) || fail "no window titled murvane"
  await 5 window_within "$left" "$right" ||
    fail "with the pointer on the $monitor monitor, the window lies elsewhere:" \
      "$(xdotool getwindowgeometry "$window")"
  # It shows its title there: the window is in use, not only placed.
  await_title "$window" murvane
  kill -TERM "$program_pid"
  await_exit "$program_pid" 5
  [ "$exit_status" = 143 ] || fail "murvane ended with status $exit_status at SIGTERM"
  rm -f "$audio"
  echo "the pointer on the $monitor monitor: the window opened on it"
done
