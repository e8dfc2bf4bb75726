#!/usr/bin/env bash
# The signing path as a school's IT takes it, offline: a throwaway certificate authority and a
# time-stamp authority made here; kepler.exe and kepler.msi made by the build's own packaging
# (app/windows/package) with a password-protected PKCS#12 certificate and that time-stamp
# server; the program handed out, the program in the zip and the MSI verified against the test
# CA; the MSI installed silently under Wine over an unsigned build of the same version, its
# installed program verified and started, then removed (msi_test.sh); a copy with one byte
# changed refused; and the password in nothing said.
#   signing_test.sh EXE FILE_VERSION LICENCE NOTICES ICON WXS VERSION NEXT_VERSION PRODUCT PUBLISHER
#   (with WINEPREFIX set)
set -euo pipefail
exe=$1 file_version=$2 licence=$3 notices=$4 icon=$5 wxs=$6 version=$7 next_version=$8
product=$9 publisher=${10}
here=$(cd "$(dirname "$0")" && pwd)
package=$here/../../app/windows/package
failed=0
fail() { echo "FAIL: $*"; failed=1; }

work=$(mktemp -d)
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
password="Tafel-$RANDOM-Kreide-$RANDOM"

# The authority, the program's signing certificate and the time-stamp authority's, a day each.
quiet() { "$@" > /dev/null 2>&1 || { echo "FAIL: $*"; exit 1; }; }
quiet openssl req -x509 -newkey rsa:3072 -nodes -keyout ca.key -out ca.crt -days 1 \
  -subj "/CN=kepler test authority" -addext basicConstraints=critical,CA:TRUE \
  -addext keyUsage=critical,keyCertSign,cRLSign
certificate() { # name, its extended key usage
  quiet openssl req -newkey rsa:3072 -nodes -keyout "$1.key" -out "$1.csr" -subj "/CN=kepler test $1"
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=critical,%s\n' \
    "$2" > "$1.ext"
  quiet openssl x509 -req -in "$1.csr" -CA ca.crt -CAkey ca.key -CAcreateserial -days 1 \
    -extfile "$1.ext" -out "$1.crt"
}
certificate signing codeSigning
certificate timestamps timeStamping
quiet openssl pkcs12 -export -inkey signing.key -in signing.crt -certfile ca.crt \
  -passout "pass:$password" -out signing.p12
cat > tsa.cnf <<EOF
[ tsa ]
default_tsa = authority
[ authority ]
serial = $work/tsa.serial
signer_digest = sha256
digests = sha256, sha384, sha512
default_policy = 1.3.6.1.4.1.99999.1
accuracy = secs:1
ess_cert_id_alg = sha256
EOF
echo 01 > tsa.serial
python3 "$here/time_stamp_server.py" tsa.cnf timestamps.crt timestamps.key ca.crt > port &
server=$!
for _ in $(seq 50); do [ -s port ] && break; sleep 0.1; done

export KEPLER_SIGN_PKCS12=$work/signing.p12 KEPLER_SIGN_PASSWORD=$password
export KEPLER_SIGN_TIMESTAMP="http://127.0.0.1:$(cat port)/"
make_package() { # version, msi, more arguments
  "$package" --exe "$exe" --file-version "$file_version" --licence "$licence" --notices "$notices" \
    --icon "$icon" --wxs "$wxs" --version "$1" --product "$product" --publisher "$publisher" \
    --msi "$2" "${@:3}"
}
mkdir dist
make_package "$version" "$work/kepler.msi" --staging "$work/staging" --zip "$work/kepler.zip" \
  --program "$work/dist/kepler.exe" > said.txt 2>&1 || fail "packaging exited with $?: $(cat said.txt)"
make_package "$next_version" "$work/next.msi" --staging "$work/next" >> said.txt 2>&1 ||
  fail "packaging the next version exited with $?"
unset KEPLER_SIGN_PASSWORD
# The same version built without a certificate, as installed before the signed rebuild.
(unset KEPLER_SIGN_PKCS12 && make_package "$version" "$work/unsigned.msi" --staging "$work/unsigned") \
  >> said.txt 2>&1 || fail "packaging the unsigned build exited with $?"

verify() { osslsigncode verify -CAfile "$work/ca.crt" -TSA-CAfile "$work/ca.crt" -in "$1" > "$work/verified.txt" 2>&1; }
mkdir unzipped && (cd unzipped && cmake -E tar xf "$work/kepler.zip")
for signed in dist/kepler.exe unzipped/kepler.exe kepler.msi next.msi; do
  verify "$signed" || fail "$signed does not verify: $(tail -n 3 verified.txt)"
  grep -q 'Timestamp verified\|Timestamp Server Signature verification: ok' verified.txt ||
    fail "$signed carries no verified time stamp"
done

# One byte changed, in the middle of the program, and the signature no longer holds.
cp staging/kepler.exe tampered.exe
middle=$(($(stat -c %s tampered.exe) / 2))
printf '\x5a' | dd of=tampered.exe bs=1 seek="$middle" conv=notrunc status=none
! verify tampered.exe || fail "a program with one byte changed still verifies"

# Installed silently over the unsigned build of the same version, which it replaces; the
# installed program verified and started, upgraded and removed.
export KEPLER_CHECK_INSTALLED="$here/verify-installed"
export KEPLER_SAME_VERSION_BEFORE=$work/unsigned.msi
export KEPLER_CA=$work/ca.crt
"$here/msi_test.sh" "$work/kepler.msi" "$version" "$work/next.msi" "$next_version" >> said.txt 2>&1 ||
  fail "the signed MSI: $(grep FAIL said.txt)"

grep -qF "$password" said.txt verified.txt && fail "the password appears in what was said"
grep -c '^signed ' said.txt | grep -qx 4 || fail "four files signed, said: $(grep '^signed' said.txt)"
exit $failed
