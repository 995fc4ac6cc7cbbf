#!/usr/bin/env bash
# The headless runner refusing what it cannot use: bad arguments, --random and key-script input
# that cannot be read or is malformed, and output it cannot write. Each refusal is one line on
# stderr naming the fault, status 2, nothing on stdout and no output file left behind. Then its
# help, and the figures it writes when it can.
# usage: headless_input_test.sh HEADLESS PROGRAMS-TABLE
set -euo pipefail
headless=$(readlink -f "$1")
table=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '0.5\n1.5\n' >out_of_range
printf '0.5\nhalf\n' >not_a_number
mkdir folder
outputs=(--trace trace.txt --png screen.png --gif run.gif --stats stats.csv)
# Every executable of the table, as the runner names them: "murvane, murvane-2, ostrel, ...".
names=$(grep -v '^#' "$table" | cut -f1 | sed 's/.*/&,&-2/' | paste -sd, | sed 's/,/, /g')
failures=0

# refused FRAGMENT ARGS...: the run is refused with one line holding FRAGMENT.
refused() {
  local fragment=$1 status=0
  shift
  "$headless" "$@" >stdout 2>stderr || status=$?
  local problem=""
  if [ "$status" != 2 ]; then
    problem="status $status, not 2"
  elif [ "$(wc -l <stderr)" != 1 ] || ! grep -qF "headless: " stderr ||
    ! grep -qF -- "$fragment" stderr; then
    problem="stderr is not one line with \"$fragment\": $(cat stderr)"
  elif [ -s stdout ]; then
    problem="wrote to stdout"
  else
    for output in trace.txt screen.png run.gif stats.csv; do
      [ ! -e "$output" ] || problem+="left $output behind "
    done
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: headless $*: $problem" >&2
    failures=$((failures + 1))
  fi
  rm -f trace.txt screen.png run.gif stats.csv
}

refused "no NAME" --keys x "${outputs[@]}"
refused "more than one NAME" murvane ostrel "${outputs[@]}"
refused "no program called \"nosuch\"; NAME is one of: $names" nosuch "${outputs[@]}"
refused "unknown option --speed" murvane --speed 3 "${outputs[@]}"
refused "unknown option --bogus" murvane "${outputs[@]}" --bogus
refused "--gif needs a value" murvane --trace trace.txt --png screen.png --gif
for speed in 0 0.09 10001 -1 abc 2x nan inf 1e5 ""; do
  refused "--gif-speed must be a real from 0.1 to 10000, not \"$speed\"" murvane --gif-speed "$speed" \
    "${outputs[@]}"
done
refused "--gif-speed needs --gif" murvane --trace trace.txt --png screen.png --gif-speed 2
refused "--seed needs a value" murvane "${outputs[@]}" --seed
refused '"12x"' murvane --seed 12x "${outputs[@]}"
refused '"4294967296"' murvane --seed 4294967296 "${outputs[@]}"
refused "--press needs N:SCRIPT" murvane --press 40 "${outputs[@]}"
refused '"0"' murvane --press 0:x "${outputs[@]}"
refused '"-1"' murvane --max-ops -1 "${outputs[@]}"
refused "cannot read missing.txt" murvane --random missing.txt "${outputs[@]}"
refused "cannot read folder" murvane --random folder "${outputs[@]}"
refused '--random line 2 is not a real from 0 up to 1: "1.5"' murvane --random out_of_range \
  "${outputs[@]}"
refused '"half"' murvane --random not_a_number "${outputs[@]}"
refused "unknown key name {nope}" murvane --keys "x{nope}" "${outputs[@]}"
refused "unclosed {" murvane --keys "x{enter" "${outputs[@]}"
refused "{f13}" murvane --keys x --press "5:{f13}" "${outputs[@]}"
# Malformed links, each refused with what is wrong with it.
while IFS='|' read -r link fragment; do
  refused "--link: $fragment" --link "$link" "${outputs[@]}"
done <<'LINKS'
http://example.org/?seed=3|the link names no program (run=NAME)
run=murvane&run=ostrel|the link gives run= twice
run=murvane&seed=12x|the seed must be a whole number from 0 to 4294967295, not "12x"
run=murvane&seed=4294967296|the seed must be a whole number from 0 to 4294967295, not "4294967296"
run=murvane&keys=-x|the link's keys need the seed of their run (seed=N)
run=murvane&seed=1&keys=-x0.y|the keys of the link cannot be read from "0.y" on
run=murvane&seed=1&keys=-xA.y|the keys of the link cannot be read from "A.y" on
run=murvane&seed=1&keys=5.{nope}|the keys of the link cannot be read from "5.{nope}" on
run=murvane&seed=1&keys=%zz|the link's keys= is not URL-encoded
LINKS
refused "no program called \"nosuch\"" --link "run=nosuch&seed=1" "${outputs[@]}"
refused "--link gives the program, its seed and its keys" murvane --link "run=murvane" \
  "${outputs[@]}"
refused "--link gives the program, its seed and its keys" --link "run=murvane" --keys x \
  "${outputs[@]}"
# Every output is checked before the run, with the system's reason: the run never starts (its
# trace or summary on stdout would show it), and no other output is left behind.
touch a_file
mkdir readonly && chmod a-w readonly
bad_paths=("missing/out:No such file or directory" "folder:Is a directory"
  "a_file/out:Not a directory" ":No such file or directory")
[ -w readonly ] || bad_paths+=("readonly/out:Permission denied")  # root writes anywhere
for option in --trace --png --gif --stats; do
  witness=(--trace -)
  [ "$option" != --trace ] || witness=(--stats -)
  for bad in "${bad_paths[@]}"; do
    refused "cannot write ${bad%%:*}: ${bad#*:}" murvane --keys x "${witness[@]}" \
      --png screen.png --gif run.gif "$option" "${bad%%:*}"  # the last of an option counts
  done
done
[ -f a_file ] && [ ! -s a_file ] || { echo "FAIL: a_file changed" >&2; failures=$((failures + 1)); }

refused "cannot write missing/trace.txt" murvane --keys x --trace missing/trace.txt \
  --png screen.png
refused "cannot write missing/screen.png" murvane --keys x --trace trace.txt \
  --png missing/screen.png
refused "cannot write missing/run.gif" murvane --keys x --trace trace.txt --png screen.png \
  --gif missing/run.gif
refused "--stats needs a value" murvane --trace trace.txt --png screen.png --stats
refused "cannot write missing/stats.csv" murvane --keys x --trace trace.txt --png screen.png \
  --stats missing/stats.csv
refused "cannot write folder" murvane --keys x --trace trace.txt --png screen.png --stats folder
refused "cannot write missing/screen.png" murvane --keys x --trace trace.txt \
  --png missing/screen.png --stats stats.csv
refused "cannot write folder" murvane --keys x --trace trace.txt --png folder --gif run.gif
refused "cannot write folder" murvane --keys x --trace trace.txt --png screen.png --gif folder
[ -d folder ] || { echo "FAIL: the folder named as an output is gone" >&2; failures=$((failures + 1)); }
# A GIF that exists but cannot be opened for writing is the user's: refused, and kept.
touch kept.gif && chmod a-w kept.gif
if ! [ -w kept.gif ]; then
  refused "cannot write kept.gif" murvane --keys x --trace trace.txt --png screen.png --gif kept.gif
  [ -f kept.gif ] || { echo "FAIL: the unwritable GIF is gone" >&2; failures=$((failures + 1)); }
fi

# A full disk, as a device that refuses every write (making one needs root).
if mknod full c 1 7 2>/dev/null; then
  refused "cannot write full" murvane --keys x --trace trace.txt --png full
  refused "cannot write full" growth --keys "{shift}1{enter}" --trace trace.txt --png full
  refused "cannot write full" murvane --keys x --trace trace.txt --png screen.png --gif full
  refused "cannot write the trace" murvane --keys x --trace full --png screen.png --gif run.gif
  refused "cannot write the figures" murvane --keys x --trace trace.txt --png screen.png \
    --stats full
  [ -c full ] || { echo "FAIL: the device named as output is gone" >&2; failures=$((failures + 1)); }
else
  echo "not root: the full disk cases are skipped"
fi

# --help and -h, anywhere: the usage and the executables' names on stdout, status 0.
for args in "--help" "-h" "murvane --seed 1 -h"; do
  status=0
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$headless" $args >stdout 2>stderr || status=$?
  if [ "$status" != 0 ] || [ -s stderr ] || ! grep -q "^usage: headless NAME " stdout ||
    ! grep -qF -- "--gif-speed X" stdout || ! grep -qF -- "--stats FILE " stdout ||
    ! grep -qF "NAME is one of: $names" stdout; then
    echo "FAIL: headless $args: status $status, stdout: $(cat stdout), stderr: $(cat stderr)" >&2
    failures=$((failures + 1))
  fi
done

# The figures: one CSV table of the steps (the seed and 501 walkers), the fits and the scales,
# each row its kind first; and the summary on stdout, named by the executable. (Read back field by
# field by the unit tests and with pandas.)
fail_figures() { echo "FAIL: headless $*" >&2; failures=$((failures + 1)); }
"$headless" murvane --seed 1 --keys x --stats stats.csv || fail_figures "--stats stats.csv: status"
[ "$(head -1 stats.csv | cut -d, -f1-6)" = "kind,mass,x,y,largest_distance,radius_of_gyration" ] ||
  fail_figures "--stats: header $(head -1 stats.csv)"
[ "$(grep -c '^step,' stats.csv)" = 502 ] && [ "$(sed -n 503p stats.csv | cut -d, -f1-2)" = step,502 ] ||
  fail_figures "--stats: not 502 steps"
grep -q '^fit,,,,,,mass_radius,1\.[0-9]*,0\.[0-9]*,' stats.csv || fail_figures "--stats: no mass-radius fit"
"$headless" murvane-2 --seed 1 --keys x --stats - >stdout || fail_figures "--stats -: status"
grep -q "^murvane-2: 502 particles" stdout && grep -q "^dimension by mass-radius: 1\.[0-9]* ± " stdout ||
  fail_figures "--stats -: $(cat stdout)"

# A run that waits for a key when none is left says so in one line, with status 3, and still
# writes its outputs; a run that ends says nothing.
for keys in "" "x"; do
  status=0
  "$headless" ostrel --keys "$keys" --trace trace.txt --png screen.png >stdout 2>stderr || status=$?
  if [ "$status" != 3 ] || [ "$(wc -l <stderr)" != 1 ] || [ -s stdout ] || [ ! -s screen.png ] ||
    ! grep -qxF "headless: ostrel waits for a key and no keys are left; give them with --keys" \
      stderr || [[ $(tail -1 trace.txt) != "blocked "* ]]; then
    echo "FAIL: headless ostrel --keys '$keys': status $status, stderr: $(cat stderr)" >&2
    failures=$((failures + 1))
  fi
done
status=0
"$headless" murvane --keys x --png screen.png >stdout 2>stderr || status=$?
if [ "$status" != 0 ] || [ -s stderr ]; then
  echo "FAIL: headless murvane --keys x: status $status, stderr: $(cat stderr)" >&2
  failures=$((failures + 1))
fi
rm -f trace.txt screen.png

[ "$failures" = 0 ] || exit 1
echo "every refusal is one line on stderr with status 2, and leaves no output behind; help is" \
  "given; the figures are written; a blocked run says why"
