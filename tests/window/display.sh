# Helpers for tests of the real window under a virtual display. Source it; it starts its own
# Xvfb and stops it, and everything else the test started, when the test exits.
set -euo pipefail

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb with a 1280 x 1024 screen, so windows open at scale 2, and exports DISPLAY.
start_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -1 "$work/display")"
}

# Starts a program in the background; its pid is in $program_pid.
start_program() {
  "$@" &
  program_pid=$!
  pids+=("$program_pid")
}

# Prints the id of the window titled exactly $1, once it is mapped.
window_of() {
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}

# Types keys into a window as a person would: focus, then real key events.
press() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" key "$@"
}

screenshot() { import -window "$1" "$2"; }

# Number of pixels of colour $2 (#RRGGBB) in picture $1.
pixels_of_colour() {
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits up to $2 seconds for pid $1 to end, looking every 5 ms; sets $exit_status to its status,
# or to "timeout", and $exit_ms to the milliseconds from $3 (a now_ms; by default, now) to its end.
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

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
