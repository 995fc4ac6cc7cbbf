# shellcheck shell=bash
# The lint tests' helper: the project's files of a kind, one a line, relative to the source folder
# $1 (the working directory from here on): those git tracks and those it would add, or every file
# outside the build folders where there is no git.
set -euo pipefail
cd "$1"
project_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard | while IFS= read -r f; do
      [ -f "$f" ] && echo "$f"
    done
  else
    find . -path './build*' -prune -o -name node_modules -prune -o -path ./.git -prune -o \
      -type f -printf '%P\n'
  fi
}
