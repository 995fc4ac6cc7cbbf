# shellcheck shell=bash
# What a test script that goes on past a failure shares: a folder of its own in $work, removed on
# every way out, and `fail`, which says what failed and counts it in $failures. Source it where
# the script's work begins.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
