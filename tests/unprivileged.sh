# shellcheck shell=bash
# Runs parts of the suite as an ordinary user would: as the unprivileged user nobody, with nothing
# of root's environment, a temporary folder and a home of their own that nobody else writes in
# ($work/tmp, $work/home), neither able to write anywhere root owns, the build folders included.
# Source it, as root; as anyone else there is no other user to become, and the test says so and
# skips. On every way out it ends whatever the user's part left running and removes $work.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: only root can run a part of the suite as another, unprivileged user"
  exit 77
fi
work=$(mktemp -d)
chmod 755 "$work"
mkdir "$work/tmp" "$work/home"
chown nobody: "$work/tmp" "$work/home"
chmod 700 "$work/tmp" "$work/home"
failures=0

# The processes that the user's part started and left, one pid a line: those with its home.
left_running() {
  local p
  for p in /proc/[0-9]*; do
    grep -qsz "^HOME=$work/home\$" "$p/environ" && echo "${p#/proc/}"
  done
  return 0
}
end_unprivileged() {
  local p
  for p in $(left_running); do kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap end_unprivileged EXIT
trap 'exit 143' TERM INT HUP

# as_nobody [NAME=VALUE...] COMMAND...: COMMAND as nobody, with only PATH, HOME, TMPDIR and the
# variables given.
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all \
    env -i PATH=/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp" "$@"
}
[ "$(as_nobody id -un)" = nobody ] || { echo "FAIL: not running as nobody" >&2; exit 1; }

# check WHAT [NAME=VALUE...] COMMAND...: runs COMMAND as nobody; a failure is counted and its
# output's end shown.
check() {
  local what=$1 status=0 said
  shift
  said=$(as_nobody "$@" 2>&1) || status=$?
  if [ "$status" != 0 ]; then
    echo "FAIL: $what as nobody: status $status" >&2
    tail -n 20 <<<"$said" >&2
    failures=$((failures + 1))
  fi
}

# Counts a failure for each of the folders named ($work/tmp, $work/home) that is not empty, and
# one for anything still running; then ends the test with its verdict, saying SAID when it passes.
verdict() {
  local said=$1 folder left
  shift
  for folder in "$@"; do
    left=$(ls -A "$folder")
    if [ -n "$left" ]; then
      echo "FAIL: the tests left files in ${folder#"$work/"}: $left" >&2
      failures=$((failures + 1))
    fi
  done
  left=$(left_running)
  if [ -n "$left" ]; then
    echo "FAIL: the tests left running: $(ps -o pid=,args= -p "${left//$'\n'/,}")" >&2
    failures=$((failures + 1))
  fi
  [ "$failures" = 0 ] || exit 1
  echo "$said"
}
