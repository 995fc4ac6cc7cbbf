#!/usr/bin/env bash
# The Windows window's figures under wine in a virtual display, each beside its target: the time
# from murvane.exe's start to the first frame it shows, its CPU while it grows against the Linux
# window's ($FRACTALS_WINDOW_CPU, from window_figures.sh), and the time from a window manager's
# close to its end.
# usage: wine_figures.sh WINDOWS_BUILD   (its wine prefix made, as by its tests)
export TEST_LIMIT=${TEST_LIMIT:-600}
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=../tests/window/display.sh
source "$here/../tests/window/display.sh"
# shellcheck source=report.sh
source "$here/report.sh"
export WINE_PREFIX_TEMPLATE="$1/wine-prefix"
bash "$here/../tests/windows/make_wine_prefix.sh" "$WINE_PREFIX_TEMPLATE" >/dev/null
# shellcheck source=../tests/windows/wine.sh
WINE_OWN_TRAP=1 source "$here/../tests/windows/wine.sh"
trap 'wine_cleanup; cleanup' EXIT
murvane="$1/bin/murvane.exe"

stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

# First frame, as window_figures.sh measures it: the display's framebuffer in a file.
mkdir "$work/fb"
Xvfb() { exec Xvfb "$@" -fbdir "$work/fb"; }
start_display
unset -f Xvfb
framebuffer="$work/fb/Xvfb_screen0"
xdotool mousemove 0 0
wine_run 30 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
best=
for _ in 1 2 3 4 5; do
  cp "$framebuffer" "$work/before"
  start=$(now_ms)
  start_program timeout 60 wine "$murvane"
  while cmp -s "$framebuffer" "$work/before"; do
    kill -0 "$program_pid" 2>/dev/null || fail "murvane.exe ended before it showed a frame"
    [ $(($(now_ms) - start)) -lt 20000 ] || fail "murvane.exe showed no frame in 20 s"
  done
  shown=$(($(now_ms) - start))
  [ -z "$best" ] || [ "$shown" -lt "$best" ] && best=$shown
  stop_program
  sleep 0.5
done
report "under wine: time from start to the first shown frame" "$best" ms "budget" 2000 0 1

# CPU: murvane.exe's whole paced run, as window_figures.sh takes the Linux window's: its process's
# time over the run from the key that ends its title, with wine's server's meanwhile.
server_pid=$(for p in $(pgrep wineserver); do
  grep -qsz "^WINEPREFIX=$WINEPREFIX\$" "/proc/$p/environ" && echo "$p"; done | head -1)
[ -n "$server_pid" ] || fail "no process of wine's server"
start_program /usr/bin/time -f "%U %S" -o "$work/usage" timeout 120 wine "$murvane"
window=$(window_of murvane) || fail "no window titled murvane"
sleep 2
server_before=$(cpu_ns "$server_pid")
press "$window" x
await_exit "$program_pid" 120
[ "$exit_status" = 0 ] || fail "the paced murvane.exe ended with status $exit_status"
server_cpu=$(($(cpu_ns "$server_pid") - server_before))
share=$(awk -v d="$exit_ms" -v s="$server_cpu" '{ print ($1 + $2 + s / 1e9) / (d / 1e3) * 100 }' \
  "$work/usage")
if [ -s "${FRACTALS_WINDOW_CPU:-}" ]; then
  report "under wine: CPU while paced murvane grows against the Linux window's" "$share" \
    "% of a core" "the Linux window's" "$(cat "$FRACTALS_WINDOW_CPU")" 0 1.5
else
  echo "under wine: CPU while paced murvane grows = $share % of a core (${exit_ms} ms)"
fi

# Close: openbox's Alt+F4 to murvane.exe's end, the slowest of ten.
timeout 10 wineserver -k 2>/dev/null || true
WINDOW_MANAGER=openbox start_display
wine_run 30 reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1
closes=() slowest=0
for _ in $(seq 10); do
  start_program timeout 60 wine "$murvane"
  window=$(window_of murvane) || fail "no window titled murvane"
  await_screen "$window" 10 more_drawn 1000 || fail "murvane.exe showed no title"
  start=$(now_ms)
  press "$window" alt+F4
  await_exit "$program_pid" 5 "$start"
  [ "$exit_status" = 0 ] || fail "murvane.exe ended with status $exit_status after Alt+F4"
  closes+=("$exit_ms")
  [ "$exit_ms" -le "$slowest" ] || slowest=$exit_ms
done
report "under wine: slowest of ten closes by the window manager to the program's end (${closes[*]} ms)" \
  "$slowest" ms "budget" 200 0 1
