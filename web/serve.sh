#!/usr/bin/env bash
# Serves the site in SITE_DIR on http://127.0.0.1:PORT/ (port 0: any free port) with Python's own
# static file server, printing its address; it runs until stopped.
# usage: serve.sh SITE_DIR PORT
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: serve.sh SITE_DIR PORT" >&2; exit 2; }
exec python3 -u -m http.server --bind 127.0.0.1 --directory "$1" "$2"
