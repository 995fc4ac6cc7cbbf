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
# shellcheck source=window_measures.sh
source "$(dirname "$0")/window_measures.sh"
bin=$1 bench=$2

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

# First frame: from the start of the executable to the first change of the screen.
report_first_frame "time from start to the first shown frame" 200 10000 "$bin/murvane"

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

# Close: the time from the window manager's close to murvane's exit, the slowest of ten.
WINDOW_MANAGER=openbox start_display
report_closes "slowest of ten closes by the window manager to the program's end" 5 "$bin/murvane"
