#!/usr/bin/env bash
# The Windows installer under wine, as a user without administrator rights meets it: installed
# silently, it puts the executables in %LOCALAPPDATA%\Programs\Fractals, a Start menu entry for
# each executable, and an entry in the installed programs with the version; a program started
# as its entry says opens its window; uninstalled silently, nothing of it is left, neither files
# nor the registry key. The zip holds the same executables.
# usage: installer_test.sh INSTALLER.EXE ZIP VERSION EXECUTABLES...
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=../window/display.sh
source "$here/../window/display.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"
installer=$1 zip=$2 version=$3
shift 3
executables=("$@" headless)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Fractals'

user_dir=$(echo "$WINEPREFIX"/drive_c/users/*/AppData)
[ -d "$user_dir" ] || fail "no user folder in wine's prefix"
programs="$user_dir/Local/Programs/Fractals"
menu="$user_dir/Roaming/Microsoft/Windows/Start Menu/Programs/Fractals"
# The installer's own copy of the snapshot of the prefix before, to see what it left.
before=$(find "$WINEPREFIX/drive_c" | sort)

start_display  # before wine starts its desktop, which every window of the prefix then shares
wine_run 60 "$installer" /S >/dev/null 2>&1 || fail "the installer ended with status $?"
for exe in "${executables[@]}"; do
  [ -f "$programs/$exe.exe" ] || fail "the installer did not put $exe.exe in $programs"
done
[ -f "$programs/uninstall.exe" ] && [ -f "$programs/README.txt" ] ||
  fail "the installer left out the uninstaller or the README"
entries=$(find "$menu" -name '*.lnk' | wc -l)
[ "$entries" = $(($# )) ] || fail "$entries Start menu entries, not $#"
[ -f "$menu/Murvane.lnk" ] && [ -f "$menu/Murvane (second form).lnk" ] ||
  fail "no Start menu entries for murvane's forms: $(ls "$menu")"
wine_run 30 reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "REG_SZ *$version" ||
  fail "the installed programs do not list Fractals $version"
wine_run 30 reg query "$key" /v UninstallString 2>/dev/null | grep -q 'uninstall.exe' ||
  fail "the installed programs' entry names no uninstaller"

# A program started as its Start menu entry says (its target, which the entry keeps as text; wine
# leaves launching an entry to the desktop it runs on).
target=$(strings -a "$menu/Growth (second form).lnk" | grep -m1 -i '^C:.*\.exe$') ||
  fail "the Start menu entry of growth-2 names no executable"
target=$(wine_run 30 winepath -u "$target" 2>/dev/null)
[ "$target" -ef "$programs/growth-2.exe" ] || fail "the entry of growth-2 starts $target"
start_program timeout 30 wine "$target"
window=$(window_of growth-2) || fail "the Start menu entry's growth-2 opened no window"
press "$window" alt+F4
await_exit "$program_pid" 5
[ "$exit_status" = 0 ] || fail "growth-2, started as its entry says, ended with status $exit_status"

wine_run 60 "$programs/uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with status $?"
# The uninstaller works from a copy of itself in a temporary folder, and returns at once; its
# folder goes last.
await 30 test ! -e "$programs" || fail "the uninstaller left $(ls -A "$programs")"
[ ! -e "$menu" ] || fail "the uninstaller left the Start menu's $(ls -A "$menu")"
wine_run 30 reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left the registry key $key"
left=$(comm -13 <(echo "$before") <(find "$WINEPREFIX/drive_c" | sort) | grep -iv '/temp\|/windows/' || true)
[ -z "$left" ] || fail "the install left: $left"

# The zip: the same executables and the README, in a folder of the version.
listed=$(unzip -Z1 "$zip" | sort)
expected=$( (printf 'fractals-%s-windows/\n' "$version"; printf "fractals-$version-windows/%s.exe\n" "${executables[@]}"; echo "fractals-$version-windows/README.txt") | sort)
[ "$listed" = "$expected" ] || fail "the zip holds $(echo "$listed" | tr '\n' ' ')"
echo "installed ${#executables[@]} executables and $entries Start menu entries, started growth-2 as its entry says, uninstalled leaving nothing; the zip holds the same"
