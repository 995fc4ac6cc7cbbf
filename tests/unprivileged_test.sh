#!/usr/bin/env bash
# A part of the suite run as an ordinary user would run it: the unit tests and the headless
# runner's refusals, as the unprivileged user nobody on a copy of their own, with a temporary
# folder and a home of their own that nobody else writes in. They pass, and they leave both
# folders as they found them (empty).
# Run as root; as anyone else there is no other user to become, and the test says so and skips.
# usage: unprivileged_test.sh UNIT-TESTS HEADLESS REFUSALS-TEST PROGRAMS-TABLE
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: only root can run a part of the suite as another, unprivileged user"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/copy" "$work/tmp" "$work/home"
cp "$1" "$2" "$3" "$4" "$work/copy/"
chown -R nobody: "$work/copy" "$work/tmp" "$work/home"
chmod 700 "$work/tmp" "$work/home"
copy=$work/copy
failures=0

# as_nobody COMMAND...: COMMAND as nobody, in the copy, with nothing of root's environment.
as_nobody() {
  (cd "$copy" && setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all \
    env -i PATH=/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp" TEST_TMPDIR="$work/tmp/" \
    "$@")
}

check() {
  local what=$1 status=0
  shift
  said=$(as_nobody "$@" 2>&1) || status=$?
  if [ "$status" != 0 ]; then
    echo "FAIL: $what as nobody: status $status" >&2
    tail -n 20 <<<"$said" >&2
    failures=$((failures + 1))
  fi
}

[ "$(as_nobody id -un)" = nobody ] || { echo "FAIL: not running as nobody" >&2; exit 1; }
check "the unit tests" ./"$(basename "$1")" --gtest_brief=1
check "the runner's refusals" bash ./"$(basename "$3")" ./"$(basename "$2")" \
  ./"$(basename "$4")"
for folder in tmp home; do
  left=$(ls -A "$work/$folder")
  if [ -n "$left" ]; then
    echo "FAIL: the tests left files in their $folder folder: $left" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ] || exit 1
echo "the unit tests and the runner's refusals pass as nobody and leave nothing behind"
