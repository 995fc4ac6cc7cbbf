#!/usr/bin/env bash
# Installs a build under a prefix, and removes exactly what installs put there: every prefix has
# a manifest of its own, kept in the user's state folder under a name made from the prefix, which
# lists the files the installs laid out and the folders they made. Paths in it are relative to
# the prefix; nothing outside the prefix is ever removed, and a folder only when it is empty.
# usage: prefix_install.sh install BUILD_DIR PREFIX | uninstall PREFIX
set -euo pipefail

fail() {
  echo "$*" >&2
  exit 1
}

# The prefix as an absolute path without . or .. parts (symbolic links are kept as named).
absolute() {
  [[ $1 != *$'\n'* ]] || fail "a prefix with a line break in it cannot be listed: $1"
  realpath -ms -- "$1"
}

manifest_of() {
  local states=${XDG_STATE_HOME:-$HOME/.local/state}/fractals/installs
  echo "$states/$(printf '%s' "$1" | sha256sum | cut -d' ' -f1).list"
}

# Lines "f PATH" (a file or link) and "d PATH" (a folder the installs made) after "# PREFIX".
install_into() {
  local build=$1 prefix=$2 manifest entry
  manifest=$(manifest_of "$prefix")
  stage=$(mktemp -d)  # global: the trap removes it
  trap 'rm -rf "$stage"' EXIT
  # What the install lays out, learnt from an install into a staging folder: the folders it
  # would make are those that do not yet exist.
  DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" --strip >/dev/null
  {
    [ ! -f "$manifest" ] || grep -v '^#' "$manifest"
    (cd "$stage$prefix" && find . -mindepth 1 \( -type f -o -type l \) -printf 'f %P\n')
    [ -d "$prefix" ] || echo "d ."
    (cd "$stage$prefix" && find . -mindepth 1 -type d -printf '%P\n') | while IFS= read -r entry; do
      [ -d "$prefix/$entry" ] || echo "d $entry"
    done
  } | LC_ALL=C sort -u >"$stage/manifest"
  cmake --install "$build" --prefix "$prefix" --strip >/dev/null
  mkdir -p "$(dirname "$manifest")"
  { echo "# $prefix"; cat "$stage/manifest"; } >"$manifest"
  summarise "$prefix" "$stage/manifest"
}

# What the install laid out, in a few lines, and whether its programs can be run by name.
summarise() {
  local prefix=$1 listed=$2 bindir
  bindir=$(sed -n 's#^f \(bin\|games\)/.*#\1#p' "$listed" | head -1)
  echo "Installed under $prefix: $(grep -c '^f ' "$listed") files, the programs in" \
    "$prefix/$bindir, their menu entries (Games) and icons, and the manual page (man fractals)."
  echo "./fractals uninstall $prefix removes them."
  case ":$PATH:" in
    *":$prefix/$bindir:"*) ;;
    *) echo "$prefix/$bindir is not on your PATH: the menu entries work, but to run the" \
      "programs by name add it (for instance in ~/.profile: PATH=\"$prefix/$bindir:\$PATH\")." ;;
  esac
}

# Removes what the manifest lists; an entry that climbs out of the prefix is refused.
uninstall_from() {
  local prefix=$1 manifest kind path
  manifest=$(manifest_of "$prefix")
  [ -f "$manifest" ] || fail "nothing was installed under $prefix by ./fractals install"
  while IFS=' ' read -r kind path; do
    case "/$path/" in
      */../* | //*) fail "the manifest $manifest names $path, outside $prefix: nothing removed" ;;
    esac
  done < <(grep -v '^#' "$manifest")
  while IFS=' ' read -r kind path; do
    [ "$kind" = f ] && { [ -f "$prefix/$path" ] || [ -L "$prefix/$path" ]; } &&
      rm -f -- "$prefix/$path"
  done < <(grep '^f ' "$manifest")
  # The deepest folders first (the prefix itself, ".", last); one that holds more stays.
  while IFS=' ' read -r kind path; do
    [ "$path" = . ] && path=""
    rmdir -- "$prefix${path:+/$path}" 2>/dev/null || true
  done < <(grep '^d ' "$manifest" | LC_ALL=C sort -r)
  rm -f -- "$manifest"
  # The state folders too, once no other prefix's manifest is left in them.
  rmdir -- "$(dirname "$manifest")" "$(dirname "$(dirname "$manifest")")" 2>/dev/null || true
  echo "Removed what ./fractals install put under $prefix"
}

case "${1:-}" in
  install)
    [ $# -eq 3 ] || fail "usage: prefix_install.sh install BUILD_DIR PREFIX"
    install_into "$2" "$(absolute "$3")"
    ;;
  uninstall)
    [ $# -eq 2 ] || fail "usage: prefix_install.sh uninstall PREFIX"
    uninstall_from "$(absolute "$2")"
    ;;
  *) fail "usage: prefix_install.sh install BUILD_DIR PREFIX | uninstall PREFIX" ;;
esac
