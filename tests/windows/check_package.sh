#!/usr/bin/env bash
# kepler.exe, as handed out beside the MSI and the zip, is one file a teacher can copy: it needs no DLL but Windows' own, and carries its
# icon, its version resource and its manifest. The zip holds it with the licences of all it contains.
#   check_package.sh KEPLER_EXE KEPLER_ZIP VERSION KEPLER_MSI
set -euo pipefail
exe=$1 zip=$2 version=$3 msi=$4
failed=0
fail() { echo "FAIL: $*"; failed=1; }

imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
echo "imports: $(echo $imports)"
# Windows' own libraries (those of Windows 10 and 11: Qt 6.8 adds Direct3D 12 and the device
# set-up functions); Qt, the C++ runtime and MinGW's threads are linked in.
system='^(advapi32|authz|comdlg32|d3d9|d3d11|d3d12|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|setupapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|api-ms-win-[a-z0-9-]+)\.dll$'
while read -r dll; do
  echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system" || fail "imports $dll, which Windows does not have"
done <<<"$imports"

# The version resource's strings, as Explorer shows them: UTF-16, each value after its name.
resource_value() {
  wrestool -x --raw --type=16 "$exe" | python3 -c '
import re, sys
text = sys.stdin.buffer.read().decode("utf-16-le", errors="replace")
found = re.search(re.escape(sys.argv[1]) + "\\x00+([^\\x00]*)", text)
print(found.group(1) if found else "")' "$1"
}
for pair in "ProductName=Keplersche Gesetze" "FileDescription=Keplersche Gesetze" \
  "FileVersion=$version" "ProductVersion=$version" "OriginalFilename=kepler.exe" \
  "LegalCopyright=© 2026 kepler maintainers, GPL-3.0-or-later" "CompanyName=kepler maintainers"; do
  name=${pair%%=*} value=${pair#*=}
  [ "$(resource_value "$name")" = "$value" ] || fail "version resource: $name is not \"$value\""
done

# The manifest Windows reads before it starts the program: visual styles, the screen's own
# pixels on every monitor, the Windows versions it runs on.
manifest=$(wrestool -x --raw --type=24 --name=1 "$exe" 2>/dev/null || true)
for part in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
  '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
  '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' 'level="asInvoker"'; do
  grep -qF "$part" <<<"$manifest" || fail "the manifest lacks $part"
done

# The icon Explorer shows: the program's icon in its seven sizes.
sizes=$(wrestool -x --type=group_icon "$exe" | identify -format '%w ' ico:- 2>/dev/null || true)
[ "$sizes" = "16 24 32 48 64 128 256 " ] || fail "icon sizes are \"$sizes\""
listing=$(cmake -E tar tf "$zip")
[ "$(sort <<<"$listing" | tr '\n' ' ')" = "LICENSE.txt THIRD-PARTY-NOTICES.txt kepler.exe " ] ||
  fail "the zip holds: $(echo $listing)"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
grep -q 'GNU GENERAL PUBLIC LICENSE' "$unpacked/LICENSE.txt" || fail "LICENSE.txt is not the GPL"
# What a static Qt built with its bundled libraries is sure to hold, and Qt's own licence.
for part in 'GNU LESSER GENERAL PUBLIC LICENSE' 'Freetype' 'HarfBuzz' 'zlib' 'libpng' \
  'libjpeg' 'PCRE2' 'Decimal-Binary Conversion'; do
  grep -qi "$part" "$unpacked/THIRD-PARTY-NOTICES.txt" || fail "the notices lack $part"
done
# What deployment tools read of the MSI: the program's file version in the File table, as the
# program's own (else Windows Installer takes it as unversioned), and German as its language.
file=$(msiinfo export "$msi" File | awk -F '\t' '$1 == "kepler.exe" { print $5 " " $6 }')
[ "$file" = "$version.0 1031" ] || fail "the MSI's File table gives kepler.exe \"$file\""
template=$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p')
[ "$template" = "x64;1031" ] || fail "the MSI's summary gives the template \"$template\""
comments=$(msiinfo suminfo "$msi" | sed -n 's/^Comments: //p')
[ "$comments" = "Installiert Keplersche Gesetze für alle Benutzer des Rechners." ] ||
  fail "the MSI's summary says \"$comments\""
# A rebuild of this version replaces the one installed: the upgrade row reaches this version and
# includes it (512); a newer version is only detected, to refuse a downgrade.
upgrade=$(msiinfo export "$msi" Upgrade | tr -d '\r' | awk -F '\t' '$7 == "WIX_UPGRADE_DETECTED" { print $3 " " $5 }')
[ "$upgrade" = "$version $((1 + 512))" ] || fail "the MSI's upgrade row is \"$upgrade\""
# The shortcut in the machine's Start menu: a per-machine install (ALLUSERS 1) puts
# ProgramMenuFolder there, whatever Wine shows.
shortcut=$(msiinfo export "$msi" Shortcut | tr -d '\r' | awk -F '\t' '$1 == "StartMenuShortcut" { print $2 }')
[ "$shortcut" = ProgramMenuFolder ] || fail "the shortcut lies in \"$shortcut\""
allusers=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "ALLUSERS" { print $2 }')
[ "$allusers" = 1 ] || fail "the MSI installs with ALLUSERS \"$allusers\", not for the machine"
manufacturer=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "Manufacturer" { print $2 }')
[ "$manufacturer" = "kepler maintainers" ] || fail "the MSI's publisher is \"$manufacturer\""
exit $failed
