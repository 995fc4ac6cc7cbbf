# shellcheck shell=bash
# Helpers for tests of the real window under a virtual display. Source it; it starts its own
# Xvfb (and, when $WINDOW_MANAGER names one, that window manager on it) and stops it, and
# everything else the test started, when the test exits: on success, failure, a signal, or its
# own time limit of $TEST_LIMIT seconds (50 by default, within ctest's 60). A test reaches each
# moment of a program by seeing it (a screenshot, the sound written so far) and every wait here
# is bounded: a waiting helper takes its limit in seconds and returns false past it.
# Tests set $bin to the folder of the executables.
set -euo pipefail

work=$(mktemp -d)
screen="$work/screen.png"  # the last screenshot taken by await_screen
audio="$work/audio.raw"    # what start_program's program played, as 16-bit samples
audio_rate=44100
pids=()  # every process started in the background, each ended by cleanup

# Whether process $1 still runs (a child that ended but is not yet waited for does not).
alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Ends every process started: resumed if stopped, asked to end, and killed if it has not within
# a second (as a program stuck in a call that ignores signals would not). A test's own ways of
# ending (wine's server, say) are in $exit_hooks, run first.
exit_hooks=()
cleanup() {
  local p until
  for p in "${pids[@]}"; do
    kill -CONT "$p" 2>/dev/null || true
    kill -TERM "$p" 2>/dev/null || true
  done
  until=$(($(now_ms) + 1000))
  for p in "${pids[@]}"; do
    while alive "$p" && [ "$(now_ms)" -lt "$until" ]; do sleep 0.02; done
    kill -KILL "$p" 2>/dev/null || true
  done
  rm -rf "$work"
}
# A command that fails unchecked ends the test (set -e) without a word: the last one that failed
# is kept, and named if the test ends on a failure that fail() did not report.
set -o errtrace
failed_command=""
trap 'failed_command="${BASH_SOURCE[0]##*/}:$LINENO: $BASH_COMMAND (status $?)"' ERR
reported=""
on_exit() {
  local status=$? hook
  [ "$status" = 0 ] || [ -n "$reported" ] ||
    echo "FAIL: ended with status $status${failed_command:+ after $failed_command}" >&2
  for hook in "${exit_hooks[@]}"; do "$hook"; done
  cleanup
}
trap on_exit EXIT
trap 'exit 143' TERM INT HUP

# The test's own time limit: past it the test ends as if signalled, cleaning up.
(
  trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
  sleep "${TEST_LIMIT:-50}" &
  sleeper=$!
  wait "$sleeper"
  echo "FAIL: the test took more than ${TEST_LIMIT:-50} s" >&2
  kill -TERM $$
) &
pids+=($!)

fail() {
  echo "FAIL: $*" >&2
  reported=1
  exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Runs "$@" every 20 ms until it succeeds; returns false once $1 seconds (a real) have passed.
await() {
  local until
  until=$(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')))
  shift
  until "$@"; do
    [ "$(now_ms)" -lt "$until" ] || return 1
    sleep 0.02
  done
}

# Starts Xvfb and exports DISPLAY, then starts the window manager of $WINDOW_MANAGER, if any.
# The screen is $1 (WIDTHxHEIGHT) or else one on which windows open at scale 2: 1280 x 1024 bare,
# 1600 x 1200 with a window manager, whose borders around the window take room too.
start_display() {
  local size=${1:-}
  [ -n "$size" ] || size=$([ -n "${WINDOW_MANAGER:-}" ] && echo 1600x1200 || echo 1280x1024)
  # Without -noreset the server resets whenever its last client leaves, as between two
  # programs of a test, and refuses the clients that come meanwhile.
  exec 3>"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  await 10 test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
  # A display that has said its number may not take clients yet on a loaded machine.
  await 10 display_answers || fail "Xvfb on $DISPLAY does not answer"
  [ -z "${WINDOW_MANAGER:-}" ] || start_window_manager
}

display_answers() { xdpyinfo >/dev/null 2>&1; }

# Starts the window manager $WINDOW_MANAGER (openbox) with its settings and cache in $work, and
# waits until it manages the screen. A window manager that ends at once, not having reached the
# display on a loaded machine, is started again, three times at most.
start_window_manager() {
  local wm_pid
  for _ in 1 2 3; do
    case $WINDOW_MANAGER in
      openbox) XDG_CONFIG_HOME="$work/wm" XDG_CACHE_HOME="$work/wm" openbox --sm-disable \
        >"$work/wm.log" 2>&1 & ;;
      *) fail "no window manager $WINDOW_MANAGER" ;;
    esac
    wm_pid=$!
    pids+=("$wm_pid")
    await 20 window_manager_up "$wm_pid" && window_manager_runs && return 0
    alive "$wm_pid" && break  # running, yet not managing the screen: no use starting another
    sleep 0.5
  done
  fail "$WINDOW_MANAGER did not start ($(alive "$wm_pid" && echo running || echo ended):" \
    "$(cat "$work/wm.log"))"
}
# The window manager manages the screen, or its process $1 has ended.
window_manager_up() { window_manager_runs || ! alive "$1"; }
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Starts a program in the background; its pid is in $program_pid. Unless the caller chose an
# audio driver, its sound goes through SDL's disk driver into $audio, where await_heard hears it.
start_program() {
  if [ -n "${SDL_AUDIODRIVER+set}" ]; then
    "$@" &
  else
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$@" &
  fi
  program_pid=$!
  pids+=("$program_pid")
}

running() { alive "$program_pid"; }

# Prints the id of the window titled exactly $1, once it is mapped; fails when none is within
# 10 s. A window that goes away while xdotool walks the tree (a window manager's frame, another
# program's window) ends its search with an X error: the search is made again.
window_of() {
  local deadline=$((SECONDS + 10)) left found
  # (The time left is taken once: a second that passes between a check and `timeout` would
  # otherwise give it 0, which is no limit at all.)
  while left=$((deadline - SECONDS)) && [ "$left" -gt 0 ]; do
    found=$(timeout "$left" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null |
      head -1) || true
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Types keys into a window as a person would: focus, then real key events.
press() {
  local window=$1
  shift
  timeout 10 xdotool windowfocus --sync "$window" key "$@"
}

screenshot() { timeout 10 import -window "$1" "$2"; }

# Number of pixels of colour $2 (#RRGGBB) in picture $1.
pixels_of_colour() {
  convert "$1" -precision 16 -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}

# Number of pixels of picture $1 that are not black.
pixels_drawn() {
  convert "$1" -precision 16 -alpha off -fill white +opaque black -fill black -opaque black \
    -format '%[fx:round(mean*w*h)]' info:
}

# Checks for await_screen, each given the screenshot first.
# The picture equals picture $2 (after cutting it to geometry $3, such as 1280x32+0+0).
same_picture() {
  local shot=$1
  if [ -n "${3:-}" ]; then
    convert "$1" -crop "$3" +repage "$work/cut.png" || return 1
    shot="$work/cut.png"
  fi
  [ "$(compare -metric AE "$shot" "$2" null: 2>&1)" = 0 ]
}
differs() { ! same_picture "$@"; }
more_of_colour() { [ "$(pixels_of_colour "$1" "$2")" -gt "$3" ]; }
more_drawn() { [ "$(pixels_drawn "$1")" -gt "$2" ]; }
# Screenshot $1 is $2 x $3 and what it shows lies within the picture at the largest whole scale
# that fits, centred (from the left or top where the window is smaller).
laid_out() {
  local shot=$1 w=$2 h=$3 scale left top bbox bw bh bx by
  [ "$(identify -format '%wx%h' "$shot")" = "${w}x${h}" ] && more_drawn "$shot" 100 || return 1
  scale=$((w / 640 < h / 480 ? w / 640 : h / 480))
  [ "$scale" -ge 1 ] || scale=1
  left=$(((w - 640 * scale) / 2)) top=$(((h - 480 * scale) / 2))
  [ "$left" -ge 0 ] || left=0
  [ "$top" -ge 0 ] || top=0
  bbox=$(convert "$shot" -alpha off -format '%@' info:)  # WIDTHxHEIGHT+X+Y of what is drawn
  IFS='x+' read -r bw bh bx by <<<"$bbox"
  [ "$bx" -ge "$left" ] && [ "$by" -ge "$top" ] && [ $((bx + bw)) -le $((left + 640 * scale)) ] &&
    [ $((by + bh)) -le $((top + 480 * scale)) ]
}

# Screenshots window $1 into $screen until check $3 holds for it (given the screenshot, then the
# words after $3); returns false after $2 seconds.
await_screen() {
  local window=$1 seconds=$2
  shift 2
  await "$seconds" screen_shows "$window" "$@"
}
screen_shows() {
  local window=$1 check=$2
  shift 2
  screenshot "$window" "$screen" 2>/dev/null && "$check" "$screen" "$@"
}

# Writes to $3 the screen of the headless run of executable $1 given key script $2, where the
# run blocks waiting for a key, at scale $4 (by default the window's 2).
headless_screen() {
  local status=0
  "${bin:?the folder of the executables}/headless" "$1" --keys "$2" --png "$work/headless.png" \
    >/dev/null 2>"$work/headless.err" || status=$?
  [ "$status" = 3 ] ||
    fail "the headless $1 given '$2' did not block in a wait (status $status): $(cat \
      "$work/headless.err")"
  convert "$work/headless.png" -scale "$((${4:-2} * 100))%" "$3"
}

# The sound in $audio holds exactly $1 tones and 100 ms of silence after the last: it is over,
# as someone listening hears it. (The sound is measured by $TONE_MEASURE.)
heard() {
  [ -s "$audio" ] && "$TONE_MEASURE" "$audio" "$audio_rate" >"$work/tones" || return 1
  awk -v n="$1" -v end_ms=$(($(stat -c %s "$audio") * 1000 / (2 * audio_rate))) \
    'END { exit !(NR == n && end_ms - ($1 + $2) >= 100) }' "$work/tones"
}
await_heard() { await "$2" heard "$1"; }

# Waits until window $1 shows the title screen of executable $2 and its tune is over, so that
# the title waits for its key; fails the test otherwise.
await_title() {
  headless_screen "$2" "" "$work/title-$2.png"
  await_screen "$1" 10 same_picture "$work/title-$2.png" ||
    fail "the window of $2 did not show its title screen (last seen: $(identify -format '%wx%h' \
      "$screen" 2>/dev/null), $(compare -metric AE "$screen" "$work/title-$2.png" null: 2>&1) \
      pixels differ)"
  await_heard 1 5 || fail "the title tune of $2 was not heard out"
}

# Waits until window $1 no longer shows executable $2's title screen (after await_title).
await_title_gone() {
  await_screen "$1" 5 differs "$work/title-$2.png" || fail "the title of $2 did not end"
}

# Starts executable $1 (in $bin) and ends its title with a key, returning once its growth has
# drawn on the screen; its window is in $window. Standard error goes to $work/stderr.
start_growing() {
  start_program "$bin/$1" 2>"$work/stderr"
  window=$(window_of "$1") || fail "no window titled $1"
  await_title "$window" "$1"
  press "$window" x
  await_title_gone "$window" "$1"
  await_screen "$window" 5 more_drawn 500 || fail "$1 did not grow"
}

# Presses key $2 in window $1, again every 0.3 s, until check $4 (as for await_screen) holds;
# returns false after $3 seconds. Only for keys that do nothing where they come too early: a
# modifier alone ends a key wait and does nothing else.
press_until() {
  local window=$1 key=$2 seconds=$3
  shift 3
  await "$seconds" pressed_and_shows "$window" "$key" "$@"
}
pressed_and_shows() {
  local window=$1 key=$2
  shift 2
  press "$window" "$key" && await_screen "$window" 0.3 "$@"
}

# The CPU time that a process has used so far, all its threads together, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ t += $1 } END { printf "%d\n", t }'; }

# The CPU time that process $1 and all its descendants have used so far, in nanoseconds, with
# that of the children they have waited for (as `time` counts it at the end): a process that
# ends meanwhile counts as 0.
tree_cpu_ns() {
  local pid child tick_ns total=0 own waited i
  tick_ns=$((1000000000 / $(getconf CLK_TCK)))
  local -a tree=("$1")
  for ((i = 0; i < ${#tree[@]}; i++)); do
    for child in $(pgrep -P "${tree[i]}"); do tree+=("$child"); done
  done
  for pid in "${tree[@]}"; do
    own=$(cpu_ns "$pid" 2>/dev/null) || own=0
    # cutime and cstime, the 14th and 15th fields after the name (which may hold spaces)
    waited=$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null |
      awk -v n="$tick_ns" '{ printf "%d\n", ($14 + $15) * n }') || waited=0
    total=$((total + own + ${waited:-0}))
  done
  echo "$total"
}

# Waits up to $2 seconds for pid $1 to end, looking every 5 ms; sets $exit_status to its status,
# or to "timeout", and $exit_ms to the milliseconds from $3 (a now_ms; by default, now) to its end.
# shellcheck disable=SC2034  # both are the caller's
await_exit() {
  local start=${3:-$(now_ms)}
  exit_status=timeout
  while [ $(($(now_ms) - start)) -lt $(($2 * 1000)) ]; do
    if ! kill -0 "$1" 2>/dev/null; then
      exit_ms=$(($(now_ms) - start))
      exit_status=0
      wait "$1" || exit_status=$?
      return
    fi
    sleep 0.005
  done
}

# Types growth's overflowing cell size at its prompt and, once the caller's report_shown sees the
# run-time error report, three keys more; while the machine is too busy to type them surely within
# the report's first half second, the run is ended and tried again from the caller's
# start_at_prompt (which starts growth, sets $window and waits for its prompt). Sets not_before
# (the report was not shown then) and typed.
keys_into_report() {
  local _
  for _ in 1 2 3 4; do
    start_at_prompt
    press "$window" 0 period 0 0 1 Return
    not_before=$(now_ms)
    await 5 report_shown || fail "growth did not show the Overflow report"
    press "$window" a b c
    typed=$(now_ms)
    [ $((typed - not_before)) -ge 450 ] || return 0
    echo "the keys came $((typed - not_before)) ms after the report, not surely within its pause"
    kill "$program_pid" 2>/dev/null || true  # it may have taken the keys and ended
    wait "$program_pid" 2>/dev/null || true
  done
  fail "the machine stayed too busy to type into the report's pause"
}
