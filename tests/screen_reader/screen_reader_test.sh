#!/usr/bin/env bash
# Starts kepler on a desktop with the accessibility bus and reads its window through AT-SPI
# (read_window.py), as a screen reader reads it.
#   screen_reader_test.sh KEPLER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Debian's Python, which has pyatspi, whatever python3 comes first on the PATH.
exec "$here/accessible_desktop" bash -c '
  "$1" &
  program=$!
  status=0
  /usr/bin/python3 "$2/read_window.py" || status=$?
  kill $program 2>/dev/null || true
  wait $program 2>/dev/null || true
  exit $status' bash "$1" "$here"
