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

# Why manifest line "$1 $2" of prefix $3 (whose real path is $4) cannot be one an install wrote,
# if it cannot: install writes "d ." and "KIND PATH" with PATH relative, without empty, "." or
# ".." parts, and the folder holding it inside the prefix, symbolic links followed.
refusal_of() {
  local kind=$1 path=$2 prefix=$3 real_prefix=$4 folder
  [ "$kind" = f ] || [ "$kind" = d ] || { echo "is not \"f PATH\" or \"d PATH\""; return; }
  [ "$kind $path" != "d ." ] || return 0
  case "/$path/" in
    //* | "/ "*) echo "is not a path relative to the prefix"; return ;;
    */./* | */../* | *//*) echo "has an empty, \".\" or \"..\" part"; return ;;
  esac
  folder=$(realpath -m -- "$prefix/$(dirname -- "$path")")
  [[ $folder == "$real_prefix" || $folder == "$real_prefix"/* ]] ||
    echo "leads outside the prefix, through a symbolic link, to $folder"
}

# Removes what the manifest lists. A manifest with a line that no install wrote is refused whole.
uninstall_from() {
  local prefix=$1 manifest entry kind path line=1 real_prefix why files=() folders=()
  manifest=$(manifest_of "$prefix")
  [ -f "$manifest" ] || fail "nothing was installed under $prefix by ./fractals install"
  [ "$(head -1 "$manifest")" = "# $prefix" ] ||
    fail "the manifest $manifest is not that of $prefix: nothing removed"
  real_prefix=$(realpath -m -- "$prefix")
  while IFS= read -r entry; do
    line=$((line + 1))
    kind=${entry%% *} path=${entry#* }
    [[ $entry == *" "* ]] || path=""
    why=$(refusal_of "$kind" "$path" "$prefix" "$real_prefix")
    [ -z "$why" ] || fail "line $line of the manifest $manifest (\"$entry\") $why: nothing removed"
    if [ "$kind" = f ]; then files+=("$path"); else folders+=("$path"); fi
  done < <(tail -n +2 "$manifest")
  for path in "${files[@]}"; do
    if [ -f "$prefix/$path" ] || [ -L "$prefix/$path" ]; then rm -f -- "$prefix/$path"; fi
  done
  # The deepest folders first (the prefix itself, ".", last); one that holds more stays.
  while IFS= read -r path; do
    [ -n "$path" ] || continue
    [ "$path" = . ] && path=""
    rmdir -- "$prefix${path:+/$path}" 2>/dev/null || true
  done < <(printf '%s\n' "${folders[@]}" | LC_ALL=C sort -r)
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
