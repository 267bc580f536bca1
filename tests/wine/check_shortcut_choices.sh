#!/bin/sh
# Runs a setup whose shortcuts the person installing chooses under wine, silently. Not part of
# CTest: it needs wine64 and xvfb (apt-get install -y wine64 xvfb) and takes a minute or two.
# Run it under the shared lock, as every wine check:
#
#   flock /tmp/keldo-wine.lock sh tests/wine/check_shortcut_choices.sh [build folder]
#
# The project comes from tst_setupoptionscript (KELDO_WINE_PROJECT_DIR), built with
# -XTarget amd64-unicode: the start menu shortcut "Tool" is always made; "Tool" on the desktop
# is offered ticked (number 1), "Tool extras" in a start menu folder of its own offered
# unticked (number 2). What it shows:
#   1. Without switches: the ticked one is made, the unticked one and its folder are not.
#   2. The uninstaller leaves the machine as it was.
#   3. /SHORTCUT1=0 /SHORTCUT2=1: the other way round.
#   4. A reinstall without switches keeps those choices: no desktop shortcut comes back.
#   5. /NODESKTOPSHORTCUT turns the desktop one off, and a reinstall keeps it off; the
#      uninstaller then leaves the machine as it was.
#   6. With upgrades on, the setup removes the installed version, record and all, and still
#      keeps its choices.
# Exits non-zero when anything differs from what is expected.

set -eu

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-shortcuts.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive="$WINEPREFIX/drive_c"
failed=0
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"

desktop='/Desktop/Tool\.lnk$'
extras='/Programs/Tool/Extras/Tool extras\.lnk$'

# install <what it means> <argument>...: runs the setup silently, compared with the snapshot
# "before".
install() {
    what=$1
    shift
    code=0
    wine "$work/$setup.exe" /S "$@" >/dev/null 2>&1 || code=$?
    settle
    if [ "$code" = 0 ]; then ok "$what: exit code 0"; else bad "$what: exit code $code"; fi
    snapshot "$work/after"
    changes "$work/before" "$work/after"
}

# has <added|removed> <expression> <what it means>: the step made (took away) such a file.
has() {
    if grep -q -- "$2" "$work/$1"; then ok "$3"; else bad "$3: not so"; fi
}

uninstall() {
    wine "C:\\Program Files\\Tool\\Tool_uninstall.exe" /S "_?=C:\\Program Files\\Tool" \
        >/dev/null 2>&1 || true
    settle
    # With _?= the uninstaller runs in place and cannot remove itself.
    rm -f "$drive/Program Files/Tool/Tool_uninstall.exe"
    rmdir "$drive/Program Files/Tool" 2>/dev/null || true
    snapshot "$work/gone"
    same "uninstalled: the machine is as before" "$work/clean" "$work/gone"
}

echo "== build"
desktop_on='KELDO_WINE_SHORTCUT=$DESKTOP|Tool|ON'
extras_off='KELDO_WINE_SHORTCUT=$SMPROGRAMS\Tool\Extras|Tool extras|OFF'
project choices SETUP_64BIT=YES "$desktop_on" "$extras_off" >/dev/null
project upgrades SETUP_64BIT=YES SETUP_UPGRADE=YES "$desktop_on" "$extras_off" >/dev/null
setup=choices
run wineboot -i >/dev/null
snapshot "$work/clean"

echo "== 1. the defaults"
cp "$work/clean.files" "$work/before.files"
cp "$work/clean.reg" "$work/before.reg"
install "installed"
has added '/Programs/Tool/Tool\.lnk$' "the shortcut always made is there"
has added "$desktop" "the ticked desktop shortcut is there"
made_none "$extras" "the unticked shortcut is not made"
made_none '/Programs/Tool/Extras$' "nor its folder"

echo "== 2. uninstall"
uninstall

echo "== 3. /SHORTCUT1=0 /SHORTCUT2=1"
install "installed" /SHORTCUT1=0 /SHORTCUT2=1
made_none "$desktop" "no desktop shortcut"
has added "$extras" "the extras shortcut is there"

echo "== 4. reinstall without switches"
cp "$work/after.files" "$work/before.files"
cp "$work/after.reg" "$work/before.reg"
install "reinstalled"
made_none "$desktop" "the desktop shortcut stays away"
removed_none "$extras" "the extras shortcut stays"
uninstall

echo "== 5. /NODESKTOPSHORTCUT, then a reinstall"
cp "$work/clean.files" "$work/before.files"
cp "$work/clean.reg" "$work/before.reg"
install "installed" /NODESKTOPSHORTCUT
made_none "$desktop" "no desktop shortcut"
made_none "$extras" "the extras shortcut keeps its default"
install "reinstalled"
made_none "$desktop" "the desktop shortcut stays away"
uninstall

echo "== 6. an upgrade"
setup=upgrades
cp "$work/clean.files" "$work/before.files"
cp "$work/clean.reg" "$work/before.reg"
install "installed" /SHORTCUT1=0 /SHORTCUT2=1
made_none "$desktop" "no desktop shortcut"
has added "$extras" "the extras shortcut is there"
cp "$work/after.files" "$work/before.files"
cp "$work/after.reg" "$work/before.reg"
install "upgraded"
made_none "$desktop" "the desktop shortcut stays away"
removed_none "$extras" "the extras shortcut stays"
uninstall

if [ "$failed" = 0 ]; then echo "== all as expected"; else echo "== FAILED"; fi
exit "$failed"
