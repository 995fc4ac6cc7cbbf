#!/usr/bin/env bash
# The build installed into a fresh prefix, as `./fractals install` does, and checked as a desktop,
# a software centre and a user meet it: the stripped executables run from there and behave as the
# build's own; every program has one valid menu entry that launches its installed first form, with
# its second form as an action, words of its own, its windows' class and its icons at every size;
# the metainfo validates and names what is installed; the manual page renders without warnings, is
# found under every executable's name and points at the installed README. The prefix holds a
# space, which menu entries must quote.
# usage: install_test.sh BUILD_DIR EXECUTABLE...
set -euo pipefail
build=$(readlink -f "$1")
shift
executables=("$@")
# shellcheck source=failures.sh
source "$(dirname "$0")/failures.sh"
prefix="$work/my games"
# Each program with its first and second form's executables, as the build lists them.
programs=()
declare -A second_form
while IFS=$'\t' read -r program _ second; do
  programs+=("$program")
  second_form[$program]=$second
done <"$build/executables.tsv"

cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; exit 1; }

# value FILE KEY: the value of KEY in a desktop entry's main group; action_value the same in its
# second form's action.
value() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1"; }
action_value() { sed -n "/^\[Desktop Action second-form\]/,/^\[/s/^$2=//p" "$1"; }
# The path an Exec value names: one quoted argument, unescaped.
exec_path() { sed -n 's/^"\(.*\)"$/\1/; T; s/\\\(.\)/\1/g; p' <<<"$1"; }

# A relative prefix is taken from the folder the install runs in, in the menu entries too.
(cd "$work" && cmake --install "$build" --prefix relative >/dev/null)
path=$(exec_path "$(value "$work/relative/share/applications/fractals-murvane.desktop" Exec)")
[ "$path" -ef "$work/relative/bin/murvane" ] && [[ $path = /* ]] ||
  fail "installed under a relative prefix, murvane's entry runs \"$path\""

# bin/ holds the executables and the headless runner (as fractals-headless), stripped, nothing
# else.
expected=$(printf '%s\n' "${executables[@]}" fractals-headless | sort)
# The names in folder $1, one a line, sorted.
names_in() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort; }
[ "$(names_in "$prefix/bin")" = "$expected" ] ||
  fail "bin/ holds $(names_in "$prefix/bin" | tr '\n' ' '), not ${expected//$'\n'/ }"
for exe in "$prefix"/bin/*; do
  file -b "$exe" | grep -q ', stripped$' || fail "$exe is not stripped: $(file -b "$exe")"
done

# The installed runner runs a program to its end, as the build's own does.
status=0
"$prefix/bin/fractals-headless" growth-2 --seed 5 --keys '7{enter}0{enter}' --trace "$work/trace" ||
  status=$?
"$build/bin/headless" growth-2 --seed 5 --keys '7{enter}0{enter}' --trace "$work/build_trace"
[ "$status" = 0 ] && cmp -s "$work/trace" "$work/build_trace" ||
  fail "installed fractals-headless growth-2 ended with status $status, its trace not the build's"

# Where there is no display, a launched executable says so in a line starting with its name.
mkdir -m 700 "$work/runtime"
entries=("$prefix"/share/applications/*.desktop)
[ "${#entries[@]}" = "${#programs[@]}" ] ||
  fail "${#entries[@]} menu entries for ${#programs[@]} programs: ${entries[*]##*/}"
words=()
for program in "${programs[@]}"; do
  id=fractals-$program
  entry="$prefix/share/applications/$id.desktop"
  [ -f "$entry" ] || { fail "no menu entry $entry"; continue; }
  report=$(desktop-file-validate --no-hints "$entry" 2>&1) && [ -z "$report" ] ||
    fail "desktop-file-validate on $program's entry: $report"
  [ "$(value "$entry" Categories)" = "Game;Simulation;" ] ||
    fail "$program's entry has Categories=$(value "$entry" Categories), not one main category"
  [ "$(value "$entry" Terminal)" = false ] || fail "$program's entry does not say Terminal=false"
  [ "$(value "$entry" StartupWMClass)" = "$id" ] ||
    fail "$program's entry ties windows of class $(value "$entry" StartupWMClass), not $id"
  [ "$(value "$entry" Icon)" = "$id" ] || fail "$program's entry shows icon $(value "$entry" Icon)"
  for key in Name GenericName Comment Keywords; do words+=("$key=$(value "$entry" "$key")"); done

  path=$(exec_path "$(value "$entry" Exec)")
  [ -n "$path" ] && [ "$path" -ef "$prefix/bin/$program" ] ||
    fail "$program's entry has Exec=$(value "$entry" Exec), not the installed executable, quoted"
  path=$(exec_path "$(action_value "$entry" Exec)")
  [ "$(value "$entry" Actions)" = "second-form;" ] && [ -n "$(action_value "$entry" Name)" ] &&
    [ -n "$path" ] && [ "$path" -ef "$prefix/bin/${second_form[$program]}" ] ||
    fail "$program's entry has no action that runs ${second_form[$program]} (it runs \"$path\")"
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
    timeout 10 gio launch "$entry" 2>&1) || true
  grep -q "^$program: cannot open a window" <<<"$said" ||
    fail "launching $program's entry did not start $program: $said"

  for size in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
    [ -f "$icon" ] || { fail "$program has no $size px icon"; continue; }
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] ||
      fail "$icon is $(identify -format '%wx%h' "$icon")"
    [ "$(convert "$icon" -format '%[fx:maxima > 0.2]' info:)" = 1 ] ||
      fail "the $size px icon of $program shows nothing bright"
  done
done
# Each entry has words of its own.
duplicates=$(printf '%s\n' "${words[@]}" | sort | uniq -d)
[ -z "$duplicates" ] || fail "entries share words: $duplicates"
# Each program has icons of its own.
for size in 16 256; do
  [ "$(md5sum "$prefix"/share/icons/hicolor/${size}x$size/apps/*.png | cut -d' ' -f1 | sort -u |
    wc -l)" = "${#programs[@]}" ] || fail "two programs have the same $size px icon"
done

# The software centre's entry: valid, and naming the entries and executables installed.
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
report=$(appstreamcli validate --no-net "${metainfo[@]}" 2>&1) ||
  fail "appstreamcli validate: $report"
launchables=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>|\1|p' "${metainfo[@]}")
[ "$(sort <<<"$launchables")" = "$(names_in "$prefix/share/applications")" ] ||
  fail "the metainfo launches ${launchables//$'\n'/ }, not the installed entries"
binaries=$(sed -n 's|.*<binary>\(.*\)</binary>|\1|p' "${metainfo[@]}" | sort)
[ "$binaries" = "$expected" ] || fail "the metainfo provides ${binaries//$'\n'/ }"
version=$("$prefix/bin/fractals-headless" --version | awk '{ print $NF }')
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "${metainfo[@]}" ||
  fail "the metainfo has no release $version"
[ "$(grep -c '<screenshot ' "${metainfo[@]}")" = "${#programs[@]}" ] ||
  fail "the metainfo does not show one screenshot a program"

# The manual page renders without warnings, in a plain and in a UTF-8 terminal.
page="$prefix/share/man/man6/fractals.6.gz"
for locale in C C.UTF-8; do
  warnings=$(LC_ALL=$locale MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l in $locale warns: $warnings"
done
warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff -ww warns: $warnings"
# man finds it under every executable's name from a PATH holding the prefix's bin/, as for
# ~/.local/bin.
for exe in "${executables[@]}" fractals-headless; do
  found=$(PATH="$prefix/bin:/usr/bin:/bin" man -w "$exe" 2>&1) || true
  [ "$found" -ef "$page" ] || fail "man -w $exe gives $found, not $page"
done
# Its header carries the version; it names every executable, documents every option of the
# runner's usage and points at the README installed beside the pictures.
LC_ALL=C MANWIDTH=200 man -l "$page" >"$work/page.txt" 2>/dev/null
grep -q "fractals $version" <(tail -1 "$work/page.txt") ||
  fail "the manual page's footer does not say fractals $version: $(tail -1 "$work/page.txt")"
for exe in "${executables[@]}" fractals-headless; do
  grep -qw -- "$exe" "$work/page.txt" || fail "the manual page does not name $exe"
done
options=$("$prefix/bin/fractals-headless" --help | grep -o -- '--[a-z-]*' | sort -u) || true
[ -n "$options" ] || fail "fractals-headless printed no usage"
for option in $options; do
  grep -q -- "^ *$option\b" "$work/page.txt" || fail "the manual page does not document $option"
done
readme="$prefix/share/doc/fractals/README.md"
grep -qF "$readme" "$work/page.txt" && [ -f "$readme" ] ||
  fail "the manual page's SEE ALSO does not name the installed $readme"
while read -r picture; do
  [ -f "$prefix/share/doc/fractals/$picture" ] || fail "the README's $picture (a picture or a document) is not installed"
done < <(grep -o 'docs/[a-z_-]*\.\(png\|gif\|md\)' "$readme" | sort -u)

[ "$failures" = 0 ] || exit 1
echo "installed under a prefix with a space: ${#executables[@]} stripped executables and fractals-headless" \
  "run; ${#programs[@]} entries validate and launch them, with actions, classes, words and icons" \
  "of their own; the metainfo validates; the manual page is clean and points at the README"
