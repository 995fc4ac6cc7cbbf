#!/usr/bin/env bash
# Every executable, and the headless runner under both its names (the build's and the installed
# one), answers --help (or -h) and --version, and refuses any other argument: the
# programs take none. The help starts with the usage line and tells the exit statuses; the version
# is the project's. A refusal is one line on stderr with the usage, status 2, nothing on stdout.
# They run without a display, so that one that ran its program would end at once instead
# (status 1, "cannot open a window").
# usage: command_line_test.sh BIN_DIR VERSION EXECUTABLE...
set -euo pipefail
bin=$1 version=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run EXE ARGS...: runs it without a display, its status in $status.
run() {
  local exe=$1
  shift
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy timeout 10 "$bin/$exe" "$@" \
    >"$work/out" 2>"$work/err" || status=$?
}
problem() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The arguments refused, one case a line.
refusals=(
  "-x" "--helpp" "--Help" "-help" "--version=1" "--version 2" "help" "" "--help --version"
  "--version --help" "--help extra" "-h -h" "-"
)
for exe in "$@" headless fractals-headless; do
  usage="usage: $exe "
  for asked in --help -h; do
    run "$exe" "$asked"
    if [ "$status" != 0 ] || [ -s "$work/err" ]; then
      problem "$exe $asked: status $status, stderr $(cat "$work/err")"
    elif [ "$(head -c ${#usage} "$work/out")" != "$usage" ] || ! grep -q "^Exit status" "$work/out"
    then
      problem "$exe $asked printed no usage line first or no exit statuses: $(cat "$work/out")"
    fi
  done
  run "$exe" --version
  [ "$status" = 0 ] && [ "$(cat "$work/out")" = "$exe (fractals) $version" ] && [ ! -s "$work/err" ] ||
    problem "$exe --version: status $status, printed \"$(cat "$work/out" "$work/err")\""
  [[ $exe != *headless ]] || continue  # the runner's refusals are tested with its options
  for words in "${refusals[@]}"; do
    read -ra arguments <<<"$words"
    [ -n "$words" ] || arguments=("")
    run "$exe" "${arguments[@]}"
    if [ "$status" != 2 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" != 1 ] ||
      ! grep -q "^$exe: .*(usage: $exe \[--help | --version\])$" "$work/err"; then
      problem "$exe given '$words': status $status, stdout \"$(cat "$work/out")\", stderr" \
        "\"$(cat "$work/err")\""
    fi
  done
done
[ "$failures" = 0 ] || exit 1
echo "$# executables and the runners answer --help, -h and --version; ${#refusals[@]} other" \
  "arguments refused by each"
