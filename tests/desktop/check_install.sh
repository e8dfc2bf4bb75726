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
  usr/share/doc/kepler/changelog.gz
  usr/share/man/man1/kepler.1.gz
  usr/share/man/de/man1/kepler.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=(usr/share/icons/hicolor/${size}x${size}/apps/$id.png)
done
for file in "${expected[@]}"; do
  [ -s "$root/$file" ] || { echo "missing after install: /$file"; exit 1; }
done

desktop-file-validate "$root/usr/share/applications/$id.desktop"
grep -qx 'Name=Keplersche Gesetze' "$root/usr/share/applications/$id.desktop"
# One main category, so that a menu lists it once: under Education, as astronomy.
grep -qx 'Categories=Education;Astronomy;' "$root/usr/share/applications/$id.desktop"
# The three views as the desktop entry's actions, each starting the animation.
for law in 1 2 3; do
  grep -qx "Exec=kepler --view $law --run" "$root/usr/share/applications/$id.desktop"
done
for page in usr/share/man/man1/kepler.1.gz usr/share/man/de/man1/kepler.1.gz; do
  warnings=$(man --warnings -E UTF-8 -l "$root/$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || { echo "/$page: $warnings"; exit 1; }
  grep -q 'eccentricity' <<< "$(zcat "$root/$page")" || { echo "/$page names no options"; exit 1; }
done
# AppStream 1.0 asks for a homepage, which the program does not have; that alone it may miss.
homepage=()
appstream=$(appstreamcli --version | grep -o '[0-9][0-9.]*' | head -n 1)
[ "$(printf '1.0\n%s\n' "$appstream" | sort -V | head -n 1)" = 1.0 ] &&
  homepage=(--override url-homepage-missing=info)
appstreamcli validate --no-net "${homepage[@]}" "$root/usr/share/metainfo/$id.metainfo.xml"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/$id.metainfo.xml"
grep -qx 'License: GPL-3+' "$root/usr/share/doc/kepler/copyright"
echo "installed and valid: ${#expected[@]} files"
