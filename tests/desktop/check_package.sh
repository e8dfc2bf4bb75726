#!/usr/bin/env bash
# Builds the Debian package and has Debian's own checker, lintian, look at it: it must report,
# with its informational tags too, nothing but the overrides the package carries (the project's
# maintainer address, whose reason the package gives).
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" > /dev/null
package=$(find "$out" -maxdepth 1 -name '*.deb')
report=$(lintian --info --tag-display-limit 0 "$package" 2>&1 | grep -v 'running with root privileges' || true)
if [ -n "$report" ]; then
  echo "lintian reports on $package:"
  echo "$report"
  exit 1
fi
# (Read whole first: grep -q ends at its match, and the writer's broken pipe would fail the test.)
info=$(dpkg-deb -I "$package")
grep -q '^  A teaching program in one window' <<< "$info" || { echo "no extended description"; exit 1; }
echo "lintian reports nothing on $(basename "$package")"
