#!/usr/bin/env bash
# kepler.msi as a school network deploys it: installed silently for the machine, the program
# started from its Start-menu shortcut's target and closed, the next version installed over
# it, then removed silently, leaving nothing behind. Where $KEPLER_CHECK_INSTALLED names a
# command, it is given the installed program and must succeed (signing_test.sh). Where
# $KEPLER_SAME_VERSION_BEFORE names another build of the same version, that is installed
# first, and KEPLER_MSI must replace it: one entry, its program installed.
#   msi_test.sh KEPLER_MSI VERSION NEXT_MSI NEXT_VERSION   (with WINEPREFIX set)
set -euo pipefail
msi=$1 version=$2 next=$3 next_version=$4
run=$(dirname "$0")/wine-run
drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Keplersche Gesetze"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A display of its own, with a window manager to ask the window to close.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp &
server=$!
read -r -u "$displayfd" number
export DISPLAY=:$number
openbox &
window_manager=$!
# Wine's own processes hold the display: end them before it.
trap 'wineserver --kill; kill $window_manager; wait $window_manager; kill $server' EXIT

files() { (cd "$drive_c" && find . -path ./windows -prune -o -print | sort); }
# Wine resolves the machine's Start menu to the installing user's; Windows, to ProgramData.
shortcut() {
  find "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
    "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs \
    -name 'Keplersche Gesetze.lnk' 2>/dev/null | head -n 1
}
before=$(files)

if [ -n "${KEPLER_SAME_VERSION_BEFORE:-}" ]; then
  "$run" msiexec /i "$(winepath -w "$KEPLER_SAME_VERSION_BEFORE" 2>/dev/null)" /qn ||
    fail "installing the earlier build of the same version exited with $?"
fi
"$run" msiexec /i "$(winepath -w "$msi" 2>/dev/null)" /qn || fail "msiexec /i exited with $?"
for file in kepler.exe LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [ -f "$install_dir/$file" ] || fail "no $file in Program Files"
done
[ -z "${KEPLER_CHECK_INSTALLED:-}" ] || "$KEPLER_CHECK_INSTALLED" "$install_dir/kepler.exe" ||
  fail "the installed program does not pass $(basename "$KEPLER_CHECK_INSTALLED")"
link=$(shortcut)
[ -n "$link" ] || fail "no Start-menu shortcut \"Keplersche Gesetze\""
# The entries in "Apps and features" named after the program: each key's block of values.
entries() {
  "$run" reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY_/ { if (ours) printf "%s", block; block = ""; ours = 0 }
    { block = block $0 "\n" }
    /DisplayName +REG_SZ +Keplersche Gesetze$/ { ours = 1 }
    END { if (ours) printf "%s", block }'
}
entry=$(entries)
[ "$(grep -cE 'DisplayName +REG_SZ' <<<"$entry")" -eq 1 ] ||
  fail "after the install \"Apps and features\" lists the program $(grep -cE 'DisplayName +REG_SZ' <<<"$entry") times"
for value in "DisplayVersion +REG_SZ +$version\$" 'Publisher +REG_SZ +kepler maintainers$'; do
  grep -Eq "$value" <<<"$entry" || fail "\"Apps and features\" lacks $value"
done

if [ -n "$link" ]; then
  target=$(strings "$link" | grep -m1 -i '^C:\\.*\\kepler\.exe$' || true)
  [ "$target" = 'C:\Program Files\Keplersche Gesetze\kepler.exe' ] ||
    fail "the shortcut's target is \"$target\""
  installed=$(files)
  "$run" "$target" &
  program=$!
  window=
  for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name '^Keplersche Gesetze$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.25
  done
  [ -n "$window" ] || fail "the installed program showed no window"
  [ -z "$window" ] || wmctrl -i -c "$window"
  status=0
  wait $program || status=$?
  [ $status -eq 0 ] || fail "the installed program exited with $status"
  [ "$(files)" = "$installed" ] || fail "the program wrote files: $(diff <(echo "$installed") <(files))"
fi

"$run" msiexec /i "$(winepath -w "$next" 2>/dev/null)" /qn || fail "the upgrade exited with $?"
entry=$(entries)
[ "$(grep -cE 'DisplayName +REG_SZ' <<<"$entry")" -eq 1 ] ||
  fail "after the upgrade \"Apps and features\" lists the program more than once"
grep -Eq "DisplayVersion +REG_SZ +$next_version\$" <<<"$entry" ||
  fail "after the upgrade the entry is not version $next_version"
[ -f "$install_dir/kepler.exe" ] || fail "the upgrade left no kepler.exe"

"$run" msiexec /x "$(winepath -w "$next" 2>/dev/null)" /qn || fail "msiexec /x exited with $?"
[ ! -e "$install_dir" ] || fail "Program Files still holds $(ls "$install_dir")"
[ -z "$(shortcut)" ] || fail "the shortcut is still there"
"$run" reg query "$uninstall_key" /s 2>/dev/null | grep -q 'Keplersche Gesetze' &&
  fail "the entry in \"Apps and features\" is still there"
[ "$(files)" = "$before" ] || fail "left behind: $(diff <(echo "$before") <(files))"
exit $failed
