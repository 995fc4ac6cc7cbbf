#!/usr/bin/env bash
# Every Windows executable carries the collection's version as its version resource (the numbers
# and the texts), its own name and a description, and each window executable an icon, 256
# pixels, read back from the files with windres.
# usage: resources_test.sh WINDRES BIN VERSION EXECUTABLES...
set -euo pipefail
windres=$1 bin=$2 version=$3
shift 3
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
numbers="${version//./, }, 0"
for exe in "$@" headless; do
  rc=$("$windres" -i "$bin/$exe.exe" -O rc 2>&1) || { fail "$exe.exe: windres: $rc"; continue; }
  for line in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" "VALUE \"FileVersion\", \"$version\"" \
    "VALUE \"ProductVersion\", \"$version\"" "VALUE \"OriginalFilename\", \"$exe.exe\"" \
    "VALUE \"ProductName\", \"Fractals\""; do
    grep -qF "$line" <<<"$rc" || fail "$exe.exe has no $line"
  done
  grep -q 'VALUE "FileDescription", "..*"' <<<"$rc" || fail "$exe.exe has no description"
  icons=$(grep -c 'RT_GROUP_ICON' <<<"$rc" || true)
  if [ "$exe" = headless ]; then
    [ "$icons" = 0 ] || fail "headless.exe has an icon"
  else
    # One picture of 256 pixels (written 0 x 0), 32 bits.
    [ "$icons" = 1 ] && grep -qF '"\000\000\000\000", 1, 32,' <<<"$rc" ||
      fail "$exe.exe has no icon of 256 pixels"
  fi
done
echo "$(($# + 1)) executables checked, $failures faults"
[ "$failures" = 0 ]
