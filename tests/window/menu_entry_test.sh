#!/usr/bin/env bash
# The installed programs as a desktop starts them: murvane by its menu entry's Exec line and
# telvask's second form by its entry's action reach their title screens in a real window, whose
# class is the entry's StartupWMClass (so a task bar ties the window to the entry) and whose icon
# is its program's icon, as xprop reads them back; under a window manager (openbox), as the
# window manager itself reads the class.
# usage: [WINDOW_MANAGER=openbox] menu_entry_test.sh BUILD_DIR
# shellcheck source=display.sh
source "$(dirname "$0")/display.sh"
build=$(readlink -f "$1")
desktop=${WINDOW_MANAGER:-bare}
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null || fail "cmake --install failed"
# The installed headless runner draws the expected title screens (display.sh runs $bin/headless).
mkdir "$work/runner"
ln -s "$prefix/bin/fractals-headless" "$work/runner/headless"
bin="$work/runner"

# value ENTRY GROUP KEY: a key's value in a group of a desktop entry.
value() { sed -n "/^\[$2\]/,/^\[/s/^$3=//p" "$1"; }
# The executable that an Exec value runs: its one quoted argument, unescaped.
exec_path() { sed -n 's/^"\(.*\)"$/\1/; T; s/\\\(.\)/\1/g; p' <<<"$1"; }

# The window's icon as xprop reads it, one ARGB value a line, after its width and height.
window_icon() {
  xprop -id "$1" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n'
}
# The installed icon of that size in the same form.
installed_icon() {
  echo "$2"
  echo "$2"
  convert "$1" -depth 8 rgb:- | od -An -tu1 -v |
    awk '{ for (i = 1; i <= NF; i++) v[n++] = $i }
         END { for (i = 0; i < n; i += 3)
                 printf "%.0f\n", 4278190080 + v[i] * 65536 + v[i + 1] * 256 + v[i + 2] }'
}

# Sets $window to the window titled exactly $1, once it is mapped. A search fails when a window
# goes while it looks (the window manager's frame of the last program's), so it is tried again.
find_window() {
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$window" ]
}

start_display
launched=()
for launch in "murvane Desktop Entry" "telvask Desktop Action second-form"; do
  read -r program group <<<"$launch"
  entry="$prefix/share/applications/fractals-$program.desktop"
  exe=$(exec_path "$(value "$entry" "$group" Exec)")
  [ -x "$exe" ] || fail "$program's entry ($group) runs \"$exe\""
  name=$(basename "$exe")
  start_program "$exe"
  await 10 find_window "$name" || fail "no window titled $name from $program's entry"
  await_title "$window" "$name"

  class=$(xprop -id "$window" -notype WM_CLASS | sed 's/^WM_CLASS = //')
  wanted=$(value "$entry" "Desktop Entry" StartupWMClass)
  [ -n "$wanted" ] && [ "$class" = "\"$wanted\", \"$wanted\"" ] ||
    fail "the window of $name has class $class, its entry StartupWMClass=$wanted"
  if [ "$desktop" = openbox ]; then
    # openbox notes the class it took the window to have on the window itself.
    await 5 sh -c "xprop -id $window -notype _OB_APP_CLASS | grep -qF '= \"$wanted\"'" ||
      fail "openbox took $name's window to be of class" \
        "$(xprop -id "$window" -notype _OB_APP_CLASS), not $wanted"
  fi
  icon=$(window_icon "$window")
  size=$(head -1 <<<"$icon")
  [[ $size =~ ^[0-9]+$ ]] || fail "the window of $name has no icon: $icon"
  installed="$prefix/share/icons/hicolor/${size}x$size/apps/fractals-$program.png"
  [ "$icon" = "$(installed_icon "$installed" "$size")" ] ||
    fail "the window of $name does not show $program's $size px icon"
  kill "$program_pid"
  await_exit "$program_pid" 5
  launched+=("$name (class $wanted, its $size px icon)")
done
echo "started from their menu entries ($desktop): ${launched[*]}"
