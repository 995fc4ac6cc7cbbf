#!/usr/bin/env bash
# The release's version check (cmake/release.cmake) as a configure meets it: a small project of a
# given version includes it over a changelog of given entries. A changelog whose newest entry is
# the project's version is taken, and its date and maintainer are the newest entry's; every other
# one stops the configure with a message that names what is wrong.
# usage: release_version_test.sh RELEASE_CMAKE
set -euo pipefail
release=$(readlink -f "$1")
# shellcheck source=failures.sh
source "$(dirname "$0")/failures.sh"

# entry VERSION [DAY]: one changelog entry, signed on that day of December 2026 (the 23rd by
# default); DAY "unsigned" leaves the signature out.
entry() {
  printf 'fractals (%s) unstable; urgency=medium\n\n  * What %s brought, over\n    two lines.\n\n' \
    "$1" "$1"
  [ "${2:-}" = unsigned ] ||
    printf ' -- Fractals maintainers <maintainers@fractals.example>  Wed, %s Dec 2026 12:00:00 +0000\n\n' \
      "${2:-23}"
}

# The configure's output for project version $1 over the changelog on standard input; its status
# is the configure's.
configure() {
  local project="$work/project"
  rm -rf "$project"
  mkdir -p "$project/share"
  cat >"$project/share/changelog"
  cat >"$project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(fractals VERSION $1 LANGUAGES NONE)
include($release)
message(STATUS "release \${FRACTALS_RELEASE_DATE} by \${FRACTALS_MAINTAINER}")
EOF
  cmake -S "$project" -B "$project/build" 2>&1
}

# Taken: the project's version, the changelog's entries, the date and maintainer then set.
maintainer="Fractals maintainers <maintainers@fractals.example>"
taken=(
  "1.0.0|1.0.0|2026-12-23"
  "1.1.0|1.1.0:24 1.0.0:23|2026-12-24"
  "2.0.0|2.0.0:5 1.1.0:24|2026-12-05"
)
# Refused: the project's version, the changelog's entries, a part of the message.
refused=(
  "1.0.0|1.1.0 1.0.0|newest entry of * is 1.1.0"
  "1.1.0|1.0.0|newest entry of * is 1.0.0"
  "1.1.0|1.0.0 1.1.0|newest entry of * is 1.0.0"
  "1.0.0|1.0|newest entry of * is 1.0:"
  "1.0.0|1.0.0-1|newest entry of * is 1.0.0-1"
  "1.0.0|1.0.0.0|newest entry of * is 1.0.0.0"
  "1.1.0|1.1.0:unsigned 1.0.0|entry 1.1.0 of * has no"
  "1.0.0|1.0.0 0.9.0:unsigned|entry 0.9.0 of * has no"
  "1.0.0||holds no release entry"
)

# changelog ENTRIES: the changelog of entries VERSION[:DAY], newest first.
changelog() {
  local e
  for e in $1; do entry "${e%%:*}" "$([[ $e = *:* ]] && echo "${e#*:}")"; done
}

for case in "${taken[@]}"; do
  IFS='|' read -r version entries date <<<"$case"
  status=0
  said=$(changelog "$entries" | configure "$version") || status=$?
  [ "$status" = 0 ] || { fail "version $version, changelog $entries: refused: $said"; continue; }
  grep -qF -- "-- release $date by $maintainer" <<<"$said" ||
    fail "version $version, changelog $entries: not dated $date by $maintainer: $said"
done

for case in "${refused[@]}"; do
  IFS='|' read -r version entries message <<<"$case"
  status=0
  said=$(changelog "$entries" | configure "$version") || status=$?
  # The message may be wrapped at any space.
  flat=$(tr -s ' \n' ' ' <<<"$said")
  # shellcheck disable=SC2053  # the message is a pattern
  [ "$status" != 0 ] && [[ $flat == *"CMake Error"*$message* ]] ||
    fail "version $version, changelog '$entries' gave status $status, not a refusal" \
      "saying '$message': $said"
done

# A month that is not one of the twelve is no date.
status=0
said=$(changelog "1.0.0" | sed 's/ Dec / Dez /' | configure 1.0.0) || status=$?
[ "$status" != 0 ] && [[ $(tr -s ' \n' ' ' <<<"$said") == *"month called Dez"* ]] ||
  fail "a changelog dated in Dez gave status $status: $said"

[ "$failures" = 0 ] || exit 1
echo "the configure takes ${#taken[@]} changelogs whose newest entry is the project's version" \
  "and refuses ${#refused[@]} others and a bad month, each saying why"
