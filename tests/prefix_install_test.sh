#!/usr/bin/env bash
# ./fractals install and uninstall (cmake/prefix_install.sh) with two prefixes: after installs to
# both, removing one leaves the other whole and the first as it was before (the folders its
# install made gone, the user's own files and folders there kept), and a second install to the
# same prefix is removed whole too. A prefix whose name holds shell syntax is only a name; a
# manifest naming a path outside its prefix removes nothing.
# usage: prefix_install_test.sh PREFIX_INSTALL_SH BUILD_DIR
set -euo pipefail
script=$(readlink -f "$1")
build=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_STATE_HOME="$work/state"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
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

# A manifest that climbs out of its prefix removes nothing at all.
bash "$script" install "$build" "$second" >/dev/null
echo keep >"$work/outside"
manifest=$(ls "$XDG_STATE_HOME"/fractals/installs/*.list)
echo "f ../../outside" >>"$manifest"
status=0
bash "$script" uninstall "$second" >/dev/null 2>stderr || status=$?
[ "$status" = 1 ] && [ -f "$work/outside" ] &&
  [ "$(tree "$second")" = "$(cat installed_second)" ] ||
  fail "a manifest naming ../../outside gave status $status ($(cat stderr)) and removed files"

[ "$failures" = 0 ] || exit 1
echo "two prefixes: each uninstall removes its own install whole, folders it made included," \
  "and leaves the other prefix and the user's files alone; a tampered manifest removes nothing"
