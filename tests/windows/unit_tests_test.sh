#!/usr/bin/env bash
# The unit tests built for Windows pass under wine.
# usage: unit_tests_test.sh UNIT_TESTS.EXE
set -euo pipefail
# shellcheck source=wine.sh
source "$(dirname "$0")/wine.sh"
cd "$wine_work"
wine_run 100 "$1" --gtest_brief=1
