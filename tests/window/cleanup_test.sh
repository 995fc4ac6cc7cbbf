#!/usr/bin/env bash
# The window tests' helpers leave nothing behind. A test that fails with its program held still
# (SIGSTOP, as the key flood tests hold it), and one that hangs past its time limit, each end
# within a few seconds, and every process they started (Xvfb, the window manager when one is
# named, the program, the watch of the time limit) is gone by then.
# usage: cleanup_test.sh BIN_DIR
set -euo pipefail
bin=$1
display_sh="$(dirname "$(readlink -f "$0")")/display.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a test that starts murvane, holds it still, notes every process it started in $work/pids
# and then does $1; checks that it ends within 10 s, that none of its processes is left, and
# that what it printed matches $2.
check_way_out() {
  local way=$1 said=$2 start status=0
  start=$(date +%s%N)
  # shellcheck disable=SC2016  # the inner script's own words, expanded there
  TEST_LIMIT=3 timeout -s KILL 10 bash -c '
    bin=$1 pids_file=$2 way=$3
    source "$4"
    start_display
    start_program "$bin/murvane"
    window_of murvane >/dev/null || fail "no window titled murvane"
    kill -STOP "$program_pid"
    echo "${pids[*]}" >"$pids_file"
    case $way in
      fails) fail "on purpose" ;;
      hangs) while :; do sleep 0.1; done ;;
      errs) quiet_step() { grep -q anything /dev/null; }; quiet_step ;;
    esac' inner "$bin" "$work/pids" "$way" "$display_sh" 2>"$work/stderr" || status=$?
  local took_ms=$((($(date +%s%N) - start) / 1000000))
  [ "$status" != 137 ] || { echo "FAIL: the test that $way did not end in 10 s"; exit 1; }
  [ "$status" != 0 ] || { echo "FAIL: the test that $way ended with status 0"; exit 1; }
  [ -s "$work/pids" ] || { echo "FAIL: the test that $way started nothing: $(cat "$work/stderr")"; exit 1; }
  local p left=() started
  read -ra started <"$work/pids"
  for p in "${started[@]}"; do
    if kill -0 "$p" 2>/dev/null; then
      left+=("$p ($(ps -o comm= -p "$p"))")
      kill -CONT "$p" 2>/dev/null || true
      kill -KILL "$p" 2>/dev/null || true
    fi
  done
  [ ${#left[@]} = 0 ] || { echo "FAIL: the test that $way left ${left[*]} running"; exit 1; }
  grep -qE -- "$said" "$work/stderr" ||
    { echo "FAIL: the test that $way did not say \"$said\": $(cat "$work/stderr")"; exit 1; }
  echo "the test that $way ended in $took_ms ms (status $status), its $(wc -w <"$work/pids") processes gone"
  rm -f "$work/pids"
}

check_way_out fails "FAIL: on purpose"
check_way_out hangs "FAIL: the test took more than 3 s"
# A command that fails unchecked, which ends the test by itself, is named.
check_way_out errs "FAIL: ended with status 1 after .*: grep -q anything /dev/null \\(status 1\\)"
