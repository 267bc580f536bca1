#!/bin/sh
# Runs setups with prerequisites under wine, silently, and looks at what each prerequisite run
# did, at the setup's exit code and at the machine before, after the installation and after the
# uninstallation. Not part of CTest: it needs wine64 and xvfb (apt-get install -y wine64 xvfb)
# and takes a few minutes.
#
#   tests/wine/check_prerequisites.sh [build folder]
#
# The projects come from tst_setupoptionscript (KELDO_WINE_PROJECT_DIR) with one more install
# file, $INSTDIR\redist\runtime.exe, which is the stand-in of prerequisite.nsi: it records its
# arguments and ends with the exit code it is given. Every setup is built with
# -XTarget amd64-unicode: a 64-bit wine prefix runs only 64-bit setups. What it shows:
#   1. Registry check, value missing: the prerequisite runs once with its arguments, quotes and
#      all, the setup installs and ends with 0, and no copy of the prerequisite stays in the
#      installation; the uninstallation leaves the machine as before.
#   2. The value there (a DWORD): the prerequisite does not run; the setup installs.
#   3. Exit codes 3010 and 1641: the setup installs and ends with 3010 (wine hands on its lowest
#      byte, 194).
#   4. Exit code 5: the setup ends with 5 and the machine is as before.
#   5. File check, kept: it runs while the file is missing, and its copy stays in the
#      installation until the uninstallation; with the file in the 64-bit system folder it
#      does not run.
# Exits non-zero when anything differs from what is expected.

set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-prerequisites.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive="$WINEPREFIX/drive_c"
failed=0
. "$here/lib.sh"

ran="$drive/keldo/prerequisite-ran.txt"

# prerequisite_project <name> <check kind|check path|value name|keep> <exit code>
prerequisite_project() {
    mkdir -p "$work/$1"
    KELDO_WINE_PROJECT_DIR="$work/$1" KELDO_WINE_PROJECT_OPTIONS=$(printf '%s\n' SETUP_64BIT=YES \
        'KELDO_WINE_EXTRA_FILE=$INSTDIR\redist\runtime.exe' \
        "SETUP_PREREQUISITE_1=\$INSTDIR\\redist\\runtime.exe|/quiet /EXIT=$3 \"two words\"|$2|Keldo Runtime") \
        "$build/bin/tst_setupoptionscript"
    cp "$work/runtime.exe" "$work/$1/extra/runtime.exe"
    makensis -V1 -WX -XTarget\ amd64-unicode "$work/$1/project.nsi"
    mv "$work/$1/Installation.exe" "$work/$1.exe"
}

# attempt <setup> <expected exit code, lowest byte> <what it means>
attempt() {
    snapshot "$work/before"
    code=0
    wine "$work/$1.exe" /S >/dev/null 2>&1 || code=$?
    settle
    snapshot "$work/after"
    changes "$work/before" "$work/after"
    if [ "$code" = "$2" ]; then ok "$3: exit code $code"; else bad "$3: exit code $code, not $2"; fi
}

runs() { # <expected number of runs so far>
    count=0
    [ -f "$ran" ] && count=$(grep -c . "$ran")
    if [ "$count" = "$1" ]; then ok "the prerequisite ran $1 times in all"; else bad "it ran $count times in all, not $1"; fi
}

uninstalled() { # <what>: the uninstallation leaves the machine as it was before the attempt
    wine "C:\\Program Files\\Tool\\Tool_uninstall.exe" /S "_?=C:\\Program Files\\Tool" >/dev/null 2>&1 || true
    settle
    rm -f "$drive/Program Files/Tool/Tool_uninstall.exe"
    rmdir "$drive/Program Files/Tool" 2>/dev/null || true
    snapshot "$work/gone"
    same "$1: uninstalled, the machine is as before" "$work/before" "$work/gone"
}

echo "== build"
makensis -V1 -WX -XTarget\ amd64-unicode "-XOutFile $work/runtime.exe" "$here/prerequisite.nsi"
registry='REGISTRY|HKLM\SOFTWARE\KeldoRuntime|Installed|NO'
prerequisite_project fine "$registry" 0 >/dev/null
prerequisite_project restart "$registry" 3010 >/dev/null
prerequisite_project rebooting "$registry" 1641 >/dev/null
prerequisite_project failing "$registry" 5 >/dev/null
prerequisite_project kept 'FILE|$SYSDIR\keldo-runtime.dll||YES' 0 >/dev/null
run wineboot -i >/dev/null

echo "== 1. registry check, value missing"
attempt fine 0 "installed"
runs 1
if [ "$(tr -d '\r' <"$ran")" = '/quiet /EXIT=0 "two words"' ]; then
    ok "it got its arguments as written"
else
    bad "it got: $(cat "$ran")"
fi
made "C:/Program Files/Tool/app.exe"
made_none 'runtime.exe' "no copy of the prerequisite in the installation"
uninstalled "value missing"

echo "== 2. the value there"
wine reg add 'HKLM\SOFTWARE\KeldoRuntime' /v Installed /t REG_DWORD /d 1 /f >/dev/null 2>&1
settle
attempt fine 0 "installed"
runs 1
made "C:/Program Files/Tool/app.exe"
uninstalled "value there"
wine reg delete 'HKLM\SOFTWARE\KeldoRuntime' /f >/dev/null 2>&1
settle

echo "== 3. a restart needed"
attempt restart 194 "3010"
runs 2
made "C:/Program Files/Tool/app.exe"
uninstalled "3010"
attempt rebooting 194 "1641"
runs 3
made "C:/Program Files/Tool/app.exe"
uninstalled "1641"

echo "== 4. the prerequisite fails"
attempt failing 5 "stopped"
runs 4
if [ -s "$work/diff" ]; then
    bad "the machine changed:"
    sed 's/^/      /' "$work/diff"
else
    ok "nothing changed"
fi

echo "== 5. file check, kept"
attempt kept 0 "installed"
runs 5
made "C:/Program Files/Tool/redist/runtime.exe"
uninstalled "kept"
: >"$drive/windows/system32/keldo-runtime.dll"
attempt kept 0 "installed with the file there"
runs 5
uninstalled "file there"

if [ "$failed" = 0 ]; then echo "== all as expected"; else echo "== FAILED"; fi
exit "$failed"
