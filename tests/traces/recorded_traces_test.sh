#!/usr/bin/env bash
# Every executable's behaviour stays what it was when these runs were recorded: each run's trace,
# standard error and exit status hash to the recorded ones. The runs are those of recorded.txt,
# one a line: the executable and the runner's arguments, then the status and the SHA-256 of the
# trace followed by standard error.
# usage: recorded_traces_test.sh HEADLESS [EXECUTABLE]
#        recorded_traces_test.sh HEADLESS --record   (writes recorded.txt anew from runs.txt)
set -euo pipefail
headless=$1 only=${2:-}
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The status and digest of one run: usage: run EXE ARGS...
run() {
  local status=0 words=("${@//RANDOMS/$here/randoms.txt}")
  "$headless" "${words[@]}" --trace "$work/trace" 2>"$work/err" || status=$?
  echo "$status $(cat "$work/trace" "$work/err" | sha256sum | cut -d' ' -f1)"
}

if [ "$only" = --record ]; then
  # runs.txt: a line per run of every executable; {END} stands for the program's end keys.
  while IFS=$'\t' read -r name end_keys _; do
    for exe in "$name" "$name-2"; do
      while read -r args; do
        [ -z "$args" ] || [[ $args = \#* ]] && continue
        read -ra words <<<"${args//\{END\}/$end_keys}"
        printf '%s\t%s\t%s\n' "$exe" "${words[*]}" "$(run "$exe" "${words[@]}")"
      done <"$here/runs.txt"
    done
  done < <(grep -v '^#' "$here/../../programs.tsv") >"$here/recorded.txt"
  echo "recorded $(wc -l <"$here/recorded.txt") runs"
  exit 0
fi

failures=0 count=0
while IFS=$'\t' read -r exe args expected; do
  [ -z "$only" ] || [ "$exe" = "$only" ] || continue
  read -ra words <<<"$args"
  got=$(run "$exe" "${words[@]}")
  count=$((count + 1))
  if [ "$got" != "$expected" ]; then
    echo "FAIL $exe $args: status and digest $got, recorded $expected"
    failures=$((failures + 1))
  fi
done <"$here/recorded.txt"
[ "$count" -gt 0 ] || { echo "FAIL no recorded run of ${only:-any executable}"; exit 1; }
echo "$count runs as recorded, $failures different"
[ "$failures" = 0 ]
