#!/usr/bin/env bash
# Starts kepler in a private X server and D-Bus session with the accessibility bus, as a
# desktop with a screen reader does, and reads its window through AT-SPI (read_window.py).
#   screen_reader_test.sh KEPLER
set -euo pipefail
kepler=$1
here=$(cd "$(dirname "$0")" && pwd)

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
read -r -u "$displayfd" number
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# Qt joins the accessibility bus where a screen reader is running, or when asked to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Debian's Python, which has pyatspi, whatever python3 comes first on the PATH.
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  "$1" &
  program=$!
  status=0
  /usr/bin/python3 "$2/read_window.py" || status=$?
  kill $program $launcher 2>/dev/null || true
  wait $program 2>/dev/null || true
  exit $status' bash "$kepler" "$here"
