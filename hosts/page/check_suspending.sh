#!/usr/bin/env bash
# Checks the lists that Asyncify is given, before the module is linked once more with Asyncify's
# own advice (every function it would instrument with no list given): fails when the page
# functions that suspend the program (those of the JS library files that call
# Asyncify.handleSleep) are not those of SUSPENDING, or when one of this project's functions in
# the advice matches none of the patterns of the list the module is built with. A function missed
# there would leave a wait that fails only in a visitor's browser.
# usage: check_suspending.sh ADVICE-FILE PATTERNS NEVER-WAITS SUSPENDING JS-FILES -- LINK COMMAND...
#   (each of PATTERNS and NEVER-WAITS a list of globs, SUSPENDING of names and JS-FILES of files,
#   separated by commas or spaces)
set -euo pipefail
advice=$1 patterns=$2 never_waits=$3 suspending=$4 js_files=$5
shift 5
[ "$1" = -- ] && shift

# A library function starts at a line "  NAME: function (" of its library object.
IFS=', ' read -ra libraries <<<"$js_files"
suspends=$(awk '/^  [a-z_]+: function/ { name = $1; sub(/:$/, "", name) }
                /Asyncify\.handleSleep/ { print name }' "${libraries[@]}" | sort -u)
IFS=', ' read -ra listed_names <<<"$suspending"
listed=$(printf '%s\n' "${listed_names[@]}" | sort -u)
if [ "$suspends" != "$listed" ]; then
  echo "check_suspending: the module's list of the page functions that suspend names" \
    "${listed//$'\n'/ }; those that call Asyncify.handleSleep are ${suspends//$'\n'/ }" >&2
  exit 1
fi
BINARYEN_CORES=1 "$@" >"$advice"  # one core: one line of advice per function

# The advice names functions as the wasm does: demangled, with ( ) , and space escaped as \28
# \29 \2c \20. The standard library's and the C library's (names without a parameter list) are
# not this project's.
IFS=', ' read -ra known_patterns <<<"$patterns $never_waits"
missed=0
while read -r name; do
  [[ $name == *\\28* ]] || [ "$name" = fractals_run ] || continue
  [[ $name == std::* || $name == __cxxabiv1::* || $name == operator\\20* ]] && continue
  known=0
  for pattern in "${known_patterns[@]}"; do
    # shellcheck disable=SC2053  # the pattern is a glob
    [[ $name == $pattern ]] && { known=1; break; }
  done
  if [ "$known" = 0 ]; then
    echo "check_suspending: Asyncify may suspend in $name, which the module's list misses" >&2
    missed=1
  fi
done < <(sed -n 's/^\[asyncify\] \(.*\) can change the state due to .*/\1/p' "$advice")
exit "$missed"
