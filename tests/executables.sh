# shellcheck shell=bash
# The tests' helper for a program's executables, which only the build names (cmake/programs.cmake
# gives the second form its suffix). Source it.
# executables_of NAME [LISTING]: program NAME's executables, one a line, as LISTING (a build's
# executables.tsv) lists them or, without one, as cmake/executables.cmake does for this tree.
executables_of() {
  local listing
  if [ $# -ge 2 ]; then
    listing=$(cat "$2")
  else
    listing=$(cmake -P "$(dirname "${BASH_SOURCE[0]}")/../cmake/executables.cmake")
  fi
  awk -F '\t' -v name="$1" '$1 == name { for (i = 2; i <= NF; i++) print $i }' <<<"$listing"
}
