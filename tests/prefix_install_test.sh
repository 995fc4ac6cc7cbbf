#!/usr/bin/env bash
# ./fractals install and uninstall (cmake/prefix_install.sh) with two prefixes: after installs to
# both, removing one leaves the other whole and the first as it was before (the folders its
# install made gone, the user's own files and folders there kept), and a second install to the
# same prefix is removed whole too. A prefix whose name holds shell syntax is only a name; a
# tampered manifest (paths out of the prefix, absolute, with empty, "." or ".." parts, through a
# link, empty lines) removes nothing.
# usage: prefix_install_test.sh PREFIX_INSTALL_SH BUILD_DIR
set -euo pipefail
script=$(readlink -f "$1")
build=$(readlink -f "$2")
# shellcheck source=failures.sh
source "$(dirname "$0")/failures.sh"
cd "$work"
export XDG_STATE_HOME="$work/state"
# Every path under a folder, with its type.
tree() { (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | LC_ALL=C sort); }

# The first prefix does not exist yet; the second is a home of the user's, with a file of its own
# and an empty folder where the install puts files.
first="$work/new \$(touch injected) 'games'"
second="$work/home/.local"
mkdir -p "$second/share/applications" "$second/bin"
echo mine >"$second/bin/own-tool"
tree "$second" >before_second

bash "$script" install "$build" "$first" >/dev/null
bash "$script" install "$build" "$second" >/dev/null
tree "$second" >installed_second
[ -x "$first/bin/murvane" ] && [ -x "$second/bin/murvane" ] ||
  fail "the installs laid out no murvane"
[ ! -e injected ] && [ ! -e "$work/injected" ] || fail "a prefix's name ran as a command"
# A second install to the first prefix, with a file the first install put there gone meanwhile.
rm "$first/bin/ostrel"
bash "$script" install "$build" "$first" >/dev/null

bash "$script" uninstall "$first" >/dev/null || fail "uninstalling the first prefix failed"
[ ! -e "$first" ] || fail "the first prefix, made by the install, is left with: $(tree "$first")"
[ "$(tree "$second")" = "$(cat installed_second)" ] ||
  fail "removing the first install changed the second: $(diff installed_second <(tree "$second"))"

bash "$script" uninstall "$second" >/dev/null || fail "uninstalling the second prefix failed"
[ "$(tree "$second")" = "$(cat before_second)" ] ||
  fail "the second prefix is not as before its install: $(diff before_second <(tree "$second"))"

status=0
bash "$script" uninstall "$second" >/dev/null 2>stderr || status=$?
[ "$status" = 1 ] && grep -q "nothing was installed under $second" stderr ||
  fail "uninstalling again gives status $status: $(cat stderr)"

# A manifest with a line that no install wrote removes nothing at all: not the files outside the
# prefix that it names, nor those of the install it lists. Each bad line goes first, in the
# middle or last, in turn, so that a removal that began before the whole manifest was read shows.
bash "$script" install "$build" "$second" >/dev/null
manifest=$(ls "$XDG_STATE_HOME"/fractals/installs/*.list)
cp "$manifest" installed_manifest
echo keep >"$work/outside"
mkdir "$work/empty"
ln -s "$work" "$second/share/linked"  # a link out of the prefix
tree "$second" >tampered_second
tab=$'\t'
# Each bad line, after the reason it is refused for: a kind, a path not relative, a bad part, a
# path through a link.
kind='is not "f PATH" or "d PATH"' absolute="is not a path relative to the prefix"
part='has an empty, "." or ".." part' link="leads outside the prefix, through a symbolic link"
tampered=(
  "$part|f ../../outside"                    # climbs out at once
  "$part|f bin/../../../outside"             # climbs out in the middle
  "$part|d ../../empty/more/.."              # and at the end
  "$part|d ../../empty"
  "$part|f .."
  "$absolute|f $work/outside"
  "$absolute|d $work/empty"
  "$kind|"                                   # empty lines
  "$absolute|f "
  "$absolute|d "
  "$part|f ./bin/murvane"
  "$part|f bin/./../../../outside"
  "$part|f bin//murvane"
  "$part|f bin/murvane/"
  "$absolute|f  ../../outside"               # a space more
  "$kind|f$tab../../outside"
  "$kind|x bin/murvane"
  "$link|f share/linked/outside"
  "$link|d share/linked/empty"
)
refused=0
for i in "${!tampered[@]}"; do
  why=${tampered[$i]%%|*} bad=${tampered[$i]#*|}
  { head -1 installed_manifest
    case $((i % 3)) in
      0) echo "$bad"; tail -n +2 installed_manifest ;;
      1) sed -n '2,20p' installed_manifest; echo "$bad"; tail -n +21 installed_manifest ;;
      2) tail -n +2 installed_manifest; echo "$bad" ;;
    esac
  } >"$manifest"
  status=0
  bash "$script" uninstall "$second" >/dev/null 2>stderr || status=$?
  if [ "$status" = 1 ] && grep -qF "(\"$bad\") $why" stderr && grep -q "nothing removed" stderr &&
    [ -f "$work/outside" ] && [ -d "$work/empty" ] &&
    [ "$(tree "$second")" = "$(cat tampered_second)" ]; then
    refused=$((refused + 1))
  else
    fail "a manifest with the line \"$bad\" gave status $status ($(cat stderr)), not a refusal" \
      "saying it $why, and now:" \
      "$(diff tampered_second <(tree "$second")) $(ls "$work/outside" "$work/empty" 2>&1)"
    [ -f "$work/outside" ] || echo keep >"$work/outside"
    mkdir -p "$work/empty"
    bash "$script" install "$build" "$second" >/dev/null  # the files lost, back
  fi
done
# A manifest under the prefix's name that is another prefix's.
{ echo "# $first"; tail -n +2 installed_manifest; } >"$manifest"
status=0
bash "$script" uninstall "$second" >/dev/null 2>stderr || status=$?
[ "$status" = 1 ] && grep -q "is not that of $second: nothing removed" stderr &&
  [ "$(tree "$second")" = "$(cat tampered_second)" ] ||
  fail "another prefix's manifest gave status $status ($(cat stderr)) and removed files"

# The manifest as written is taken again.
cp installed_manifest "$manifest"
rm "$second/share/linked"
bash "$script" uninstall "$second" >/dev/null || fail "the untouched manifest was refused"
[ "$(tree "$second")" = "$(cat before_second)" ] ||
  fail "after the refusals the prefix is not as before: $(diff before_second <(tree "$second"))"

[ "$failures" = 0 ] || exit 1
echo "two prefixes: each uninstall removes its own install whole, folders it made included," \
  "and leaves the other prefix and the user's files alone; $refused of ${#tampered[@]} tampered" \
  "manifests and another prefix's are refused, removing nothing"
