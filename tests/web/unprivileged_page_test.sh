#!/usr/bin/env bash
# The page as an ordinary user meets it (../unprivileged.sh): the title test (title_test.js) as
# nobody, in Chromium, the site and Playwright read from the build, which nobody can read but not
# write, with the browser's settings and caches in the user's own home and its sound client's
# sockets in the user's runtime folder, as a desktop session has them. It passes, leaves its
# temporary folder empty (the browser's profile removed) and nothing running.
# usage: unprivileged_page_test.sh   (with the environment of the page's tests)
# shellcheck source=../unprivileged.sh
source "$(dirname "$0")/../unprivileged.sh"
home=$work/home
mkdir "$work/runtime"
chown nobody: "$work/runtime"
chmod 700 "$work/runtime"
check "the page's title test" NODE_PATH="$NODE_PATH" FRACTALS_SITE="$FRACTALS_SITE" \
  FRACTALS_SERVE="$FRACTALS_SERVE" FRACTALS_HEADLESS="$FRACTALS_HEADLESS" \
  XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
  XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
  XDG_RUNTIME_DIR="$work/runtime" npm_config_cache="$home/.npm" node "$(dirname "$(readlink -f "$0")")/title_test.js"
verdict "the page's title test passes as nobody and leaves nothing behind" "$work/tmp"
