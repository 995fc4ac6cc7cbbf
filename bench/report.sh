# shellcheck shell=bash
# report FIGURE VALUE UNIT REFERENCE_NAME REFERENCE LOW HIGH: one line in the benchmark's own
# form, the ratio VALUE / REFERENCE with its target LOW to HIGH (LOW 0 for "at most HIGH").
report() {
  awk -v f="$1" -v v="$2" -v u="$3" -v rn="$4" -v r="$5" -v lo="$6" -v hi="$7" 'BEGIN {
    ratio = v / r
    target = (lo > 0) ? lo " to " hi : "<= " hi
    verdict = (ratio >= lo && ratio <= hi) ? "holds" : "MISSED"
    printf "%s = %.4g %s; %s = %.4g %s; %.2f (target %s) %s\n", f, v, u, rn, r, u, ratio, target,
      verdict
  }'
}
