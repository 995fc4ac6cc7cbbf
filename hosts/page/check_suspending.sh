#!/usr/bin/env bash
# Links the module once more with Asyncify's own advice (every function it would instrument with
# no list given) and fails when one of this project's functions in that advice matches none of
# the patterns of the list the module is built with: a function missed there would leave a wait
# that fails only in a visitor's browser.
# usage: check_suspending.sh ADVICE-FILE PATTERNS NEVER-WAITS -- LINK COMMAND...
#   (each of PATTERNS and NEVER-WAITS a list of globs separated by commas or spaces)
set -euo pipefail
advice=$1 patterns=$2 never_waits=$3
shift 3
[ "$1" = -- ] && shift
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
