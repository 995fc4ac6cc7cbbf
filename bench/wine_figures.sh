#!/usr/bin/env bash
# The Windows window's figures under wine in a virtual display, each beside its target: the time
# from murvane.exe's start to the first frame it shows, its CPU while it grows against the Linux
# window's over the same paced run, and the time from a window manager's close to its end.
# usage: wine_figures.sh WINDOWS_BUILD LINUX_BIN_DIR   (its wine prefix made, as by its tests)
export TEST_LIMIT=${TEST_LIMIT:-600}
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=../tests/window/display.sh
source "$here/../tests/window/display.sh"
# shellcheck source=report.sh
source "$here/report.sh"
# shellcheck source=window_measures.sh
source "$here/window_measures.sh"
export WINE_PREFIX_TEMPLATE="$1/wine-prefix"
bash "$here/../tests/windows/make_wine_prefix.sh" "$WINE_PREFIX_TEMPLATE" >/dev/null
# shellcheck source=../tests/windows/wine.sh
source "$here/../tests/windows/wine.sh"
# shellcheck source=../tests/windows/wine_window.sh
source "$here/../tests/windows/wine_window.sh"
murvane="$1/bin/murvane.exe" linux_bin=$2
# murvane.exe under wine, what wine and its libraries print (the ALSA library's complaints of a
# machine with no sound card among it) kept in the work folder, out of the figures.
# shellcheck disable=SC2016 # (the inner shell expands them)
murvane_run=(bash -c 'exec wine "$1" 2>>"$2"' murvane.exe "$murvane" "$work/wine-said.txt")

# First frame, as window_figures.sh measures it: the display's framebuffer in a file.
start_display_to_file
unmanage_wine_windows
report_first_frame "under wine: time from start to the first shown frame" 2000 20000 \
  timeout 60 "${murvane_run[@]}"

# CPU: murvane.exe's whole paced run: its processes' time from the key that ends its title to
# its end, with wine's server's meanwhile, as a share of a core; in 3 turns with the Linux window's
# paced run (paced_window_run.sh), so that a busy spell of the machine falls on both.
# (Other prefixes' servers may run too: one that is not ours must not end the loop as a failure.)
server_pid=$(for p in $(pgrep wineserver); do
  if grep -qsz "^WINEPREFIX=$WINEPREFIX\$" "/proc/$p/environ"; then echo "$p"; fi
done | head -1)
[ -n "$server_pid" ] || fail "no process of wine's server"
wine_share() {
  local server_before at_key window
  start_program /usr/bin/time -f "%U %S" -o "$work/usage" timeout 120 "${murvane_run[@]}"
  window=$(window_of murvane) || fail "no window titled murvane"
  sleep 2
  server_before=$(cpu_ns "$server_pid")
  at_key=$(tree_cpu_ns "$program_pid")  # wine's start and the title left out
  press "$window" x
  await_exit "$program_pid" 120
  [ "$exit_status" = 0 ] || fail "the paced murvane.exe ended with status $exit_status"
  awk -v d="$exit_ms" -v s=$(($(cpu_ns "$server_pid") - server_before)) -v k="$at_key" \
    '{ print ($1 + $2 + (s - k) / 1e9) / (d / 1e3) * 100 }' "$work/usage"
}
for _ in 1 2 3; do
  linux=$(bash "$here/paced_window_run.sh" "$linux_bin" | cut -d' ' -f3) ||
    fail "the Linux window's paced run failed"
  echo "$(wine_share) $linux"
done >"$work/shares"
# The medians, and the lowest, highest and median ratio of a turn.
median_of() { cut -d' ' -f"$1" "$work/shares" | sort -g | sed -n 2p; }
ratios=$(awk '{ print $1 / $2 }' "$work/shares" | sort -g)
report "under wine: CPU while paced murvane grows, 3 in turns with the Linux window" "$(median_of 1)" \
  "% of a core" "the Linux window process's" "$(median_of 2)" 0 1.5 "$(head -1 <<<"$ratios")" \
  "$(tail -1 <<<"$ratios")" "$(sed -n 2p <<<"$ratios")"

# Close: openbox's Alt+F4 to murvane.exe's end, the slowest of ten.
timeout 10 wineserver -k 2>/dev/null || true
WINDOW_MANAGER=openbox start_display
wine_run 30 reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1
report_closes "under wine: slowest of ten closes by the window manager to the program's end" 10 \
  timeout 60 "${murvane_run[@]}"
