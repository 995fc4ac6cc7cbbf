#!/usr/bin/env bash
# Runs one fuzz target for FRACTALS_FUZZ_SECONDS (30 by default), starting from its seeds and
# the corpus it built in earlier runs. An input that crashes, hangs or draws a sanitizer report
# is written next to the target as crash-*, timeout-* or leak-* and the run fails.
# usage: run_fuzzer.sh TARGET SEED_FOLDER
set -euo pipefail
target=$1 seeds=$2
corpus="$target.corpus"
mkdir -p "$corpus"
exec "$target" -max_total_time="${FRACTALS_FUZZ_SECONDS:-30}" -timeout=5 \
  -print_final_stats=1 -artifact_prefix="$target-" "$corpus" "$seeds"
