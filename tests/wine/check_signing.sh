#!/bin/sh
# Builds a signed setup, installs it silently under wine and verifies the signature of the
# uninstaller that the installation put on the machine: makensis signs the uninstaller inside
# the setup (!uninstfinalize), so the one installed must carry the signature as well. Not part
# of CTest: it needs wine64, xvfb, osslsigncode and openssl
# (apt-get install -y wine64 xvfb osslsigncode openssl) and takes a minute or two.
#
#   tests/wine/check_signing.sh [build folder]
#
# The project comes from tst_setupoptionscript (KELDO_WINE_PROJECT_DIR) with the sign command of
# the "osslsigncode, PKCS#12 file" preset and a certificate that openssl makes here; the
# password is in KELDO_SIGN_PASSWORD, whose name alone the project holds. A 64-bit wine prefix
# runs only 64-bit setups, so the setup is built with -XTarget amd64-unicode. What it shows:
#   1. The setup is signed (osslsigncode verify, SHA-256), and neither the build's output nor
#      the project holds the password.
#   2. Installed with /S: the uninstaller in the installation folder is signed by the same
#      certificate.
#   3. Uninstalled with /S: the machine is as before.
# Exits non-zero when anything differs from what is expected.

set -eu

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-signing.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive="$WINEPREFIX/drive_c"
failed=0
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"




# verified <file> <what it is>: osslsigncode takes the signature as one by the test
# certificate, with SHA-256.
verified() {
    if osslsigncode verify -CAfile "$project/certs/cert.pem" -in "$1" >"$work/verify" 2>&1 &&
        grep -q 'Signature verification: ok' "$work/verify" &&
        grep -q 'SHA256' "$work/verify" && grep -q 'KeldoCreator Wine Signer' "$work/verify"; then
        ok "$2 is signed"
    else
        bad "$2 is not signed as it should be:"
        sed 's/^/      /' "$work/verify"
    fi
}

echo "== the signed setup"
project="$work/signed"
mkdir -p "$project/certs"
# A distinctive password, with what a shell would read if it ever stood in the command.
export KELDO_SIGN_PASSWORD="kw-9d41c7 \"q\" \$HOME 'x' &"
(
    cd "$project/certs"
    openssl req -x509 -newkey rsa:2048 -sha256 -days 3 -nodes -subj "/CN=KeldoCreator Wine Signer" \
        -addext extendedKeyUsage=codeSigning -keyout key.pem -out cert.pem 2>/dev/null
    openssl pkcs12 -export -in cert.pem -inkey key.pem -out signer.p12 \
        -passout env:KELDO_SIGN_PASSWORD
)
# The preset's command, as the page fills it in (no time stamp: no network here).
sign_command=$(
    cat <<'EOF'
printf '%s' "$KELDO_SIGN_PASSWORD" | osslsigncode sign -pkcs12 "certs/signer.p12" -readpass /dev/stdin -h sha256 -in "%1" -out "%1.signed" && mv -f "%1.signed" "%1"
EOF
)
KELDO_WINE_PROJECT_DIR="$project" KELDO_WINE_PROJECT_OPTIONS=$(printf '%s\n' \
    "SETUP_SIGN_COMMAND=$sign_command" SETUP_SIGN_PASSWORD_ENV=KELDO_SIGN_PASSWORD) \
    "$build/bin/tst_setupoptionscript"
# -V4: makensis names every command it runs.
if makensis -V4 -WX -XTarget\ amd64-unicode "$project/project.nsi" >"$work/build.log" 2>&1; then
    ok "built"
else
    bad "the build failed:"
    tail -n 30 "$work/build.log" | sed 's/^/      /'
    exit 1
fi
mv "$project/Installation.exe" "$work/signed.exe"
verified "$work/signed.exe" "the setup"
if grep -q 'UninstFinalize command: printf .%s. "\$KELDO_SIGN_PASSWORD"' "$work/build.log"; then
    ok "makensis ran the command with the variable's name"
else
    bad "makensis did not run the sign command for the uninstaller"
fi
for file in "$work/build.log" "$project/project.nsi"; do
    if grep -q 'kw-9d41c7' "$file"; then
        bad "$(basename "$file") holds the password"
    else
        ok "$(basename "$file") holds no password"
    fi
done

run wineboot -i >/dev/null
folder='C:\Program Files\Tool'
echo "== 2. installed"
snapshot "$work/b"
setup signed /S
snapshot "$work/i"
changes "$work/b" "$work/i"
made "C:/Program Files/Tool/Tool_uninstall.exe"
verified "$(unix "$folder")/Tool_uninstall.exe" "the installed uninstaller"

echo "== 3. uninstalled"
typed "\"$folder\\Tool_uninstall.exe\" /S"
snapshot "$work/u"
same "uninstalled: as before" "$work/b" "$work/u"

if [ "$failed" -ne 0 ]; then
    echo "FAILED"
    exit 1
fi
echo "all as expected"
