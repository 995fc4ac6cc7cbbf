#!/usr/bin/env bash
# A part of the suite run as an ordinary user would run it (unprivileged.sh): the unit tests and
# the headless runner's refusals, as nobody in a copy of their own, as a user runs the tests of
# a clone of their own. They pass, and they leave their temporary folder and their home as they
# found them (empty).
# usage: unprivileged_test.sh UNIT-TESTS HEADLESS REFUSALS-TEST PROGRAMS-TABLE
# shellcheck source=unprivileged.sh
source "$(dirname "$0")/unprivileged.sh"
mkdir "$work/copy"
cp "$1" "$2" "$3" "$4" "$work/copy/"
chown -R nobody: "$work/copy"
cd "$work/copy"
check "the unit tests" TEST_TMPDIR="$work/tmp/" ./"$(basename "$1")" --gtest_brief=1
check "the runner's refusals" bash ./"$(basename "$3")" ./"$(basename "$2")" ./"$(basename "$4")"
verdict "the unit tests and the runner's refusals pass as nobody and leave nothing behind" \
  "$work/tmp" "$work/home"
