# Helpers for the tests of faults a user meets in the window. Source it after display.sh.

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits up to $2 seconds for pid $1 to end, looking every 5 ms; sets $exit_status as await_exit
# does and $exit_ms to the milliseconds from $3 (a now_ms; by default, now) to its end.
await_exit_ms() {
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

# Types key $2 into window $1 $3 times, as fast as a held-down key repeats and faster.
flood() {
  local keys=()
  for _ in $(seq "$3"); do keys+=("$2"); done
  xdotool windowfocus --sync "$1" key --delay 5 "${keys[@]}"
}
