#!/usr/bin/env bash
# The tests of another build folder require this one first: it fails, naming the folder and the
# command that makes it, when a file those tests use is missing there.
# usage: needs_build.sh FOLDER SHOWN-AS PRESET FILE...   (the FILEs relative to FOLDER)
set -euo pipefail
folder=$1 shown=$2 preset=$3
shift 3
for file in "$@"; do
  if [ ! -e "$folder/$file" ]; then
    echo "needs $shown/: run cmake --workflow --preset $preset"
    echo "($shown/$file is missing)"
    exit 1
  fi
done
echo "$shown/ is built"
