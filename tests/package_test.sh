#!/usr/bin/env bash
# The Debian package made from a build as ./fractals package makes it, checked with Debian's own
# tools: lintian finds no error, no warning and no lack of hardening; the package is section
# games, depends on the libraries its binaries link, carries the version that its
# fractals-headless --version prints, and holds root's files with the usual modes, stripped
# binaries with their build ids, and exactly the files that `cmake --install --prefix /usr` lays
# out. Installed with dpkg into a throwaway root, it lays those files out there, and its removal
# leaves none of them.
# usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "$1")
# shellcheck source=failures.sh
source "$(dirname "$0")/failures.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
debs=("$work"/out/*.deb)
[ "${#debs[@]}" = 1 ] || { echo "FAIL: cpack made ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}

# lintian, as root too (it says it would rather not be): no error or warning, and none of its
# hardening tags (informational: the binaries built as Debian builds them, fortified, with the
# stack protector, their relocations read-only and bound at once).
status=0
lintian --fail-on error,warning --display-level '>=info' "$deb" >"$work/lintian" 2>&1 ||
  status=$?
report=$(grep -v '^running with root privileges' "$work/lintian" | grep -E '^[EW]: |hardening-') ||
  true
[ "$status" = 0 ] && [ -z "$report" ] || fail "lintian (status $status) says: $report"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || fail "the package is in section $(field Section)"
[[ $(field Depends) = *libsdl2-2.0-0* && $(field Depends) = *libpng16-16* ]] ||
  fail "the package depends on $(field Depends), not on the libraries its binaries link"

# Every member is root's, with the modes of its kind.
dpkg-deb -c "$deb" >"$work/members"
awk '$2 != "root/root" { print "  " $0 }' "$work/members" >"$work/owned"
[ ! -s "$work/owned" ] || fail "members not owned by root: $(cat "$work/owned")"
awk '{ kind = substr($1, 1, 1); exe = $6 ~ /^\.\/usr\/games\//
       if (!(kind == "d" && $1 == "drwxr-xr-x" || kind == "l" ||
             kind == "-" && $1 == (exe ? "-rwxr-xr-x" : "-rw-r--r--"))) print "  " $0 }' \
  "$work/members" >"$work/modes"
[ ! -s "$work/modes" ] || fail "members with unusual modes: $(cat "$work/modes")"

# The tree the package holds, against what the install lays out under /usr.
dpkg-deb -x "$deb" "$work/unpacked"
DESTDIR="$work/installed" cmake --install "$build" --prefix /usr --strip >/dev/null
# One line a path: its type, and its link's target or its contents' checksum.
tree() {
  (cd "$1" && find . -mindepth 1 -printf '%y %p %l\n' | sort | while read -r type path target; do
    if [ "$type" = f ]; then echo "f $path $(md5sum <"$path" | cut -d' ' -f1)"; else
      echo "$type $path $target"; fi
  done)
}
tree "$work/unpacked" >"$work/package_tree"
tree "$work/installed" >"$work/install_tree"
diff "$work/install_tree" "$work/package_tree" >"$work/tree_diff" ||
  fail "the package and the install differ (< install, > package): $(cat "$work/tree_diff")"

for binary in "$work"/unpacked/usr/games/*; do
  description=$(file -b "$binary")
  [[ $description = *", stripped" && $description = *BuildID* ]] ||
    fail "${binary##*/} is not stripped with its build id: $description"
done
version=$("$work/unpacked/usr/games/fractals-headless" --version | awk '{ print $NF }')
[ "$version" = "$(field Version)" ] ||
  fail "fractals-headless --version says $version, the package $(field Version)"

# dpkg installs it into a root of its own (the libraries it depends on are the host's) and
# removes it again.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --force-depends --force-not-root "$@" >>"$work/dpkg.log" 2>&1; }
dpkg_root -i "$deb" || fail "dpkg -i failed: $(cat "$work/dpkg.log")"
[ "$(dpkg-query --root="$root" -W -f='${Status} ${Version}' fractals)" = \
  "install ok installed $version" ] || fail "dpkg does not list fractals $version as installed"
(cd "$root" && find usr -mindepth 1 | sort) >"$work/root_files"
(cd "$work/installed" && find usr -mindepth 1 | sort) >"$work/install_files"
diff "$work/install_files" "$work/root_files" >"$work/root_diff" ||
  fail "dpkg laid out other files than the install (< install, > dpkg): $(cat "$work/root_diff")"
dpkg_root -r fractals || fail "dpkg -r failed: $(cat "$work/dpkg.log")"
left=$(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print)
[ -z "$left" ] || fail "the removal left: $left"

[ "$failures" = 0 ] || exit 1
echo "the package ($(basename "$deb")): lintian clean, section games, root's files with the" \
  "usual modes, stripped binaries with build ids, the install's files exactly, version $version;" \
  "dpkg installs it into a root and removes it without a trace"
