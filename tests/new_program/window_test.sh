#!/usr/bin/env bash
# The program made from the template (make_program.sh) in its real windows: each executable's
# window, titled with its name, shows its title screen exactly as the runner draws it, a key
# grows the whole line (its seed and 40 cells of 8 x 8 pixels, none black, at scale 2), and the
# last key ends it with status 0.
# usage: window_test.sh BUILD_DIR NAME
# shellcheck source=../window/display.sh
source "$(dirname "$0")/../window/display.sh"
# shellcheck source=../executables.sh
source "$(dirname "$0")/../executables.sh"
bin="$1/bin" name=$2
mapfile -t executables < <(executables_of "$name" "$1/executables.tsv")
[ ${#executables[@]} = 2 ] || fail "the build lists ${#executables[@]} executables of $name"

start_display
for exe in "${executables[@]}"; do
  start_program "$bin/$exe"
  window=$(window_of "$exe") || fail "no window titled $exe"
  await_title "$window" "$exe"
  press "$window" x
  await_title_gone "$window" "$exe"
  await_screen "$window" 10 more_drawn $((40 * 8 * 8 * 4)) || fail "$exe did not grow its line"
  press "$window" y
  await_exit "$program_pid" 5
  [ "$exit_status" = 0 ] || fail "$exe ended with status $exit_status after its last key"
  rm -f "$audio"
done
echo "${executables[*]}: the title screen as the runner's, the line grown, ended with status 0"
