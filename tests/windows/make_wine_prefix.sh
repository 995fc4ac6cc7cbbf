#!/usr/bin/env bash
# Makes wine's prefix PREFIX (a Windows installation for wine's programs) once: the tests copy it.
# Its home and wine's own cache are a temporary folder; wine's server ends with the script.
# usage: make_wine_prefix.sh PREFIX
set -euo pipefail
prefix=$1
[ -f "$prefix/system.reg" ] && exit 0
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all
# Wine's server's folder too (wine.sh gives each test its own).
export TMPDIR="$work"
# Made on no display, so that nothing can ask (wine's offer to fetch its .NET and HTML engines,
# which the programs don't use, is turned down by leaving them out).
unset DISPLAY WAYLAND_DISPLAY
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'timeout 10 wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$HOME"
# Wine's own processes (its server, its services) outlive wineboot: their output goes nowhere.
timeout 150 wineboot --init </dev/null >/dev/null 2>&1
timeout 30 wineserver --wait
rm -rf "$prefix"
mv "$WINEPREFIX" "$prefix"
echo "made wine's prefix $prefix"
