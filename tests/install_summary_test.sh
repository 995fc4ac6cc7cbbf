#!/usr/bin/env bash
# What ./fractals install tells its user: a few lines, the last saying so when the programs'
# folder is not on the PATH (and nothing of it when it is); and uninstalling the last prefix
# leaves no empty state folder behind, while another prefix's manifest keeps it.
# usage: install_summary_test.sh PREFIX_INSTALL_SH BUILD_DIR
set -euo pipefail
script=$(readlink -f "$1") build=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
mkdir "$XDG_STATE_HOME"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

said=$(PATH=/usr/bin:/bin bash "$script" install "$build" "$work/one")
[ "$(wc -l <<<"$said")" -le 4 ] || fail "the install said $(wc -l <<<"$said") lines: $said"
grep -q "^Installed under $work/one: [0-9]* files, the programs in $work/one/bin," <<<"$said" ||
  fail "no summary: $said"
grep -qF "$work/one/bin is not on your PATH" <<<"$said" || fail "no word of the PATH: $said"
said=$(PATH="/usr/bin:$work/one/bin:/bin" bash "$script" install "$build" "$work/one")
! grep -q "PATH" <<<"$said" || fail "the PATH named though it holds the folder: $said"
bash "$script" install "$build" "$work/two" >/dev/null

bash "$script" uninstall "$work/one" >/dev/null
[ "$(find "$XDG_STATE_HOME/fractals/installs" -mindepth 1 | wc -l)" = 1 ] ||
  fail "the other prefix's manifest is gone, or this one's stays"
bash "$script" uninstall "$work/two" >/dev/null
[ -z "$(ls -A "$XDG_STATE_HOME")" ] || fail "uninstall left $(find "$XDG_STATE_HOME" -mindepth 1)"
[ ! -e "$work/one" ] && [ ! -e "$work/two" ] || fail "a prefix the installs made is left"
echo "the install says what it did in a few lines, and of the PATH; uninstall leaves no folder"
