#!/usr/bin/env bash
# Every executable's behaviour stays what it was when these runs were recorded: each run's trace,
# standard error and exit status hash to the recorded ones. The runs are those of recorded.txt,
# one a line: the executable and the runner's arguments, then the status and the SHA-256 of the
# trace followed by standard error, then where to look when they differ: the trace's number of
# lines, the lines of each of its (at most 64) parts, standard error's digest and each part's.
# A run that differs is shown with the first part of its trace that differs and the lines now
# there (each line where the parts are single lines).
# usage: recorded_traces_test.sh HEADLESS [EXECUTABLE]
#        recorded_traces_test.sh HEADLESS --record   (writes recorded.txt anew from runs.txt)
set -euo pipefail
headless=$1 only=${2:-}
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=../executables.sh
source "$here/../executables.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The status and digest of one run, leaving its trace and standard error in $work: usage: run EXE
# ARGS...
run() {
  local status=0 words=("${@//RANDOMS/$here/randoms.txt}")
  "$headless" "${words[@]}" --trace "$work/trace" 2>"$work/err" || status=$?
  echo "$status $(cat "$work/trace" "$work/err" | sha256sum | cut -d' ' -f1)"
}

short_digest() { sha256sum | cut -c1-12; }
# The last run's lines, part size, standard error's digest and its parts' digests, for parts of
# $1 lines (by default the size that makes 64 parts at most).
parts() {
  local lines size
  lines=$(wc -l <"$work/trace")
  size=${1:-$(((lines + 63) / 64))}
  [ "$size" -ge 1 ] || size=1
  echo "$lines $size $(short_digest <"$work/err") $(split -l "$size" \
    --filter="sha256sum | cut -c1-12" "$work/trace" | tr '\n' ' ')"
}

# Says where the last run differs from the recorded parts $1.
show_difference() {
  local lines size err_digest recorded now i first last
  read -r lines size err_digest recorded <<<"$1"
  read -ra recorded <<<"$recorded"
  read -r now_lines _ now_err now <<<"$(parts "$size")"
  read -ra now <<<"$now"
  [ "$now_err" = "$err_digest" ] ||
    echo "  standard error differs from the recorded one; it now says: $(head -c 500 "$work/err")"
  for ((i = 0; i < ${#recorded[@]} || i < ${#now[@]}; i++)); do
    [ "${recorded[i]:-}" = "${now[i]:-}" ] && continue
    first=$((i * size + 1)) last=$(((i + 1) * size))
    [ "$last" -le "$lines" ] || last=$lines
    if [ "$first" -gt "$now_lines" ]; then
      echo "  the trace now ends at line $now_lines; $lines lines were recorded"
    else
      [ "$first" = "$last" ] && echo "  the trace first differs at line $first (of $lines" \
        "recorded, $now_lines now); now there, after two lines of context:" ||
        echo "  the trace first differs within lines $first-$last (of $lines recorded," \
          "$now_lines now); now there, from two lines before:"
      awk -v from=$((first > 2 ? first - 2 : 1)) -v to=$((first + (last - first < 8 ? \
        last - first : 8))) 'NR >= from && NR <= to { printf "  %8d  %s\n", NR, $0 }
        NR > to { exit }' "$work/trace"
    fi
    return
  done
  [ "$now_lines" = "$lines" ] || echo "  the trace has $now_lines lines; $lines were recorded"
}

if [ "$only" = --record ]; then
  # runs.txt: a line per run of every executable; {END} stands for the program's end keys.
  while IFS=$'\t' read -r name end_keys _; do
    for exe in $(executables_of "$name"); do
      while read -r args; do
        [ -z "$args" ] || [[ $args = \#* ]] && continue
        read -ra words <<<"${args//\{END\}/$end_keys}"
        digest=$(run "$exe" "${words[@]}")
        printf '%s\t%s\t%s\t%s\n' "$exe" "${words[*]}" "$digest" "$(parts)"
      done <"$here/runs.txt"
    done
  done < <(grep -v '^#' "$here/../../programs.tsv") >"$here/recorded.txt"
  echo "recorded $(wc -l <"$here/recorded.txt") runs"
  exit 0
fi

failures=0 count=0
while IFS=$'\t' read -r exe args expected recorded_parts; do
  [ -z "$only" ] || [ "$exe" = "$only" ] || continue
  read -ra words <<<"$args"
  got=$(run "$exe" "${words[@]}")
  count=$((count + 1))
  if [ "$got" != "$expected" ]; then
    echo "FAIL $exe $args: exit status ${got%% *}, recorded ${expected%% *}; the trace or" \
      "standard error differs"
    show_difference "$recorded_parts"
    failures=$((failures + 1))
  fi
done <"$here/recorded.txt"
[ "$count" -gt 0 ] || {
  echo "FAIL no recorded run of ${only:-any executable} (a new program's are recorded with" \
    "bash tests/traces/recorded_traces_test.sh HEADLESS --record)"
  exit 1
}
echo "$count runs as recorded, $failures different"
[ "$failures" = 0 ]
