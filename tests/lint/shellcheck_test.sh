#!/usr/bin/env bash
# Every shell script of the project passes shellcheck (with the settings of .shellcheckrc): the
# files ending in .sh and those that start with a shell's #! line.
# usage: shellcheck_test.sh SOURCE_DIR
# shellcheck source=sources.sh
source "$(dirname "$0")/sources.sh" "$1"

scripts=()
while IFS= read -r f; do
  if [[ $f == *.sh ]] || head -1 "$f" | grep -Eq '^#!.*\b(ba|da)?sh\b'; then scripts+=("$f"); fi
done < <(project_files | grep -Ev '\.(png|gif|svg|wasm|ico|json|js|css|html|cpp|h|txt|md|py)$')
[ ${#scripts[@]} -gt 0 ] || { echo "FAIL: no shell scripts found in $PWD"; exit 1; }

status=0
report=$(shellcheck -f gcc "${scripts[@]}" 2>&1) || status=$?
if [ "$status" != 0 ]; then
  echo "$report"
  echo "FAIL: shellcheck finds $(grep -c ': \(error\|warning\|note\|style\): ' <<<"$report")" \
    "problems above (FILE:LINE:COLUMN, in $PWD). Fix each and check with"
  echo "  shellcheck $(cut -d: -f1 <<<"$report" | sort -u | tr '\n' ' ')"
  echo "Where shellcheck is wrong, disable the check on the line before, saying why:"
  echo "  # shellcheck disable=SC1234  # the reason"
  exit 1
fi
echo "shellcheck finds nothing in ${#scripts[@]} scripts"
