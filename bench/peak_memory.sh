#!/usr/bin/env bash
# The peak memory of each measured headless run, beside the budget of 40 MB.
# usage: peak_memory.sh BIN_DIR FRACTALS_BENCH   (the benchmark program lists the runs)
set -euo pipefail
# shellcheck source=report.sh
source "$(dirname "$0")/report.sh"
bin=$1 bench=$2

peak=$(mktemp)
trap 'rm -f "$peak"' EXIT
while read -r -a args; do
  /usr/bin/time -f %M -o "$peak" "$bin/headless" "${args[@]}" >/dev/null
  report "peak memory of headless ${args[*]}" "$(awk '{ print $1 / 1024 }' "$peak")" MB \
    budget 40 0 1
done < <("$bench" --runs)
