#!/usr/bin/env bash
# A sixth program made as whoever adds one makes it: the template folder copied under a name of
# its own, every "example" in it renamed, and a build of this tree configured with its table
# (FRACTALS_EXTRA_PROGRAMS) and only its targets built, natively (the runner and its two window
# executables) or with emscripten (the page's site). Nothing in the source tree changes.
# usage: make_program.sh SOURCE_DIR WORK_DIR native|web NAME
# The copy is WORK_DIR/KIND/programs/ (its table programs.tsv), the build WORK_DIR/KIND/build/.
set -euo pipefail
# shellcheck source=../executables.sh
source "$(dirname "$0")/../executables.sh"
source_dir=$1 kind=$3 name=$4
work="$2/$kind"
programs="$work/programs"
build="$work/build"
title="${name^}"

# The copy, made anew: a name that stays in a file or a file name would fail the build or the
# checks below.
rm -rf "$programs"
mkdir -p "$programs/$name"
for file in "$source_dir"/template/example/*; do
  base=$(basename "$file")
  sed "s/example/$name/g; s/Example/$title/g" "$file" >"$programs/$name/${base//example/$name}"
done
sed "s/example/$name/g; s/Example/$title/g" "$source_dir/template/programs.tsv" \
  >"$programs/programs.tsv"
if grep -rqi example "$programs"; then
  echo "FAIL the template's copy still says \"example\": $(grep -rli example "$programs")" >&2
  exit 1
fi

jobs=$(nproc)
jobs=$((jobs > 4 ? 4 : jobs))
options=(-DFRACTALS_EXTRA_PROGRAMS="$programs/programs.tsv" -DBUILD_TESTING=OFF
  -DFRACTALS_WERROR=ON)
started=$SECONDS
case $kind in
  native)
    cmake -S "$source_dir" -B "$build" "${options[@]}" >"$work/configure.log" 2>&1 ||
      { cat "$work/configure.log" >&2; exit 1; }
    # The runner and the program's executables, as the build lists them.
    mapfile -t executables < <(executables_of "$name" "$build/executables.tsv")
    [ ${#executables[@]} -gt 0 ] || { echo "FAIL the build lists no executable of $name" >&2; exit 1; }
    cmake --build "$build" -j "$jobs" --target headless "${executables[@]}" \
      >"$work/build.log" 2>&1 || { tail -50 "$work/build.log" >&2; exit 1; }
    ;;
  web)
    export NODE_PATH=/usr/share/nodejs  # emscripten's optimizer needs Debian's node-acorn
    cmake -S "$source_dir" -B "$build" "${options[@]}" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
      >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
    cmake --build "$build" -j "$jobs" --target site >"$work/build.log" 2>&1 ||
      { tail -50 "$work/build.log" >&2; exit 1; }
    ;;
  *)
    echo "usage: make_program.sh SOURCE_DIR WORK_DIR native|web NAME" >&2
    exit 2
    ;;
esac
echo "$name made from the template and built ($kind) in $((SECONDS - started)) s, in $build"
