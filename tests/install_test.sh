#!/usr/bin/env bash
# The build installed into a fresh prefix, as `./fractals install` does, and checked as a desktop
# and a user meet it: the executables run from there, every menu entry is valid and launches its
# installed executable with its program's icon, and the manual page renders without warnings and
# is found under every executable's name. The prefix holds a space, which menu entries must quote.
# usage: install_test.sh BUILD_DIR EXECUTABLE...
set -euo pipefail
build=$(readlink -f "$1")
shift
executables=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/my games"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Everything installs in the default component; naming it writes the list of installed files to
# install_manifest_Unspecified.txt, leaving the user's own install_manifest.txt alone.
cmake --install "$build" --prefix "$prefix" --component Unspecified >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; exit 1; }

# A relative prefix is taken from the folder the install runs in, in the menu entries too.
(cd "$work" && cmake --install "$build" --prefix relative --component Unspecified >/dev/null)
exec_path=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$work/relative/share/applications/fractals-murvane.desktop")
[ "$exec_path" -ef "$work/relative/bin/murvane" ] && [[ $exec_path = /* ]] ||
  fail "installed under a relative prefix, murvane's entry runs \"$exec_path\""

# bin/ holds the executables and the headless runner, nothing else.
expected=$(printf '%s\n' "${executables[@]}" headless | sort)
[ "$(ls "$prefix/bin" | sort)" = "$expected" ] ||
  fail "bin/ holds $(ls "$prefix/bin" | tr '\n' ' '), not $(echo $expected)"

# The installed runner runs a program to its end.
status=0
"$prefix/bin/headless" murvane --seed 1 --keys x --trace "$work/trace" || status=$?
[ "$status" = 0 ] && [ "$(tail -1 "$work/trace")" = end_program ] ||
  fail "installed headless murvane ended with status $status, trace ending $(tail -1 "$work/trace")"

# value FILE KEY: the value of KEY in a desktop entry.
value() { sed -n "s/^$2=//p" "$1"; }

# Where there is no display, a launched executable says so in a line starting with its name.
mkdir -m 700 "$work/runtime"
names=()
icons=()
for exe in "${executables[@]}"; do
  entry="$prefix/share/applications/fractals-$exe.desktop"
  [ -f "$entry" ] || { fail "no menu entry $entry"; continue; }
  report=$(desktop-file-validate --no-hints "$entry" 2>&1) && [ -z "$report" ] ||
    fail "desktop-file-validate on $exe's entry: $report"
  [ "$(value "$entry" Categories)" = "Game;Education;" ] ||
    fail "$exe's entry has Categories=$(value "$entry" Categories)"
  [ "$(value "$entry" Terminal)" = false ] || fail "$exe's entry does not say Terminal=false"
  names+=("$(value "$entry" Name)")

  exec_path=$(value "$entry" Exec | sed -n 's/^"\(.*\)"$/\1/p')
  [ -n "$exec_path" ] && [ "$exec_path" -ef "$prefix/bin/$exe" ] ||
    fail "$exe's entry has Exec=$(value "$entry" Exec), not the installed executable, quoted"
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
    timeout 10 gio launch "$entry" 2>&1) || true
  grep -q "^$exe: cannot open a window" <<<"$said" ||
    fail "launching $exe's entry did not start $exe: $said"

  icon=$(value "$entry" Icon)
  icons+=("$icon")
  files=("$prefix"/share/icons/hicolor/*/apps/"$icon".png)
  [ -f "${files[0]}" ] || { fail "$exe's icon $icon is not installed"; continue; }
  for file in "${files[@]}"; do
    size=$(basename "$(dirname "$(dirname "$file")")")
    [ "$(identify -format '%wx%h' "$file")" = "$size" ] ||
      fail "$file is $(identify -format '%wx%h' "$file"), not $size"
  done
done
[ "$(printf '%s\n' "${names[@]}" | sort -u | wc -l)" = "${#executables[@]}" ] ||
  fail "entries share a Name: $(printf '%s; ' "${names[@]}")"
# Each program has an icon of its own, shared by its two forms.
programs=$(printf '%s\n' "${executables[@]}" | grep -vc -- '-2$')
[ "$(printf '%s\n' "${icons[@]}" | sort -u | wc -l)" = "$programs" ] ||
  fail "icons $(printf '%s ' "${icons[@]}")are not one a program"
[ "$(md5sum "$prefix"/share/icons/hicolor/*/apps/*.png | cut -d' ' -f1 | sort -u | wc -l)" = \
  "$programs" ] || fail "two programs have the same icon picture"

# The manual page renders without warnings, in a plain and in a UTF-8 terminal.
page="$prefix/share/man/man6/fractals.6"
for locale in C C.UTF-8; do
  warnings=$(LC_ALL=$locale MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l in $locale warns: $warnings"
done
warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff -ww warns: $warnings"
# man finds it under every executable's name from a PATH holding the prefix's bin/, as for
# ~/.local/bin.
for exe in "${executables[@]}" headless; do
  found=$(PATH="$prefix/bin:/usr/bin:/bin" man -w "$exe" 2>&1) || true
  [ "$found" = "$page" ] || fail "man -w $exe gives $found, not $page"
done
# It names every executable and documents every option of the runner's usage.
LC_ALL=C MANWIDTH=80 man -l "$page" >"$work/page.txt" 2>/dev/null
for exe in "${executables[@]}"; do
  grep -qw -- "$exe" "$work/page.txt" || fail "the manual page does not name $exe"
done
options=$("$prefix/bin/headless" 2>&1 | grep -o -- '--[a-z-]*' | sort -u) || true
[ -n "$options" ] || fail "headless printed no usage"
for option in $options; do
  grep -q -- "^ *$option\b" "$work/page.txt" || fail "the manual page does not document $option"
done

[ "$failures" = 0 ] || exit 1
echo "installed under a prefix with a space: ${#executables[@]} executables and headless run," \
  "their entries validate and launch them, icons of $programs programs, the manual page clean"
