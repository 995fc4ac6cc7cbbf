#!/usr/bin/env bash
# The layers, as docs/architecture.md draws them: every include of the project's own
# headers points down (or within its own folder), never up or across. A program sees only the
# console services; a platform sees only what all platforms share.
# usage: layers_test.sh SOURCE-DIR
set -euo pipefail
cd "$1"

# may_include FOLDER: the folders whose headers code in FOLDER may include, besides its own.
may_include() {
  case $1 in
    platform) echo "platform" ;;
    platform/*) echo "platform" ;;  # what every platform shares, never another platform
    frame) echo "platform" ;;
    libraries/catalog) echo "frame platform $programs" ;;
    libraries/analysis) echo "frame platform" ;;
    libraries/replay) echo "frame platform" ;;
    libraries/recording) echo "libraries/replay frame platform/memory platform" ;;
    hosts/headless) echo "$libraries frame platform/memory platform" ;;
    hosts/window) echo "libraries/catalog frame platform/sdl platform/win32 platform" ;;
    hosts/page) echo "$libraries frame platform/web platform" ;;
    *) echo "frame" ;;  # a program
  esac
}

programs=$(grep -v '^#' programs.tsv | cut -f1 | tr '\n' ' ')
libraries=$(echo libraries/*)
faults=0 checked=0
for folder in platform platform/* frame $programs template/* libraries/* hosts/*; do
  [ -d "$folder" ] || continue
  allowed=$(may_include "$folder")
  for file in "$folder"/*.h "$folder"/*.cpp "$folder"/*.in; do
    [ -f "$file" ] || continue
    while IFS= read -r header; do
      # A header named from the file's own folder, or from the top of the tree.
      [ -f "$folder/$header" ] && header="$folder/$header"
      [ -f "$header" ] || { echo "FAIL $file includes \"$header\", which is not in the tree"; faults=$((faults + 1)); continue; }
      checked=$((checked + 1))
      from=$(dirname "$header")
      ok=0
      for place in "$folder" $allowed; do
        [ "$from" = "$place" ] && ok=1
      done
      if [ "$ok" = 0 ]; then
        echo "FAIL $file includes $header: $folder may include only from $folder $allowed"
        faults=$((faults + 1))
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
[ "$checked" -gt 0 ] || { echo "FAIL no include was checked"; exit 1; }
echo "$checked includes checked, $faults against the layers"
[ "$faults" = 0 ]
