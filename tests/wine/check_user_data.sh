#!/bin/sh
# Runs setups whose uninstaller may remove the user's data under wine, silently, and compares
# the file tree and every registry value. Not part of CTest: it needs wine64 and xvfb and takes
# a few minutes. Run it under the shared lock:
#
#   flock /tmp/keldo-wine.lock sh tests/wine/check_user_data.sh [build folder]
#
# The project is the one of tst_setupoptionscript (KELDO_WINE_PROJECT_DIR) with
# SETUP_USER_DATA=$APPDATA\Tool|$LOCALAPPDATA\Tool\Cache, built for amd64, for all users and
# for the current user. For each:
#   1. Install, then fill both data folders (files and a sub-folder) and put neighbours beside
#      them: $LOCALAPPDATA\Tool\keep.txt (the parent of a data folder), $APPDATA\Tool2 (a name
#      that begins the same), and C:\ProgramData\Tool (the all-users $APPDATA\Tool).
#   2. Uninstall silently without the switch, as an upgrade does: the machine is as before
#      the installation plus exactly what was put there; the data stays.
#   3. Install again, uninstall silently with /REMOVEUSERDATA: the machine is as before plus
#      exactly the neighbours; both data folders are gone, the neighbours untouched, also for
#      an installation for all users (the data is that of the user who uninstalls).
#   4. A symbolic link in a data folder (a reparse point to Windows programs, like a junction)
#      pointing to C:\outside: the data beside it goes, what it points to stays.
# Exits non-zero when anything differs from what is expected.

set -eu

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-userdata.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive="$WINEPREFIX/drive_c"
failed=0
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"

# uninstall <install folder> [<argument>...]: runs the uninstaller there silently.
uninstall() {
    folder=$1
    shift
    typed "\"$folder\\Tool_uninstall.exe\" /S $*"
}

# put <path below C:\> <text>: a file the program or the user would have written.
put() {
    mkdir -p "$(dirname "$drive/$1")"
    printf '%s\r\n' "$2" >"$drive/$1"
}

# expect <file of lines>: the machine differs from "before" by exactly these lines, added.
expect() {
    changes "$work/before" "$work/now"
    sort "$1" >"$work/expected"
    sort "$work/added" >"$work/added.sorted"
    if [ -s "$work/removed" ]; then
        bad "$2: something of the machine went:"
        sed 's/^/      /' "$work/removed"
    elif ! cmp -s "$work/expected" "$work/added.sorted"; then
        bad "$2: the machine differs from what is expected (- expected, + found):"
        diff "$work/expected" "$work/added.sorted" | sed -n 's/^[<>]/      &/p'
    else
        ok "$2"
    fi
}

run wineboot -i >/dev/null
home=$(cd "$drive/users" && ls | grep -vx Public | head -n 1)
roaming="users/$home/AppData/Roaming"
local="users/$home/AppData/Local"

echo "== setups"
data='SETUP_USER_DATA=$APPDATA\Tool|$LOCALAPPDATA\Tool\Cache'
project machine "$data"
project user "$data" SETUP_INSTALL_MODE=CURRENT_USER

# What the data folders hold, and what lies beside them, as snapshot lines.
{
    printf 'C:/%s\n' "$roaming/Tool" "$roaming/Tool/settings.ini" "$roaming/Tool/sub" \
        "$roaming/Tool/sub/deep.txt" "$local/Tool/Cache" "$local/Tool/Cache/c.bin" \
        "$local/Tool/Cache/x" "$local/Tool/Cache/x/y.txt"
} >"$work/data.lines"
{
    printf 'C:/%s\n' "$local/Tool" "$local/Tool/keep.txt" "$roaming/Tool2" \
        "$roaming/Tool2/keep.txt" "ProgramData/Tool" "ProgramData/Tool/shared.txt"
} >"$work/neighbours.lines"
cat "$work/data.lines" "$work/neighbours.lines" >"$work/planted.lines"

for mode in machine user; do
    if [ $mode = machine ]; then
        folder='C:\Program Files\Tool'
    else
        folder="C:\\users\\$home\\AppData\\Local\\Programs\\Tool"
    fi
    echo "== $mode: uninstall without /REMOVEUSERDATA keeps the data"
    snapshot "$work/before"
    setup $mode /S
    if [ -f "$(unix "$folder")/app.exe" ]; then ok "installed in $folder"; else bad "not installed in $folder"; fi
    put "$roaming/Tool/settings.ini" "[view]"
    put "$roaming/Tool/sub/deep.txt" "deep"
    put "$local/Tool/Cache/c.bin" "cache"
    put "$local/Tool/Cache/x/y.txt" "y"
    put "$local/Tool/keep.txt" "the parent of a data folder"
    put "$roaming/Tool2/keep.txt" "a neighbour with a similar name"
    put "ProgramData/Tool/shared.txt" "data of all users"
    uninstall "$folder"
    snapshot "$work/now"
    expect "$work/planted.lines" "the installation is gone, the data and its neighbours stay"

    echo "== $mode: uninstall with /REMOVEUSERDATA removes exactly the data folders"
    setup $mode /S
    if [ -f "$(unix "$folder")/app.exe" ]; then ok "installed again"; else bad "not installed again"; fi
    uninstall "$folder" /REMOVEUSERDATA
    snapshot "$work/now"
    expect "$work/neighbours.lines" "the installation and the data folders are gone, the neighbours stay"
    if [ -d "$drive/$roaming/Tool" ] || [ -d "$drive/$local/Tool/Cache" ]; then
        bad "a data folder is still there"
    else
        ok "both data folders are gone"
    fi
    # The next round starts from a machine without the neighbours.
    rm -rf "$drive/$local/Tool" "$drive/$roaming/Tool2" "$drive/ProgramData/Tool"
done

echo "== a link in a data folder is not followed"
# wine shows a symbolic link of this machine to Windows programs as a reparse point, as Windows
# shows a junction. Its target lies outside every data folder and must stay whole.
setup machine /S
put "outside/sub/f.txt" "not the program's"
put "$roaming/Tool/settings.ini" "[view]"
ln -s ../../../../../outside "$drive/$roaming/Tool/link"
uninstall 'C:\Program Files\Tool' /REMOVEUSERDATA
if [ -f "$drive/outside/sub/f.txt" ]; then
    ok "what the link points to stays"
else
    bad "the uninstaller followed the link and removed C:\\outside"
fi
if [ -f "$drive/$roaming/Tool/settings.ini" ]; then
    bad "the data beside the link is still there"
else
    ok "the data beside the link is gone"
fi
# Windows removes a link with RemoveDirectory; wine cannot remove a link of this machine so.
if [ -L "$drive/$roaming/Tool/link" ]; then
    printf '   note: wine left the link itself (and so its folder) in place\n'
fi

if [ $failed -ne 0 ]; then
    echo "user data: FAILED"
    exit 1
fi
echo "user data: all checks passed"
