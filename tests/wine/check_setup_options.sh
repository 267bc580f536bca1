#!/bin/sh
# Runs setups with setup options under wine, silently, and compares the file tree and every
# registry value before the installation, after it and after the uninstallation. Not part of
# CTest: it needs wine64 and xvfb (apt-get install -y wine64 xvfb) and takes several minutes.
#
#   tests/wine/check_setup_options.sh [build folder]
#
# The projects come from tst_setupoptionscript (KELDO_WINE_PROJECT_DIR): app.exe, doc.ico,
# version-<version>.txt in $INSTDIR, docs\readme.txt, a shortcut in $SMPROGRAMS\Tool, the value
# SHELL_CONTEXT Software\Tool Path and the uninstall entry. A 64-bit wine prefix runs only
# 64-bit setups, so every one is built with -XTarget amd64-unicode. What it shows:
#   1. Current user: files below %LOCALAPPDATA%\Programs\Tool, the shortcut in the user's Start
#      menu, entry and value in HKCU, nothing in HKLM; the uninstaller removes exactly that,
#      the HKCU Uninstall key included when the installation had to create it.
#   2. Ask: /S /CurrentUser and /S /AllUsers each go to their places and record M 0 and M 1;
#      the all-users uninstaller leaves the current user's installation as it was, and each
#      uninstaller removes from its own places.
#   3. 64-bit: folder, entry and value in the 64-bit view, nothing below Wow6432Node. A 64-bit
#      setup writes there even without SetRegView 64, so this shows the places, not the view
#      switch; what a 32-bit setup would do needs a prefix with 32-bit wine.
#   4. Upgrade: version 2 removes version 1 first (its own files go), lands in its folder, also
#      one given with /D= to version 1 only, or in the /D= folder of version 2 when there is
#      one; one uninstallation then leaves nothing, the folders of version 1 included. For all
#      users and for the current user.
#   5. File associations, for all users and for the current user: a new extension, one owned
#      by another class and taken over, one owned and left alone; registered below
#      Software\Classes of the mode's root; afterwards the other owner's keys and values are
#      exactly as before, also when its extension is machine-wide and ours was the user's (no
#      copy of the owner's class is left below HKCU), and a Software\Classes key that the
#      profile lacked goes again.
#   6. Languages English German: L 1033 recorded in English, L 1031 in German, and the
#      uninstaller still removes everything.
#   7. /D=C:\Some Folder in every install mode.
# Exits non-zero when anything differs from what is expected.

set -eu

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-options.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
# No menu entries on this machine for the shortcuts the setups make.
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


record_has() { # <install folder> <line>
    if iconv -f UTF-16LE -t UTF-8 "$(unix "$1")/Tool_uninstall.dat" | tr -d '\r' | grep -qxF -- "$2"; then
        ok "record in $1 has \"$2\""
    else
        bad "record in $1 lacks \"$2\""
    fi
}

run wineboot -i >/dev/null
home=$(cd "$drive/users" && ls | grep -vx Public | head -n 1)
user_folder="C:\\users\\$home\\AppData\\Local\\Programs\\Tool"
user_menu="C:/users/$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
machine_folder='C:\Program Files\Tool'
machine_menu='C:/ProgramData/Microsoft/Windows/Start Menu/Programs'
echo "== setups"
project current SETUP_INSTALL_MODE=CURRENT_USER
project ask SETUP_INSTALL_MODE=ASK
project x64 SETUP_64BIT=YES
project up1 SETUP_UPGRADE=YES GEN_VERSION=1
project up2 SETUP_UPGRADE=YES GEN_VERSION=2
project up1user SETUP_UPGRADE=YES GEN_VERSION=1 SETUP_INSTALL_MODE=CURRENT_USER
project up2user SETUP_UPGRADE=YES GEN_VERSION=2 SETUP_INSTALL_MODE=CURRENT_USER
associations='SETUP_ASSOCIATION_1=.kdx|$INSTDIR\app.exe||NO|Keldo document'
taken='SETUP_ASSOCIATION_2=.kdy|$INSTDIR\app.exe||YES|Keldo taken'
left='SETUP_ASSOCIATION_3=.kdz|$INSTDIR\app.exe||NO|Keldo left'
project assoc "$associations" "$taken" "$left"
project assocuser "$associations" "$taken" "$left" SETUP_INSTALL_MODE=CURRENT_USER
project lang 'SETUP_LANGUAGES=English German'

echo "== 1. current user"
snapshot "$work/b"
setup current /S
snapshot "$work/i"
changes "$work/b" "$work/i"
place user "$user_folder" "$user_menu"
made_none '^system ' "nothing in HKLM"
made_none '^C:/Program\|^C:/ProgramData' "nothing in the machine's folders"
uninstall "$user_folder"
snapshot "$work/u"
same "uninstalled: as before" "$work/b" "$work/u"

echo "== 2. ask, /CurrentUser and /AllUsers"
snapshot "$work/b"
setup ask /S /CurrentUser
snapshot "$work/i1"
changes "$work/b" "$work/i1"
place user "$user_folder" "$user_menu"
made_none '^system ' "nothing in HKLM"
record_has "$user_folder" "M 0"
setup ask /S /AllUsers
snapshot "$work/i2"
changes "$work/i1" "$work/i2"
place system "$machine_folder" "$machine_menu"
made_none '^user ' "nothing in HKCU"
record_has "$machine_folder" "M 1"
uninstall "$machine_folder"
snapshot "$work/u1"
same "all users uninstalled: the current user's installation is as it was" "$work/i1" "$work/u1"
uninstall "$user_folder"
snapshot "$work/u2"
same "current user uninstalled: as before" "$work/b" "$work/u2"

echo "== 3. 64-bit"
snapshot "$work/b"
setup x64 /S
snapshot "$work/i"
changes "$work/b" "$work/i"
place system "$machine_folder" "$machine_menu"
made_none 'Wow6432Node' "nothing in the 32-bit view"
made_none 'Program Files (x86)' "nothing in the 32-bit program folder"
uninstall "$machine_folder"
snapshot "$work/u"
same "uninstalled: as before" "$work/b" "$work/u"

echo "== 4. upgrade"
# upgrade <setup 1> <setup 2> <folder 1> <folder 2> <hive> [/D= of 1] [/D= of 2]
upgrade() {
    snapshot "$work/b"
    setup "$1" /S "${6:-}"
    record_has "$3" "F $3"
    setup "$2" /S "${7:-}"
    snapshot "$work/i"
    changes "$work/b" "$work/i"
    made "$(printf '%s' "$4" | tr '\\' /)/version-2.txt" "$5 $entry \"DisplayVersion\"=\"2\""
    place "$5" "$4" "$(if [ "$5" = user ]; then echo "$user_menu"; else echo "$machine_menu"; fi)"
    made_none 'version-1' "the files only version 1 had are gone"
    if [ "$3" != "$4" ]; then
        made_none "^$(printf '%s' "$3" | tr '\\' /)/" "version 1's folder is gone"
    fi
    uninstall "$4"
    snapshot "$work/u"
    same "uninstalled once: as before" "$work/b" "$work/u"
}
echo "-- all users, default folder"
upgrade up1 up2 "$machine_folder" "$machine_folder" system
echo "-- version 1 in C:\\First\\Tool, version 2 without /D="
upgrade up1 up2 'C:\First\Tool' 'C:\First\Tool' system '/D=C:\First\Tool'
echo "-- version 1 in the default folder, version 2 in C:\\Second Place\\Tool"
upgrade up1 up2 "$machine_folder" 'C:\Second Place\Tool' system "" '/D=C:\Second Place\Tool'
echo "-- current user, default folder"
upgrade up1user up2user "$user_folder" "$user_folder" user
echo "-- current user, version 1 in C:\\First\\Tool, version 2 in C:\\Second Place\\Tool"
upgrade up1user up2user 'C:\First\Tool' 'C:\Second Place\Tool' user '/D=C:\First\Tool' \
    '/D=C:\Second Place\Tool'

echo "== 5. file associations"
# Another program's class, machine-wide, that owns .kdy (ours takes it over) and .kdz.
run reg add 'HKLM\Software\Classes\OtherApp.doc' /ve /d 'Other document' /f >/dev/null
run reg add 'HKLM\Software\Classes\OtherApp.doc\shell\open\command' /ve /d 'C:\Other\other.exe %1' /f >/dev/null
run reg add 'HKLM\Software\Classes\.kdy' /ve /d OtherApp.doc /f >/dev/null
run reg add 'HKLM\Software\Classes\.kdz' /ve /d OtherApp.doc /f >/dev/null
# associations <setup> <hive> <install folder>
associations() {
    snapshot "$work/b"
    setup "$1" /S
    snapshot "$work/i"
    changes "$work/b" "$work/i"
    open_command=$(printf '"\\"%s\\\\app.exe\\" \\"%%1\\""' "$(printf '%s' "$3" | sed 's/\\/\\\\/g')")
    made "$2 [Software\\\\Classes\\\\.kdx] @=\"Tool.kdx\"" \
        "$2 [Software\\\\Classes\\\\Tool.kdx] @=\"Keldo document\"" \
        "$2 [Software\\\\Classes\\\\Tool.kdx\\\\shell\\\\open\\\\command] @=$open_command" \
        "$2 [Software\\\\Classes\\\\.kdy] @=\"Tool.kdy\"" \
        "$2 [Software\\\\Classes\\\\Tool.kdy\\\\shell\\\\open\\\\command] @=$open_command"
    made_none 'kdz' "the extension owned by another class, not taken over, is left alone"
    made_none "^$([ "$2" = user ] && echo system || echo user) " "nothing in the other root"
    removed_none 'Classes\\\\OtherApp\|kdz' "the other owner keeps its class and .kdz"
    uninstall "$3"
    snapshot "$work/u"
    same "uninstalled: as before, .kdy given back to OtherApp.doc" "$work/b" "$work/u"
}
echo "-- all users"
associations assoc system "$machine_folder"
echo "-- current user"
associations assocuser user "$user_folder"

echo "== 6. languages"
snapshot "$work/b"
setup lang /S
record_has "$machine_folder" "L 1033"
uninstall "$machine_folder"
snapshot "$work/u"
same "English, uninstalled: as before" "$work/b" "$work/u"
# wine takes the Windows locale from this machine's: its first start in German sets it.
(
    export LC_ALL=de_DE.UTF-8
    run cmd /c exit
    snapshot "$work/b"
    setup lang /S
    record_has "$machine_folder" "L 1031"
    uninstall "$machine_folder"
    snapshot "$work/u"
    same "German, uninstalled: as before" "$work/b" "$work/u"
    exit $failed
) || failed=1
run cmd /c exit

echo "== 7. /D=C:\\Some Folder"
# folder <setup> <hive> <start menu> [option]
folder() {
    snapshot "$work/b"
    setup "$1" /S "${4:-}" '/D=C:\Some Folder'
    snapshot "$work/i"
    changes "$work/b" "$work/i"
    place "$2" 'C:\Some Folder' "$3"
    made_none 'Local/Programs\|Local\\\\Programs\|Program Files' "nothing in the mode's default folder"
    uninstall 'C:\Some Folder'
    snapshot "$work/u"
    same "uninstalled: as before" "$work/b" "$work/u"
}
echo "-- current user"
folder current user "$user_menu"
echo "-- ask, /CurrentUser"
folder ask user "$user_menu" /CurrentUser
echo "-- ask, /AllUsers"
folder ask system "$machine_menu" /AllUsers
echo "-- all users (64-bit), into the folder that exists already, uninstalled with _?="
mkdir -p "$drive/Some Folder"
snapshot "$work/b"
setup x64 /S '/D=C:\Some Folder'
snapshot "$work/i"
changes "$work/b" "$work/i"
place system 'C:\Some Folder' "$machine_menu"
uninstall 'C:\Some Folder' '_?=C:\Some Folder'
# Run in place, the uninstaller cannot remove itself.
rm "$drive/Some Folder/Tool_uninstall.exe"
snapshot "$work/u"
same "uninstalled: as before, the folder kept" "$work/b" "$work/u"

if [ $failed = 0 ]; then echo "== all as expected"; else echo "== FAILURES ABOVE"; fi
exit $failed
