#!/usr/bin/env bash
# The program made from the template (make_program.sh) in its build's headless runner: the
# runner names both its executables, each runs from its title to its end on the keys of its row
# (status 0, the bell rung), its pictures' run stops in its last wait, and --stats, which the
# analysis cannot answer for a program whose facts describe no looks, says so and writes nothing
# while the run goes on.
# usage: runner_test.sh BUILD_DIR PROGRAMS_TABLE NAME
set -euo pipefail
# shellcheck source=../executables.sh
source "$(dirname "$0")/../executables.sh"
build=$1 table=$2 name=$3
headless="$build/bin/headless"
# shellcheck source=../failures.sh
source "$(dirname "$0")/../failures.sh"
IFS=$'\t' read -r _ end_keys picture_seed picture_keys _ < <(grep -P "^$name\t" "$table")
mapfile -t executables < <(executables_of "$name" "$build/executables.tsv")
[ ${#executables[@]} = 2 ] || fail "the build lists ${#executables[@]} executables of $name"

said=$("$headless" --help)
for exe in "${executables[@]}"; do
  grep -q "NAME is one of: .*\b$exe\b" <<<"$said" || fail "the runner's --help does not name $exe"
  status=0
  "$headless" "$exe" --seed 1 --keys "$end_keys" --trace "$work/trace" 2>"$work/err" || status=$?
  [ "$status" = 0 ] || fail "$exe on '$end_keys' ended with status $status: $(cat "$work/err")"
  [ "$(tail -1 "$work/trace")" = end_program ] && grep -qx beep "$work/trace" ||
    fail "$exe's trace does not end with the bell and end_program: $(tail -3 "$work/trace")"
  [ "$(grep -c '^fill_box' "$work/trace")" -gt 1 ] || fail "$exe drew no growth"

  status=0
  "$headless" "$exe" --seed 1 --keys "$end_keys" --stats "$work/figures.csv" 2>"$work/err" ||
    status=$?
  [ "$status" = 0 ] || fail "$exe --stats ended with status $status"
  grep -qx "headless: no figures for $name: the analysis does not know how it draws" \
    "$work/err" || fail "$exe --stats did not say it has no figures: $(cat "$work/err")"
  [ ! -e "$work/figures.csv" ] || fail "$exe --stats wrote $work/figures.csv all the same"
  status=0
  "$headless" "$exe" --seed 1 --keys "$end_keys" --stats - >"$work/out" 2>/dev/null || status=$?
  [ "$status" = 0 ] && [ ! -s "$work/out" ] ||
    fail "$exe --stats - ended with status $status, writing: $(head -3 "$work/out")"
done

status=0
"$headless" "$name" --seed "$picture_seed" --keys "$picture_keys" --png "$work/picture.png" \
  2>/dev/null || status=$?
[ "$status" = 3 ] && [ -s "$work/picture.png" ] ||
  fail "$name's pictures' run ended with status $status, not blocked in its last wait"
[ "$failures" = 0 ]
echo "${executables[*]} ran to their ends in the runner; --stats says there are no figures"
