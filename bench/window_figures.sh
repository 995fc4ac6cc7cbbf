#!/usr/bin/env bash
# The window's own figures under a virtual display, each beside its target as a ratio: the CPU
# that murvane uses while its title screen waits for a key, the time from its start to the first
# frame it shows, its paced run against its drawn pixel area at 1,000,000 pixels a second, the
# peak memory of that run, and the time from a window manager's close to the program's end.
# usage: window_figures.sh BIN_DIR FRACTALS_BENCH   (the benchmark program counts the drawn area)
export TEST_LIMIT=${TEST_LIMIT:-600}  # display.sh's limit: the figures take a minute or two
# shellcheck source=../tests/window/display.sh
source "$(dirname "$0")/../tests/window/display.sh"
# shellcheck source=report.sh
source "$(dirname "$0")/report.sh"
bin=$1 bench=$2

# The virtual display of display.sh with its framebuffer also in a file, so that a frame can be
# seen the moment it is drawn; sets $framebuffer. The root keeps its patterned background, on
# which the window's first frame, black or not, is a change.
start_display_to_file() {
  mkdir "$work/fb"
  Xvfb() { exec Xvfb "$@" -fbdir "$work/fb"; }  # the real one, as start_display's background job
  start_display
  unset -f Xvfb
  framebuffer="$work/fb/Xvfb_screen0"
  xdotool mousemove 0 0  # above the window, which opens below the top edge: no cursor change
}

stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

start_display_to_file
export SDL_AUDIODRIVER=dummy  # an audio device open, as on a desktop, with no sound card

# Idle: the title screen waits for a key for 10 s.
start_program "$bin/murvane"
window_of murvane >/dev/null || fail "no window titled murvane"
sleep 1  # the tune is over and the title screen waits
before=$(cpu_ns "$program_pid")
sleep 10
after=$(cpu_ns "$program_pid")
stop_program
report "CPU while murvane waits for a key over 10 s" \
  "$(awk -v d=$((after - before)) 'BEGIN { print d / 1e10 * 100 }')" "% of a core" \
  "budget" 2 0 1

# First frame: from the start of the executable to the first change of the screen, best of 5.
best=
for _ in 1 2 3 4 5; do
  cp "$framebuffer" "$work/before"
  start=$(now_ms)
  start_program "$bin/murvane"
  while cmp -s "$framebuffer" "$work/before"; do
    kill -0 "$program_pid" 2>/dev/null || fail "murvane ended before it showed a frame"
    [ $(($(now_ms) - start)) -lt 10000 ] || fail "murvane showed no frame in 10 s"
  done
  shown=$(($(now_ms) - start))
  [ -z "$best" ] || [ "$shown" -lt "$best" ] && best=$shown
  stop_program
  sleep 0.5  # the window's place shows the background again
done
report "time from start to the first shown frame" "$best" ms "budget" 200 0 1

# Pace: a whole run of murvane with its clock stopped at 10:00:00, against the area the same run
# draws headless. The bell at the end keeps its own 0.2 s.
area=$("$bench" --drawn murvane --seed 3600000 --keys x)
read -r paced peak_kb _ < <(bash "$(dirname "$0")/paced_window_run.sh" "$bin") ||
  fail "the paced murvane run failed"
report "murvane's paced run" "$paced" s \
  "its $area drawn pixels at 1,000,000 a second and the bell" \
  "$(awk -v a="$area" 'BEGIN { print a / 1e6 + 0.2 }')" 0.9 1.1
report "peak memory of murvane in the window" "$(awk -v k="$peak_kb" 'BEGIN { print k / 1024 }')" \
  MB "budget" 40 0 1

# Close: the time from the window manager's close (openbox's Alt+F4) to murvane's exit, over ten
# closes; the slowest beside its target.
WINDOW_MANAGER=openbox start_display
closes=() slowest=0
for _ in $(seq 10); do
  start_program "$bin/murvane"
  window=$(window_of murvane) || fail "no window titled murvane"
  await_screen "$window" 5 more_drawn 1000 || fail "murvane showed no title"
  start=$(now_ms)
  press "$window" alt+F4
  await_exit "$program_pid" 5 "$start"
  [ "$exit_status" = 0 ] || fail "murvane ended with status $exit_status after Alt+F4"
  closes+=("$exit_ms")
  [ "$exit_ms" -le "$slowest" ] || slowest=$exit_ms
done
report "slowest of ten closes by the window manager to the program's end (${closes[*]} ms)" \
  "$slowest" ms "budget" 200 0 1
