#!/bin/sh
# Runs setups that keep an install log under wine, silently, and reads the logs. Not part of
# CTest: it needs wine64 and xvfb (apt-get install -y wine64 xvfb) and takes a minute or two.
#
#   tests/wine/check_install_log.sh [build folder]
#
# The projects come from tst_setupoptionscript (KELDO_WINE_PROJECT_DIR), built with
# -XTarget amd64-unicode: a 64-bit wine prefix runs only 64-bit setups. What it shows:
#   1. "Always": the log beside the uninstaller and the one /LOG="<file with blanks>" asked for
#      are the same; they name each file, the shortcut, the registry values, the folders made,
#      the Windows check and the exit code 0; the uninstallation removes the copy beside it and
#      leaves the machine as before.
#   2. "On request": without /LOG= no log anywhere; with a relative /LOG= it lands beside the
#      setup.
#   3. A setup that stops early (Windows too old) still writes its log, with the check and
#      the exit code 1150.
# Exits non-zero when anything differs from what is expected.

set -eu

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-log.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive="$WINEPREFIX/drive_c"
failed=0
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"

# text <log file>: the log as UTF-8 lines.
text() { iconv -f UTF-16 -t UTF-8 "$1" | tr -d '\r'; }

has() { # <log file> <line>...
    log=$1
    shift
    for line in "$@"; do
        if text "$log" | grep -qxF -- "$line"; then ok "logged: $line"; else bad "not logged: $line"; fi
    done
}

echo "== build"
project always SETUP_64BIT=YES SETUP_INSTALL_LOG=ALWAYS SETUP_MIN_WINDOWS=7 >/dev/null
project request SETUP_64BIT=YES SETUP_INSTALL_LOG=SWITCH >/dev/null
project tooold SETUP_64BIT=YES SETUP_INSTALL_LOG=SWITCH SETUP_MIN_WINDOWS=11 >/dev/null
run wineboot -i >/dev/null
mkdir -p "$drive/My Logs"

echo "== 1. always"
snapshot "$work/before"
setup always '/S /LOG=C:\My Logs\setup.log'
beside="$drive/Program Files/Tool/Tool_install.log"
asked="$drive/My Logs/setup.log"
if [ -f "$beside" ] && [ -f "$asked" ] && cmp -s "$beside" "$asked"; then
    ok "the log beside the uninstaller and the one asked for are the same"
else
    bad "the logs are missing or differ"
fi
has "$asked" 'Installed file C:\Program Files\Tool\app.exe' \
    'Installed file C:\Program Files\Tool\docs\readme.txt' \
    'Created folder C:\Program Files\Tool' 'Created folder C:\Program Files\Tool\docs' \
    'Created shortcut C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tool\Tool.lnk' \
    'Wrote registry value SHELL_CONTEXT\Software\Tool : Path' \
    'Installing for all users into C:\Program Files\Tool' \
    'Windows check: Windows 7 or later, passed' 'Finished: exit code 0'
if text "$asked" | grep -q 'FAILED'; then bad "a write failed:"; text "$asked" | grep FAILED; else ok "nothing failed"; fi
text "$asked" | head -3 | sed 's/^/      /'
rm -f "$asked"
typed '"C:\Program Files\Tool\Tool_uninstall.exe" /S'
settle
snapshot "$work/after"
same "uninstalled: the machine is as before, the log beside it gone" "$work/before" "$work/after"

echo "== 2. on request"
setup request /S
if find "$drive" -name '*install.log' -o -name 'setup.log' | grep -q .; then
    bad "a log was written without /LOG="
else
    ok "no log without /LOG="
fi
typed '"C:\Program Files\Tool\Tool_uninstall.exe" /S'
settle
setup request '/S /LOG=relative.log'
if [ -f "$work/relative.log" ]; then
    ok "a relative /LOG= lands beside the setup"
    has "$work/relative.log" 'Finished: exit code 0'
else
    bad "no log beside the setup"
fi
typed '"C:\Program Files\Tool\Tool_uninstall.exe" /S'
settle

echo "== 3. stopped early"
setup tooold '/S /LOG=C:\My Logs\old.log'
if [ -f "$drive/My Logs/old.log" ]; then
    has "$drive/My Logs/old.log" 'Windows check: this Windows is older than Windows 11' \
        'Stopped: exit code 1150'
else
    bad "no log from the setup that stopped"
fi

if [ "$failed" = 0 ]; then echo "== all as expected"; else echo "== FAILED"; fi
exit "$failed"
