#!/usr/bin/env bash
# A fuzz target sees the coverage of the parser it fuzzes: run over its seeds, libFuzzer counts
# edges in PARSER's functions (it can only where the parser's code carries the instrumentation).
# usage: coverage_test.sh TARGET SEED_FOLDER PARSER_SOURCE
set -euo pipefail
target=$1 seeds=$2 parser=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds" "$work/corpus"  # libFuzzer may add to a corpus it is given
cd "$work"
"$target" -runs=0 -print_coverage=1 corpus >log 2>&1 || { cat log >&2; exit 1; }
if ! grep -q "^COVERED_FUNC: .* $parser:[0-9]*$" log; then
  echo "FAIL: no covered function of $parser: its code carries no coverage instrumentation" >&2
  grep "^COVERED_FUNC:" log >&2 || true
  exit 1
fi
echo "$(grep -c "^COVERED_FUNC: .* $parser:" log) functions of $parser covered"
