#!/usr/bin/env bash
# The bench's count of a process tree's CPU (tree_cpu_ns, beside cpu_ns in display.sh) takes in
# what a process's descendants use while they live and what its children used before they ended,
# and nothing of a process outside the tree. Each process below burns a set amount of its own
# CPU time, whatever the machine's load.
set -euo pipefail
# shellcheck source=display.sh
source "$(dirname "$(readlink -f "$0")")/display.sh"

# Burns $1 ms of CPU in the calling (sub)shell, by its own count.
burn() {
  local ran _
  while read -r ran _ <"/proc/$BASHPID/schedstat" && [ "$ran" -lt $(($1 * 1000000)) ]; do :; done
}
export -f burn

# Beside the tree, a process that burns 400 ms. The tree: a parent that waits for a child
# burning 300 ms (so ended), then starts one burning 200 ms that stays (a grandchild of the test,
# which tells its pid when it has burnt them).
(burn 400; exec sleep 60) &
outside=$!
pids+=("$outside")
# shellcheck disable=SC2016  # the inner shell's
bash -c '(burn 300); (burn 200; echo "$BASHPID" >"$1"; exec sleep 60) & wait' inner \
  "$work/staying" &
parent=$!
pids+=("$parent")
await 30 test -s "$work/staying" || fail "the tree's processes did not burn their CPU in 30 s"
pids+=("$(cat "$work/staying")")
await 30 test "$(cpu_ns "$outside")" -ge 400000000 || fail "the process beside did not burn"

used_ms=$(($(tree_cpu_ns "$parent") / 1000000))
# At least the two children's 500 ms (less a tick where the ended one's is counted in ticks); at
# most that and the shells' own work, never the 400 ms beside.
[ "$used_ms" -ge 480 ] || fail "the tree used $used_ms ms by the count, not the 500 ms it burnt"
[ "$used_ms" -lt 800 ] || fail "the tree used $used_ms ms by the count, more than it burnt"
echo "the tree used $used_ms ms of CPU by the count (500 burnt)"
