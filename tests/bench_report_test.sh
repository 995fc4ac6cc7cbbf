#!/usr/bin/env bash
# The bench's verdicts: a ratio inside its target holds; outside it, it holds within the noise
# only when its spread reaches into the target, and is missed when the whole spread misses; a
# ratio given as the median of turns is the ratio, not the figure over the reference; a figure or
# reference that was not measured is missed; a figure with no target says so and no verdict.
# usage: bench_report_test.sh REPORT_SH
set -euo pipefail
# shellcheck source=../bench/report.sh
source "$1"
failures=0
# figure reference target_low target_high [spread_low spread_high [ratio]] | the line's end
while IFS='|' read -r arguments expected; do
  read -ra args <<<"$arguments"
  line=$(report "a figure" "${args[0]}" ms "its reference" "${args[@]:1}")
  if [[ "$line" != *"$expected" ]]; then
    echo "FAIL: report ${args[*]} said: $line (not ending: $expected)" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
100 100 0 2|1.00 (target <= 2) holds
300 100 0 2|3.00 (target <= 2) MISSED
300 100 0 2 1.9 3.2|3.00 (1.90-3.20) (target <= 2) holds within the noise
300 100 0 2 2.1 3.2|3.00 (2.10-3.20) (target <= 2) MISSED
80 100 0.9 1.1 0.7 0.85|0.80 (0.70-0.85) (target 0.9 to 1.1) MISSED
80 100 0.9 1.1 0.7 0.95|0.80 (0.70-0.95) (target 0.9 to 1.1) holds within the noise
151 100 0 1.5 1.54 1.81 1.62|1.62 (1.54-1.81) (target <= 1.5) MISSED
151 100 0 1.5 1.2 1.6 1.45|1.45 (1.20-1.60) (target <= 1.5) holds
90 100 - -|0.90 (no target)
90 100 - - 0.8 1.7 1.2|1.20 (0.80-1.70) (no target)
nan 100 0 2|not measured MISSED
100 - 0 2|not measured MISSED
100 0 0 2|not measured MISSED
CASES
[ "$failures" = 0 ]
