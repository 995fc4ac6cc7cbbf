#!/usr/bin/env bash
# The Windows runner's traces, standard error and statuses are the recorded ones, byte for byte:
# the recorded runs of one executable, by headless.exe under wine.
# usage: recorded_traces_test.sh HEADLESS.EXE EXECUTABLE
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=wine.sh
source "$here/wine.sh"
runner="$wine_work/headless"
printf '#!/usr/bin/env bash\nexec timeout 30 wine %q "$@"\n' "$1" >"$runner"
chmod +x "$runner"
bash "$here/../traces/recorded_traces_test.sh" "$runner" "$2"
