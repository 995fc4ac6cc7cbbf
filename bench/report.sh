# shellcheck shell=bash
# report FIGURE VALUE UNIT REFERENCE_NAME REFERENCE LOW HIGH [RATIO_LOW RATIO_HIGH [RATIO]]: one
# line in the benchmark's own form, the ratio VALUE / REFERENCE with its target LOW to HIGH (LOW 0
# for "at most HIGH"; both - for a figure given only to read others by, "(no target)"). Given the
# spread of the ratio over repeated measurements (RATIO_LOW to RATIO_HIGH), the target is missed
# only when the whole spread misses it: a ratio outside the target whose spread reaches into it
# "holds within the noise". Figures measured in turns with
# their references give RATIO, the median of the turns' ratios, which is then the ratio (a busy
# spell falls on both sides of a turn, but not on the medians of each side alike). A figure or
# reference that is not a number (one that was not measured) misses its target.
report() {
  awk -v f="$1" -v v="$2" -v u="$3" -v rn="$4" -v r="$5" -v lo="$6" -v hi="$7" -v slo="${8:-}" \
    -v shi="${9:-}" -v given="${10:-}" 'function number(x) { return x ~ /^[-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$/ }
  BEGIN {
    if (!number(v) || !number(r) || r == 0) {
      printf "%s = \"%s\" %s; %s = \"%s\" %s; not measured MISSED\n", f, v, u, rn, r, u
      exit
    }
    ratio = (given != "") ? given : v / r
    spread = (slo != "") ? sprintf(" (%.2f-%.2f)", slo, shi) : ""
    if (lo == "-" && hi == "-") said = "(no target)"
    else {
      if (ratio >= lo && ratio <= hi) verdict = "holds"
      else if (slo != "" && shi >= lo && slo <= hi) verdict = "holds within the noise"
      else verdict = "MISSED"
      said = "(target " ((lo > 0) ? lo " to " hi : "<= " hi) ") " verdict
    }
    printf "%s = %.4g %s; %s = %.4g %s; %.2f%s %s\n", f, v, u, rn, r, u, ratio, spread, said
  }'
}
