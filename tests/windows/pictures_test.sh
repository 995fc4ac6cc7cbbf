#!/usr/bin/env bash
# The Windows runner's PNG pictures, made through Windows' own imaging, are the native runner's
# pixel for pixel: each program's pictured run (programs.tsv) in both forms, ImageMagick
# decoding both; its recordings (--gif, the same writer), its figures (--stats, the CSV and the
# summary on standard output) and its standard error are the native runner's byte for byte.
# usage: pictures_test.sh HEADLESS.EXE NATIVE_HEADLESS PROGRAMS_TABLE EXECUTABLES_TSV
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=wine.sh
source "$here/wine.sh"
# shellcheck source=../executables.sh
source "$here/../executables.sh"
windows_headless=$1 native_headless=$2 table=$3 listing=$4
cd "$wine_work"

failures=0 count=0
while IFS=$'\t' read -r name _ seed keys _; do
  for exe in $(executables_of "$name" "$listing"); do
    for run in windows native; do
      status=0
      runner=("$native_headless")
      [ "$run" = native ] || runner=(wine_run 60 "$windows_headless")
      "${runner[@]}" "$exe" --seed "$seed" --keys "$keys" --png "$run.png" --stats "$run.csv" \
        --gif "$run.gif" --gif-speed 10 >/dev/null 2>"$run.err" || status=$?
      # A pictured run may stop blocked in its last key wait, the cluster on the screen.
      [ "$status" = 0 ] || [ "$status" = 3 ] || { echo "FAIL $run runner of $exe: status $status"; exit 1; }
      "${runner[@]}" "$exe" --seed "$seed" --keys "$keys" --stats - >"$run.summary" 2>/dev/null ||
        true
    done
    count=$((count + 1))
    [ -s native.csv ] && [ -s native.summary ] || { echo "FAIL $exe: no figures to compare"; exit 1; }
    for output in csv err summary gif; do
      cmp -s "windows.$output" "native.$output" ||
        { echo "FAIL $exe --seed $seed: the Windows runner's $output differs"; failures=$((failures + 1)); }
    done
    size=$(identify -format '%wx%h' windows.png)
    differ=$(compare -metric AE windows.png native.png null: 2>&1 || true)
    if [ "$size" != 640x480 ] || [ "$differ" != 0 ]; then
      echo "FAIL $exe --seed $seed: the Windows picture is $size, $differ pixels differ"
      failures=$((failures + 1))
    fi
  done
done < <(grep -v '^#' "$table")
echo "$count runs' pictures, recordings, figures and standard error the native runner's, $failures faults"
[ "$failures" = 0 ]
