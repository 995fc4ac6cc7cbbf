#!/usr/bin/env bash
# The browser version's own figures, each beside its target as a ratio: the size of the page and
# its code as a server sends them compressed, an unpaced murvane run in Chromium against the
# native headless run of the same seed, the time from navigation to the first title frame, and
# murvane's paced run against its drawn pixel area at 1,000,000 pixels a second, the CPU that
# the page's main thread took over that run against the window process's over the same run (in
# turns, bench/paced_window_run.sh), that CPU with the live figures panel shown against the same
# run with it hidden, the frames of a recording over murvane's still title and its growth
# (ffprobe counts them) against the display's frames over it, the time the page takes to make
# the GIF of murvane's run against the native runner's, and the length of the link to each
# program's standard run against its budget of 100 characters, beside them the CPU of a bare
# page whose canvas changes at every frame (for reading the page's CPU, no target); then the
# screen's share of the view on phones held sideways against the least size asked of it, the
# layout shift while a program's page gets ready, the bytes a first visit fetches against those
# of the files it fetched, and the module instances alive after twenty runs against after one;
# and murvane unpaced and paced in Firefox and in WebKit against the same native run and drawn
# area.
# usage: web_figures.sh WEB_BUILD_DIR BIN_DIR FRACTALS_BENCH
#   (the site is in WEB_BUILD_DIR/site, playwright-core is installed in WEB_BUILD_DIR/playwright;
#   the benchmark program counts the drawn area)
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=report.sh
source "$here/report.sh"
site=$(readlink -f "$1/site") node_dir=$1/playwright bin=$2 bench=$3

mkdir -p "$node_dir"
cp "$here/../tests/web/package.json" "$here/../tests/web/package-lock.json" "$node_dir"
(cd "$node_dir" && npm ci --no-audit --no-fund >/dev/null)
export NODE_PATH
NODE_PATH=$(readlink -f "$node_dir/node_modules")

bytes=0
# Every file of the site but the pictures and icons.
while read -r file; do
  bytes=$((bytes + $(gzip -9 -c "$file" | wc -c)))
done < <(find "$site" -type f ! -name '*.png')
report "the page, its code, manifest and worker, gzip -9 (pictures aside)" \
  "$(awk -v b=$bytes 'BEGIN { print b / 1024 }')" KB budget 400 0 1

# The best of 5 wall times of a command, in milliseconds.
best_ms() {
  local best=
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
  done
  echo "$best"
}
native_gif_ms=$(best_ms "$bin/headless" murvane --seed 1 --keys x --gif /dev/null)

# The figures measured in turns with their references, each with the spread of its ratio
# (web_figures.js).
read -r browser_ms native_ms run_low run_high first_frame_ms first_frame_low first_frame_high \
  paced_ms page_cpu window_cpu \
  window_low window_high page_cpu_hidden shown_low shown_high recorded_frames display_frames \
  frames_low frames_high run_ratio window_ratio shown_ratio frames_ratio page_gif_ms \
  bare_page_cpu links < <(FRACTALS_SITE=$site FRACTALS_HEADLESS="$bin/headless" \
  FRACTALS_BIN="$bin" PROGRAMS_TABLE="$here/../programs.tsv" \
  FRACTALS_SERVE="$here/../web/serve.sh" node "$here/web_figures.js")
report "murvane unpaced in Chromium, seed 1, key to bell (median of 5 in turns)" "$browser_ms" ms \
  "the native headless run" "$native_ms" 0 2 "$run_low" "$run_high" "$run_ratio"
report "the page's own time from navigation to the first title frame, the gate clicked at once" \
  "$first_frame_ms" ms budget 300 0 1 "$(awk -v t="$first_frame_low" 'BEGIN { print t / 300 }')" \
  "$(awk -v t="$first_frame_high" 'BEGIN { print t / 300 }')"
area=$("$bench" --drawn murvane --seed 1 --keys x)
report "murvane paced in Chromium, seed 1, key to bell" \
  "$(awk -v t="$paced_ms" 'BEGIN { print t / 1e3 }')" s \
  "its $area drawn pixels at 1,000,000 a second" "$(awk -v a="$area" 'BEGIN { print a / 1e6 }')" \
  0.9 1.1
# The same murvane runs in the other engines: unpaced in turns with the native run, paced against
# its drawn area.
for engine in Firefox WebKit; do
  read -r engine_ms engine_native_ms engine_low engine_high engine_paced_ms engine_ratio < <(
    FRACTALS_ENGINE=${engine,,} FRACTALS_SITE=$site FRACTALS_HEADLESS="$bin/headless" \
      FRACTALS_SERVE="$here/../web/serve.sh" node "$here/web_engines.js")
  report "murvane unpaced in $engine, seed 1, key to bell (median of 3 in turns)" "$engine_ms" ms \
    "the native headless run" "$engine_native_ms" 0 2 "$engine_low" "$engine_high" \
    "$engine_ratio"
  report "murvane paced in $engine, seed 1, key to bell" \
    "$(awk -v t="$engine_paced_ms" 'BEGIN { print t / 1e3 }')" s \
    "its $area drawn pixels at 1,000,000 a second" "$(awk -v a="$area" 'BEGIN { print a / 1e6 }')" \
    0.9 1.1
done
report "frames of a recording over murvane's still title and its growth, from 0.5 s on (median of 3)" \
  "$recorded_frames" frames "the display's frames" "$display_frames" 0.95 1.05 \
  "$frames_low" "$frames_high" "$frames_ratio"
report "the page making the GIF of murvane's run, seed 1, at 1 ×" "$page_gif_ms" ms \
  "the native runner's --gif" "$native_gif_ms" 0 2
read -ra link_lengths <<<"$links"
for ((i = 0; i < ${#link_lengths[@]}; i += 2)); do
  report "the link to ${link_lengths[i]}'s standard run" "${link_lengths[i + 1]}" characters \
    budget 100 0 1
done
report "CPU of the page's main thread while paced murvane grows (5 in turns with the window)" \
  "$page_cpu" "% of a core" "the window process's" "$window_cpu" 0 1.5 "$window_low" "$window_high" \
  "$window_ratio"
# Not a target: what Chromium's main thread takes for a canvas that changes at every frame with
# no page around it, which the page's figure above cannot go under.
report "CPU of a bare page's main thread, a small box put at every frame (5 in turns)" \
  "$bare_page_cpu" "% of a core" "the window process's" "$window_cpu" - -
report "CPU of the page's main thread while paced murvane grows, its figures shown (5 in turns)" \
  "$page_cpu" "% of a core" "the figures hidden" "$page_cpu_hidden" 0 1.2 "$shown_low" \
  "$shown_high" \
  "$shown_ratio"

read -r share_844 share_640 cls_desktop cls_phone list_fetched list_needed page_fetched \
  page_needed alive_one alive_twenty < <(FRACTALS_SITE=$site \
  FRACTALS_SERVE="$here/../web/serve.sh" node "$here/web_room_figures.js")
report "the screen's share of the view at 844 x 390 sideways" "$share_844" % \
  "440 x 330 of it" "$(awk 'BEGIN { print 100 * 440 * 330 / (844 * 390) }')" 1 100
report "the screen's share of the view at 640 x 360 sideways" "$share_640" % \
  "400 x 300 of it" "$(awk 'BEGIN { print 100 * 400 * 300 / (640 * 360) }')" 1 100
report "layout shift while murvane's page gets ready, 1366 x 768" "$cls_desktop" "" budget 0.1 0 1
report "layout shift while murvane's page gets ready, phone 390 x 844" "$cls_phone" "" \
  budget 0.1 0 1
report "bytes a first visit to the list fetches, its worker's included" \
  "$(awk -v b="$list_fetched" 'BEGIN { print b / 1024 }')" KB "the files fetched" \
  "$(awk -v b="$list_needed" 'BEGIN { print b / 1024 }')" 0 1.1
report "bytes a first visit to murvane's page fetches, its worker's included" \
  "$(awk -v b="$page_fetched" 'BEGIN { print b / 1024 }')" KB "the files fetched" \
  "$(awk -v b="$page_needed" 'BEGIN { print b / 1024 }')" 0 1.1
report "module instances alive after 20 runs of murvane" "$alive_twenty" instances \
  "after 1 run" "$alive_one" 0 1
report "module instances alive after 20 runs of murvane" "$alive_twenty" instances budget 2 0 1
