# shellcheck shell=bash
# The measurements that the Linux window's figures and the Windows window's under wine share:
# the time to a program's first shown frame and the time from a window manager's close to its
# end. Source it after tests/window/display.sh and report.sh.
# shellcheck disable=SC2154  # $work, $program_pid and $exit_status are display.sh's

# The virtual display of display.sh with its framebuffer also in a file, so that a frame can be
# seen the moment it is drawn; sets $framebuffer. The root keeps its patterned background, on
# which the window's first frame, black or not, is a change.
start_display_to_file() {
  mkdir "$work/fb"
  # shellcheck disable=SC2317  # called by start_display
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

# report_first_frame LABEL BUDGET_MS LIMIT_MS COMMAND...: the time from COMMAND's start to the
# first change of the screen (after start_display_to_file), the best of 5, beside BUDGET_MS; the
# test fails when no frame shows within LIMIT_MS.
report_first_frame() {
  local label=$1 budget=$2 limit=$3 best="" start shown
  shift 3
  for _ in 1 2 3 4 5; do
    cp "$framebuffer" "$work/before"
    start=$(now_ms)
    start_program "$@"
    while cmp -s "$framebuffer" "$work/before"; do
      kill -0 "$program_pid" 2>/dev/null || fail "$label: the program ended before it showed a frame"
      [ $(($(now_ms) - start)) -lt "$limit" ] || fail "$label: no frame in $limit ms"
    done
    shown=$(($(now_ms) - start))
    [ -z "$best" ] || [ "$shown" -lt "$best" ] && best=$shown
    stop_program
    sleep 0.5  # the window's place shows the background again
  done
  report "$label" "$best" ms "budget" "$budget" 0 1
}

# report_closes LABEL TITLE_SECONDS COMMAND...: the time from the window manager's close
# (openbox's Alt+F4, under WINDOW_MANAGER=openbox) to the end of COMMAND's program, whose window
# is titled murvane, over ten closes, each once its title shows (within TITLE_SECONDS); the
# slowest beside its budget of 200 ms.
report_closes() {
  local label=$1 title_seconds=$2 closes=() slowest=0 window start
  shift 2
  for _ in $(seq 10); do
    start_program "$@"
    window=$(window_of murvane) || fail "$label: no window titled murvane"
    await_screen "$window" "$title_seconds" more_drawn 1000 || fail "$label: no title shown"
    start=$(now_ms)
    press "$window" alt+F4
    await_exit "$program_pid" 5 "$start"
    [ "$exit_status" = 0 ] || fail "$label: the program ended with status $exit_status after Alt+F4"
    closes+=("$exit_ms")
    [ "$exit_ms" -le "$slowest" ] || slowest=$exit_ms
  done
  report "$label (${closes[*]} ms)" "$slowest" ms "budget" 200 0 1
}
