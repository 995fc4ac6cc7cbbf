#!/usr/bin/env bash
# The program made from the template (make_program.sh) described where its build describes every
# program, from its row and its NAME.json alone: the manual page, as the install writes it, names
# its executables in the synopsis and gives its line and paragraph (rendered without a warning);
# its menu entry, as the install writes it, runs its first form with its second as the action and
# validates; the package's description names it by its phrase and counts it.
# usage: described_test.sh SOURCE_DIR BUILD_DIR PROGRAMS_TABLE NAME
set -euo pipefail
# shellcheck source=../executables.sh
source "$(dirname "$0")/../executables.sh"
source_dir=$1 build=$2 table=$3 name=$4
# shellcheck source=../failures.sh
source "$(dirname "$0")/../failures.sh"
mapfile -t executables < <(executables_of "$name" "$build/executables.tsv")
facts="$(dirname "$table")/$name/$name.json"
line=$(grep -P "^$name\t" "$table" | cut -f8)
paragraph=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["manual"][0])' "$facts")
phrase=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["package"])' "$facts")
count=$(wc -l <"$build/executables.tsv")
[ "$count" = 6 ] || fail "the build lists $count programs, not six"

cmake -Dpage="$source_dir/share/fractals.6.in" -Dpage_dir="$work/man" -Dlinks= -Dversion=0.0.0 \
  -Ddate=2026-01-01 -Dmandir=man -Ddocdir=doc -Dprograms_table="$source_dir/programs.tsv" \
  -Dextra_programs_table="$table" -DCMAKE_INSTALL_PREFIX="$work/prefix" \
  -P "$source_dir/cmake/manual_page.cmake" >/dev/null
page="$work/prefix/man/man6/fractals.6.gz"
zcat "$page" >"$work/page.roff"
for exe in "${executables[@]}"; do
  grep -qx ".B ${exe//-/\\\\-}" "$work/page.roff" || fail "the manual's synopsis does not name $exe"
done
grep -qxF ".B $name" "$work/page.roff" && grep -qxF "$line." "$work/page.roff" &&
  grep -qxF "$paragraph" "$work/page.roff" ||
  fail "the manual does not describe $name by its line and its paragraph"
grep -q '^Six small programs' "$work/page.roff" || fail "the manual does not count six programs"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"

cmake -Dprograms="$(cut -f1 "$build/executables.tsv" | paste -sd ';')" \
  -Dprograms_table="$source_dir/programs.tsv" -Dextra_programs_table="$table" \
  -Dentry_prefix=fractals- -Dtemplate="$source_dir/share/fractal.desktop.in" \
  -Dentry_dir="$work/entries" -Dbindir=bin -Ddatadir=share -DCMAKE_INSTALL_PREFIX="$work/prefix" \
  -P "$source_dir/cmake/desktop_entries.cmake" >/dev/null
entry="$work/prefix/share/applications/fractals-$name.desktop"
if [ -f "$entry" ]; then
  report=$(desktop-file-validate --no-hints "$entry" 2>&1) || fail "its entry does not validate: $report"
  grep -qx "Comment=$line" "$entry" && grep -qx "Exec=\"$work/prefix/bin/${executables[0]}\"" "$entry" &&
    grep -qx "Exec=\"$work/prefix/bin/${executables[1]}\"" "$entry" ||
    fail "its entry does not run ${executables[*]} with its line: $(cat "$entry")"
else
  fail "no menu entry fractals-$name.desktop"
fi

description=$(sed -n '/CPACK_DEBIAN_PACKAGE_DESCRIPTION/,/")$/p' "$build/CPackConfig.cmake" | tr '\n' ' ')
[[ $description = *"Six small programs"*"$name ($phrase)"* ]] ||
  fail "the package's description does not name $name ($phrase) among six: $description"
[ "$failures" = 0 ]
echo "$name in the manual, its menu entry and the package's description"
