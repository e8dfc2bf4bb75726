#!/usr/bin/env bash
# Installs the program into a scratch root and checks what a desktop needs to find, list and
# start it: the binary, the desktop entry, the AppStream metadata and the icon in every size.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr > /dev/null
id=de.keplersche_gesetze.Kepler
expected=(
  usr/bin/kepler
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/doc/kepler/copyright
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=(usr/share/icons/hicolor/${size}x${size}/apps/$id.png)
done
for file in "${expected[@]}"; do
  [ -s "$root/$file" ] || { echo "missing after install: /$file"; exit 1; }
done

desktop-file-validate "$root/usr/share/applications/$id.desktop"
grep -qx 'Name=Keplersche Gesetze' "$root/usr/share/applications/$id.desktop"
grep -qx 'Categories=Education;Science;' "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/$id.metainfo.xml"
grep -qx 'License: GPL-3+' "$root/usr/share/doc/kepler/copyright"
echo "installed and valid: ${#expected[@]} files"
