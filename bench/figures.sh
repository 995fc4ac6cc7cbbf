#!/usr/bin/env bash
# Every performance figure beside its target, then one line that says whether all targets hold
# (status 1 when one is missed). A --benchmark_filter selects among the benchmarks' figures
# only; the peak memory and the window's and the browser's figures, which are not benchmarks, are
# left out then. The browser's are measured when FRACTALS_WEB_BUILD names the emscripten build,
# the Windows window's under wine when FRACTALS_WINDOWS_BUILD names the Windows build.
# usage: figures.sh BUILD_DIR [BENCHMARK FLAGS]   (BUILD_DIR built with FRACTALS_BENCH=ON)
set -euo pipefail
here=$(dirname "$0")
bin=$1/bin bench=$1/bench/fractals_bench
shift

# measured SCRIPT ARGS...: runs a script of figures; one that fails is a missed target, so that
# its missing figures never pass unseen.
measured() {
  local status=0
  bash "$here/$1" "${@:2}" || status=$?
  [ "$status" = 0 ] || echo "$1 failed with status $status, its figures not measured MISSED"
}

{
  "$bench" "$@"
  if [[ " $* " != *" --benchmark_filter="* ]]; then
    measured peak_memory.sh "$bin" "$bench"
    measured window_figures.sh "$bin" "$bench"
    if [ -n "${FRACTALS_WEB_BUILD:-}" ]; then
      measured web_figures.sh "$FRACTALS_WEB_BUILD" "$bin" "$bench"
    fi
    if [ -n "${FRACTALS_WINDOWS_BUILD:-}" ]; then
      measured wine_figures.sh "$FRACTALS_WINDOWS_BUILD" "$bin"
    fi
  fi
} | awk '{ print; fflush() }
  / holds( within the noise)?$/ { held++ }
  / MISSED$/ { missed++ }
  END {
    if (missed) print "\n" missed " of " held + missed " targets MISSED (the lines so marked)"
    else if (held) print "\nEvery target holds (" held " measured)"
    else print "\nNo figure with a target was measured"
    exit missed > 0
  }'
