# shellcheck shell=bash
# Runs Windows executables under wine, tidily. Source it. The test gets a prefix of its own, a
# copy of $WINE_PREFIX_TEMPLATE (the build's, made once): Windows' libraries and programs, which
# nothing writes, as hard links, and every other file (the registry, the settings) as a copy of
# its own, since wine writes into them. Its home
# is a temporary folder, wine's debug output is off, wine's server is ended on every way out, and
# wine's own background processes never hold the test's output.
# Sets $wine_work, the test's folder, removed at the end by wine_cleanup: from display.sh's way
# out where a test sourced that first, else from a trap of its own.
set -euo pipefail
[ -d "${WINE_PREFIX_TEMPLATE:-}/drive_c" ] || { echo "FAIL: no wine prefix in \$WINE_PREFIX_TEMPLATE" >&2; exit 1; }
wine_work=$(mktemp -d)
export WINEPREFIX="$wine_work/prefix" HOME="$wine_work/home" WINEDEBUG=-all
# Wine reaches only the test's own display, if it starts one, never the user's.
unset DISPLAY WAYLAND_DISPLAY
# Wine's server keeps its socket in a folder it makes in $TMPDIR, found again through the file
# "wineserver" in the prefix (with no /run/user folder): the test's own, gone with the test, so
# that no two tests' servers share a folder.
export TMPDIR="$wine_work"
mkdir "$HOME"
cp -al "$WINE_PREFIX_TEMPLATE" "$WINEPREFIX"
rm -f "$WINEPREFIX/wineserver"  # the template's server folder, never the test's
find "$WINEPREFIX" -type f ! -iregex '.*\.\(dll\|exe\|drv\|sys\|acm\|ocx\|cpl\|tlb\|ax\|ds\|nls\|ttf\|fon\|com\|mui\)' \
  -exec sh -c 'for f; do cp -p "$f" "$f.own" && mv "$f.own" "$f"; done' sh {} +

wine_cleanup() {
  timeout 10 wineserver -k 2>/dev/null || true
  timeout 10 wineserver -w 2>/dev/null || true
  rm -rf "$wine_work"
}
if declare -p exit_hooks >/dev/null 2>&1; then
  exit_hooks+=(wine_cleanup)
else
  trap wine_cleanup EXIT
  trap 'exit 143' TERM INT HUP
fi

# The server starts first, persistent until the end, its output going nowhere.
wineserver -p </dev/null >/dev/null 2>&1 ||
  { echo "FAIL: wine's server did not start" >&2; exit 1; }

# Runs a Windows executable with a time limit: usage: wine_run SECONDS EXE ARGS...
wine_run() {
  local seconds=$1
  shift
  timeout "$seconds" wine "$@"
}
