#!/bin/sh
# Runs 64-bit setups that register links that open the program (URL protocols) under wine,
# silently, for all users and for the current user, and compares every registry value and the
# file tree before the installation, after it and after the uninstallation. Not part of CTest:
# it needs wine64 and xvfb and takes a few minutes.
#
#   flock /tmp/keldo-wine.lock tests/wine/check_protocols.sh [build folder]
#
# The project is tst_setupoptionscript's (see check_setup_options.sh) with four schemes:
#   kdonew    nobody's: registered below Software\Classes of the mode's root;
#   kdoleft   another program's, machine-wide, not taken over: left alone;
#   kdotaken  another program's below the mode's own root, taken over: its description, icon
#             and command (expandable strings among them) are given back exactly;
#   kdomachine (current user only) another program's, machine-wide, taken over: ours goes below
#             HKCU, the machine-wide one is never touched.
# Each setup runs twice before its uninstaller: an installation over itself keeps nothing of
# its own aside. After the uninstallation the machine is exactly as before.
# Exits non-zero when anything differs from what is expected.

set -eu

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-protocols.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive="$WINEPREFIX/drive_c"
failed=0
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"

uninstall() { # <install folder>
    typed "\"$1\\Tool_uninstall.exe\" /S"
}

# other <root> <scheme>: another program's scheme, as programs write them: an expandable icon
# and command, a value and a verb of its own.
other() {
    key="$1\\Software\\Classes\\$2"
    run reg add "$key" /ve /d "URL:Other $2" /f >/dev/null
    run reg add "$key" /v 'URL Protocol' /d '' /f >/dev/null
    run reg add "$key" /v OtherOwn /d keep /f >/dev/null
    run reg add "$key\\DefaultIcon" /ve /t REG_EXPAND_SZ /d '%ProgramFiles%\Other\other.exe,1' /f >/dev/null
    run reg add "$key\\shell\\open\\command" /ve /t REG_EXPAND_SZ \
        /d '"%ProgramFiles%\Other\other.exe" --open "%1"' /f >/dev/null
    run reg add "$key\\shell\\edit\\command" /ve /d 'C:\Other\edit.exe "%1"' /f >/dev/null
}

# A registry line of the snapshot: <hive> <key below Software\Classes> <value>
line() { printf '%s [Software\\\\Classes\\\\%s] %s' "$1" "$(printf '%s' "$2" | sed 's/\\/\\\\/g')" "$3"; }

# ours <hive> <install folder> <scheme> <description as the snapshot spells it> [<after>]: the
# values the setup writes. With the snapshot after the installation, the scheme had its
# "URL Protocol" already, and it stays as it was.
ours() {
    program=$(printf '%s\\app.exe' "$2" | sed 's/\\/\\\\/g')
    protocol=$(line "$1" "$3" '"URL Protocol"=""')
    if [ $# -lt 5 ]; then
        made "$protocol"
    elif grep -qxF -- "$protocol" "$5.reg" && ! grep -qxF -- "$protocol" "$work/added" "$work/removed"; then
        ok "kept: $protocol"
    else
        bad "not kept: $protocol"
    fi
    made "$(line "$1" "$3" "@=\"URL:$4\"")" \
        "$(line "$1" "$3\\DefaultIcon" "@=\"$program,0\"")" \
        "$(line "$1" "$3\\shell\\open\\command" "@=\"\\\"$program\\\" \\\"%1\\\"\"")"
}

run wineboot -i >/dev/null
home=$(cd "$drive/users" && ls | grep -vx Public | head -n 1)
user_folder="C:\\users\\$home\\AppData\\Local\\Programs\\Tool"
machine_folder='C:\Program Files\Tool'

echo "== setups"
new='SETUP_PROTOCOL_1=kdonew|$INSTDIR\app.exe|NO|Keldo new'
left='SETUP_PROTOCOL_2=kdoleft|$INSTDIR\app.exe|NO|Keldo left'
taken='SETUP_PROTOCOL_3=kdotaken|$INSTDIR\app.exe|YES|Keldo "taken" & | more'
machine='SETUP_PROTOCOL_4=kdomachine|$INSTDIR\app.exe|YES|Keldo machine'
project all SETUP_64BIT=YES "$new" "$left" "$taken"
project user SETUP_64BIT=YES SETUP_INSTALL_MODE=CURRENT_USER "$new" "$left" "$taken" "$machine"
other HKLM kdoleft

# protocols <setup> <hive> <install folder>
protocols() {
    snapshot "$work/b"
    setup "$1" /S
    snapshot "$work/i1"
    changes "$work/b" "$work/i1"
    ours "$2" "$3" kdonew 'Keldo new'
    ours "$2" "$3" kdotaken 'Keldo \"taken\" & | more' "$work/i1"
    # What the other program had there is kept aside, an expandable string as one.
    made "$(line "$2" kdotaken '"KeldoKeptCommand"="E\"%ProgramFiles%\\Other\\other.exe\" --open \"%1\""')" \
        "$(line "$2" kdotaken '"KeldoKeptIcon"="E%ProgramFiles%\\Other\\other.exe,1"')" \
        "$(line "$2" kdotaken '"KeldoKeptDescription"="SURL:Other kdotaken"')"
    made_none 'kdoleft' "the scheme another program owns, not taken over, is left alone"
    made_none "^$([ "$2" = user ] && echo system || echo user) " "nothing in the other root"
    removed_none 'OtherOwn\|shell\\\\edit' "the other owner's own value and verb stay"
    setup "$1" /S
    snapshot "$work/i2"
    changes "$work/i1" "$work/i2"
    made_none 'Classes' "installed again: no value below Software\\Classes added"
    removed_none 'Classes' "installed again: none changed or removed"
    uninstall "$3"
    snapshot "$work/u"
    same "uninstalled: as before, kdotaken given back exactly" "$work/b" "$work/u"
    # wine keeps an expandable string as str(2): the type came back with the value.
    given=$(line "$2" 'kdotaken\shell\open\command' '@=str(2):"\"%ProgramFiles%\\Other\\other.exe\" --open \"%1\""')
    if grep -qxF -- "$given" "$work/u.reg"; then ok "given back: $given"; else bad "not given back: $given"; fi
}

echo "== all users"
other HKLM kdotaken
protocols all system "$machine_folder"

echo "== current user"
other HKCU kdotaken
other HKLM kdomachine
snapshot "$work/b0"
setup user /S
snapshot "$work/i0"
changes "$work/b0" "$work/i0"
ours user "$user_folder" kdomachine 'Keldo machine'
made_none '^system ' "the machine-wide kdomachine is not touched"
uninstall "$user_folder"
snapshot "$work/u0"
same "uninstalled: as before" "$work/b0" "$work/u0"
protocols user user "$user_folder"

if [ $failed = 0 ]; then echo "== all as expected"; else echo "== FAILURES ABOVE"; fi
exit $failed
