#!/usr/bin/env bash
# The Windows window's keys under wine: the window's key test, with the Windows key printer.
# usage: key_codes_test.sh WINDOW_KEYS.EXE CLOSE_WINDOW
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=wine.sh
source "$here/wine.sh"
printer="$wine_work/window_keys"
printf '#!/usr/bin/env bash\nexec wine %q "$@"\n' "$1" >"$printer"
chmod +x "$printer"
bash "$here/../window/key_codes_test.sh" "$printer" "$2"
