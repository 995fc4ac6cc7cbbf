#!/usr/bin/env bash
# The README's picture of a program (docs/NAME.png) is the one the build draws from its row of
# programs.tsv, byte for byte: a change of what the program draws shows here, with the command
# that draws the README's pictures again.
# usage: pictures_test.sh DOCS_DIR PICTURE_DIR NAME
set -euo pipefail
docs=$1 pictures=$2 name=$3
[ -e "$docs/$name.png" ] || { echo "FAIL: $docs/$name.png is missing: ./fractals pictures draws it" >&2; exit 1; }
cmp -s "$docs/$name.png" "$pictures/$name.png" || {
  echo "FAIL: $docs/$name.png is not the picture the build draws ($pictures/$name.png):" \
    "./fractals pictures draws the README's pictures again" >&2
  exit 1
}
echo "$name's picture is the README's"
