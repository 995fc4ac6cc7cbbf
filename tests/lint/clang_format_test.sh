#!/usr/bin/env bash
# Every C++ file of the project is formatted as clang-format formats it (with .clang-format).
# usage: clang_format_test.sh SOURCE_DIR
# shellcheck source=sources.sh
source "$(dirname "$0")/sources.sh" "$1"

files=()
while IFS= read -r f; do files+=("$f"); done < <(project_files | grep -E '\.(cpp|h|cc|hpp)$')
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files found in $PWD"; exit 1; }

unformatted=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 && continue
  unformatted+=("$f")
  echo "$f, as clang-format would have it:"
  clang-format "$f" | diff -u "$f" - | sed -n '3,24p' || true  # the first changes
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "FAIL: ${#unformatted[@]} of ${#files[@]} C++ files are not formatted (in $PWD); run"
  echo "  clang-format -i ${unformatted[*]}"
  exit 1
fi
echo "clang-format changes nothing in ${#files[@]} C++ files"
