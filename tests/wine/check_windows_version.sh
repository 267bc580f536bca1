#!/bin/sh
# Runs setups that need a newer Windows under wine, silently, with wine posing as older and
# newer versions of Windows. Not part of CTest: it needs wine64 and xvfb
# (apt-get install -y wine64 xvfb) and takes a minute or two.
#
#   tests/wine/check_windows_version.sh [build folder]
#
# The projects come from tst_setupoptionscript (KELDO_WINE_PROJECT_DIR), built with
# -XTarget amd64-unicode: a 64-bit wine prefix runs only 64-bit setups. What it shows:
#   1. Windows 7 and a setup for Windows 10 or later: it stops before it changes anything and
#      ends with exit code 1150 (wine hands on the lowest byte, 126).
#   2. Windows 10 (build 19043 here) and a setup for Windows 10 or later: it installs.
#   3. Windows 10 and a setup for Windows 11 (build 22000 and later): it stops, 1150.
#   4. Windows 11 and that setup: it installs (skipped where wine knows no Windows 11; wine
#      8.0 does not).
#   5. Windows 8 and a setup for Windows 8.1: it stops, 1150; on Windows 8.1 it installs.
# Exits non-zero when anything differs from what is expected.

set -eu

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-winver.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive="$WINEPREFIX/drive_c"
failed=0
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"

# attempt <setup> <expected exit code, lowest byte> <what it means>: runs it silently and
# looks at its exit code and at whether it installed anything.
attempt() {
    snapshot "$work/before"
    code=0
    wine "$work/$1.exe" /S >/dev/null 2>&1 || code=$?
    settle
    snapshot "$work/after"
    changes "$work/before" "$work/after"
    if [ "$code" = "$2" ]; then ok "$3: exit code $code"; else bad "$3: exit code $code, not $2"; fi
    if [ "$2" = 0 ]; then
        made "C:/Program Files/Tool/app.exe"
        # The next attempt starts from a machine without it.
        wine "C:\\Program Files\\Tool\\Tool_uninstall.exe" /S "_?=C:\\Program Files\\Tool" \
            >/dev/null 2>&1 || true
        settle
        rm -f "$drive/Program Files/Tool/Tool_uninstall.exe"
        rmdir "$drive/Program Files/Tool" 2>/dev/null || true
    elif [ -s "$work/diff" ]; then
        bad "$3: the machine changed:"
        sed 's/^/      /' "$work/diff"
    else
        ok "$3: nothing changed"
    fi
}

windows() { # <version as winecfg names it>: fails when this wine does not know it
    status=0
    wine winecfg -v "$1" >/dev/null 2>&1 || status=$?
    settle
    return "$status"
}

echo "== build"
project windows10 SETUP_64BIT=YES SETUP_MIN_WINDOWS=10 >/dev/null
project windows11 SETUP_64BIT=YES SETUP_MIN_WINDOWS=11 >/dev/null
project windows81 SETUP_64BIT=YES SETUP_MIN_WINDOWS=8.1 >/dev/null
run wineboot -i >/dev/null

echo "== 1. Windows 7, a setup for Windows 10"
windows win7
attempt windows10 126 "refused on Windows 7"

echo "== 2. Windows 10, a setup for Windows 10"
windows win10
attempt windows10 0 "installed on Windows 10"

echo "== 3. Windows 10, a setup for Windows 11"
attempt windows11 126 "refused on Windows 10"

echo "== 4. Windows 11, a setup for Windows 11"
if windows win11; then
    attempt windows11 0 "installed on Windows 11"
else
    echo "   skipped: this wine ($(wine --version)) cannot pose as Windows 11"
fi

echo "== 5. Windows 8 and 8.1, a setup for Windows 8.1"
windows win8
attempt windows81 126 "refused on Windows 8"
windows win81
attempt windows81 0 "installed on Windows 8.1"

if [ "$failed" = 0 ]; then echo "== all as expected"; else echo "== FAILED"; fi
exit "$failed"
