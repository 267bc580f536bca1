#!/bin/sh
# Runs setups under wine in the situations a real machine brings and a fresh one lacks: a
# program that is running, a second installation of the same product, a planted uninstaller,
# a file type that two products take over, a name Windows cannot hold. Each setup runs
# silently; the file tree and every registry value are compared before and after, and so is
# the exit code: a setup or uninstaller that could not do its work must not report success.
# Not part of CTest: it needs wine64 and xvfb (apt-get install -y wine64 xvfb) and takes a few
# minutes.
#
#   tests/wine/check_real_machines.sh [build folder]
#
# The projects come from tst_setupoptionscript (KELDO_WINE_PROJECT_DIR), as in
# check_setup_options.sh, one of them with a file outside $INSTDIR (KELDO_WINE_EXTRA_FILE).
# Two small NSIS programs help: holder.nsi keeps a file open as a running program does, and
# planted.nsi leaves a trace when it is run. Every section starts from the same fresh prefix,
# so that a fault in one does not spread to the next. What it shows:
#   1. app.exe held open: version 2 over version 1 and the uninstaller (with _?= and the usual
#      way, from its copy, whose exit code is that of the part that starts the copy and so
#      shows nothing) fail with a non-zero exit code and change nothing; with nothing held
#      both succeed and leave the machine as before. Held open sharing writes but not deletion,
#      so that a test opening it for writing passes and only the deletion fails: the
#      uninstaller reports it (non-zero, such as 3010 for a restart) and either leaves the file
#      to go at the next restart or keeps its entry for another try; it keeps itself, and run
#      again with nothing held it leaves the machine as before.
#   2. An uninstaller whose installation is gone, run again once the product is installed
#      elsewhere, leaves that installation as it is: entry, shortcut, the file outside $INSTDIR,
#      value and file association. For all users over all users, and in the ask mode for the
#      current user's uninstaller while an installation for all users exists. Run from its
#      copy, it still removes its own emptied folder.
#   3. Run as administrator (/CurrentUser, no choice, /AllUsers), a setup does not start the
#      uninstaller that a current user's entry names: for the current user it stops with a
#      non-zero exit code. An uninstaller does not remove a folder of someone else that a line
#      added to its record names.
#   4. A file type owned by another program and taken over by two products goes back to that
#      program whichever product is uninstalled first, and the registry is as before.
#   7. A product name of 300 characters: the setup does not report success.
#   8. An upgrade while a file of the user keeps a folder of version 1 alive: once the file is
#      gone, one uninstallation leaves the machine as before.
# The projects' app.exe is no real program that could run, hence the holder. Wine runs every
# program as administrator: what a setup does for a user without rights cannot be shown here.
# Exits non-zero when anything differs from what is expected.

set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-machines.XXXXXX)
xserver=
trap 'wineserver -k 2>/dev/null || true; [ -z "$xserver" ] || kill "$xserver"; rm -rf "$work"' EXIT
# One X server for every program of the run. xvfb-run -a per program may pick the display of a
# program started at the same moment (the holder, or another check's), and the end of either
# takes the display away from the other.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xserver=$!
while [ ! -s "$work/display" ]; do
    kill -0 "$xserver" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
# No menu entries on this machine for the shortcuts the setups make. No debugger either: wine's
# own driver host (winedevice.exe) now and then crashes when wine shuts down, and the debugger
# it starts writes console settings into HKCU, a difference nobody made. A setup that crashes
# still shows, by its exit code and what it left.
export DISPLAY=":$(cat "$work/display")" WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
drive="$WINEPREFIX/drive_c"
failed=0
. "$here/lib.sh"
holder=
code=0

# The Windows programs of this prefix still running, wine's own and the holder aside.
others() {
    for process in /proc/[0-9]*; do
        { tr '\0' '\n' <"$process/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            tr '\0' ' ' <"$process/cmdline" && echo; } 2>/dev/null || true
    done | grep '^[A-Za-z]:\\' | grep -iv -e '^C:\\windows\\' -e '^C:\\keldo\\' || true
}

# Waits until every program started has ended, the copy of itself that an uninstaller starts
# included. While the holder runs, wineserver -w would wait for it as well.
settle() {
    if [ -z "$holder" ]; then
        wineserver -w
        return
    fi
    while [ -n "$(others)" ]; do sleep 0.3; done
}

# Runs a Windows program; its exit code goes to $code, as wine hands it on: its lowest byte
# only (3010 comes as 194).
run() {
    { wine "$@" 2>&1; echo $? >"$work/code"; } | grep -v '^X connection to' || true
    code=$(cat "$work/code")
    settle
}

# Runs a command line exactly as it is typed on Windows. wine would quote an argument with a
# blank, and a setup takes only an unquoted /D= (the rest of its command line, blanks and all).
typed() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$drive/keldo-run.bat"
    run cmd /c 'C:\keldo-run.bat'
    rm "$drive/keldo-run.bat"
}

# helper <name> <output>: builds tests/wine/<name>.nsi.
helper() {
    makensis -V1 -WX -XTarget\ amd64-unicode "-XOutFile $2" "$here/$1.nsi"
}

# uninstall <install folder> [<argument>...]: runs the uninstaller of $product there silently.
product=Tool
uninstall() {
    folder=$1
    shift
    typed "\"$folder\\${product}_uninstall.exe\" /S $*"
}

# hold [/share] <Windows path>: keeps the file open (see holder.nsi) until release.
hold() {
    rm -f "$drive/keldo/holding" "$drive/keldo/unheld" "$drive/keldo/release"
    wine 'C:\keldo\holder.exe' "$@" >/dev/null 2>&1 &
    holder=$!
    while [ ! -e "$drive/keldo/holding" ]; do
        if [ -e "$drive/keldo/unheld" ] || ! kill -0 "$holder" 2>/dev/null; then
            bad "could not hold $*: the checks that follow show nothing"
            return
        fi
        sleep 0.2
    done
}
release() {
    touch "$drive/keldo/release"
    wait "$holder" || true
    holder=
    wineserver -w
}

# Every section starts from the prefix as wineboot made it, with the helpers in C:\keldo.
reset() {
    wineserver -w
    rm -rf "$WINEPREFIX"
    cp -a "$work/clean" "$WINEPREFIX"
}

succeeded() { # <what>
    if [ "$code" = 0 ]; then ok "$1: exit code 0"; else bad "$1: exit code $code"; fi
}
refused() { # <what>
    if [ "$code" != 0 ]; then ok "$1: exit code $code"; else bad "$1: exit code 0, success"; fi
}

# untouched <what> <before> <after> <install folder>: nothing changed but in that folder, which
# an uninstaller may tidy when its installation is gone.
untouched() {
    changes "$2" "$3"
    folder=$(printf '%s' "$4" | tr '\\' /)
    { sed 's/^/made: /' "$work/added"; sed 's/^/gone: /' "$work/removed"; } |
        awk -v f="$folder" '{ p = substr($0, 7) } p != f && index(p, f "/") != 1' >"$work/other"
    if [ -s "$work/other" ]; then
        bad "$1, differences:"
        sed 's/^/      /' "$work/other"
    else
        ok "$1"
    fi
}

# Run in place with _?=, an uninstaller cannot remove itself nor the folder it is in.
tidy() { # <install folder>
    rm -f "$(unix "$1")/${product}_uninstall.exe"
    rmdir "$(unix "$1")" 2>/dev/null || true
}

echo "== setups"
project up1 SETUP_UPGRADE=YES GEN_VERSION=1
project up2 SETUP_UPGRADE=YES GEN_VERSION=2
extra='KELDO_WINE_EXTRA_FILE=$APPDATA\Tool\settings.ini'
kdx='SETUP_ASSOCIATION_1=.kdx|$INSTDIR\app.exe||YES|Keldo document'
project own "$extra" "$kdx"
project ownask "$extra" "$kdx" SETUP_INSTALL_MODE=ASK
project askup SETUP_INSTALL_MODE=ASK SETUP_UPGRADE=YES
project toola GEN_SOFTWARE=ToolA 'SETUP_ASSOCIATION_1=.kdt|$INSTDIR\app.exe||YES|Tool A document'
project toolb GEN_SOFTWARE=ToolB 'SETUP_ASSOCIATION_1=.kdt|$INSTDIR\app.exe||YES|Tool B document'
project long "GEN_SOFTWARE=$(awk 'BEGIN { while (n++ < 300) printf "L" }')"
helper holder "$work/holder.exe"
helper planted "$work/planted.exe"

run wineboot -i >/dev/null
mkdir -p "$drive/keldo"
cp "$work/holder.exe" "$drive/keldo/"
wineserver -w
cp -a "$WINEPREFIX" "$work/clean"
home=$(cd "$drive/users" && ls | grep -vx Public | head -n 1)
user_folder="C:\\users\\$home\\AppData\\Local\\Programs\\Tool"
user_menu="C:/users/$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
machine_folder='C:\Program Files\Tool'
machine_menu='C:/ProgramData/Microsoft/Windows/Start Menu/Programs'

echo "== 1. a program in use"
# wineserver writes the registry files only now and then and when it ends, so each step holds
# app.exe only while it runs: the state is read once the holder, which changes nothing, is gone.
reset
snapshot "$work/b"
setup up1 /S
snapshot "$work/v1"
changes "$work/b" "$work/v1"
made "C:/Program Files/Tool/version-1.txt" "system $entry \"DisplayVersion\"=\"1\""
echo "-- a. version 2 over version 1 while app.exe is held"
hold "$machine_folder\\app.exe"
setup up2 /S
refused "upgrade"
release
snapshot "$work/a"
same "nothing changed: version 1's files, entry and value" "$work/v1" "$work/a"
echo "-- b. uninstalled with _?= while app.exe is held"
hold "$machine_folder\\app.exe"
uninstall "$machine_folder" "_?=$machine_folder"
refused "uninstaller"
release
snapshot "$work/u1"
same "nothing changed: files, shortcut, value, entry and uninstaller" "$work/a" "$work/u1"
echo "-- b. uninstalled the usual way, from its copy, while app.exe is held"
# Its exit code is that of the part that starts the copy and does not wait for it.
hold "$machine_folder\\app.exe"
uninstall "$machine_folder"
release
snapshot "$work/u2"
same "nothing changed" "$work/u1" "$work/u2"
echo "-- c. nothing held: version 2 over version 1, then uninstalled with _?="
snapshot "$work/v1"
setup up2 /S
succeeded "upgrade"
snapshot "$work/v2"
changes "$work/v1" "$work/v2"
made "C:/Program Files/Tool/version-2.txt" "system $entry \"DisplayVersion\"=\"2\""
uninstall "$machine_folder" "_?=$machine_folder"
succeeded "uninstaller"
tidy "$machine_folder"
snapshot "$work/u"
same "as before the installation" "$work/b" "$work/u"
echo "-- d. app.exe held sharing writes, not deletion: only its deletion fails"
reset
setup up1 /S
snapshot "$work/h"
hold /share "$machine_folder\\app.exe"
uninstall "$machine_folder" "_?=$machine_folder"
refused "uninstaller"
release
snapshot "$work/u"
changes "$work/h" "$work/u"
# Either the installation stays on record for another try, or the file goes at the restart.
if values system | grep '"PendingFileRenameOperations"' |
    grep -qF 'Program Files\\Tool\\app.exe'; then
    ok "app.exe goes at the next restart"
else
    removed_none "$(printf '%s' "$entry" | sed 's/[][\\]/\\&/g')" \
        "app.exe is not to go at the next restart; the uninstall entry stays"
fi
removed_none '/Tool_uninstall.exe$' "the uninstaller stays"
uninstall "$machine_folder" "_?=$machine_folder"
succeeded "uninstaller, once more with nothing held"
tidy "$machine_folder"
snapshot "$work/u"
same "as before the installation" "$work/b" "$work/u"

echo "== 2. an uninstaller acts only on its own installation"
# second <setup> <argument>...: installs again and shows what that made.
second() {
    snapshot "$work/s"
    setup "$@"
    snapshot "$work/i"
    changes "$work/s" "$work/i"
}
# rerun <install folder> [<argument>...]: its uninstaller, once more.
rerun() {
    snapshot "$work/a0"
    uninstall "$@"
    snapshot "$work/a1"
    untouched "the other installation as it was" "$work/a0" "$work/a1" "$1"
}
# elsewhere: for all users, uninstalled with _?=, and installed again into C:\Other\Tool.
elsewhere() {
    reset
    setup own /S
    uninstall "$machine_folder" "_?=$machine_folder"
    second own /S '/D=C:\Other\Tool'
    place system 'C:\Other\Tool' "$machine_menu"
    made "C:/ProgramData/Tool/settings.ini" "system [Software\\\\Classes\\\\.kdx] @=\"Tool.kdx\""
}
# both_modes: in the ask mode for the current user and for all users, the current user's
# installation uninstalled with _?=.
both_modes() {
    reset
    setup ownask /S /CurrentUser
    second ownask /S /AllUsers
    place system "$machine_folder" "$machine_menu"
    made "C:/ProgramData/Tool/settings.ini" "system [Software\\\\Classes\\\\.kdx] @=\"Tool.kdx\""
    uninstall "$user_folder" "_?=$user_folder"
}
echo "-- uninstalled, installed again into C:\\Other\\Tool; the first uninstaller again with _?="
elsewhere
rerun "$machine_folder" "_?=$machine_folder"
echo "-- the same, the first uninstaller again the usual way"
elsewhere
rerun "$machine_folder"
# Without its record it still tidies its own folder: run from its copy, it can remove it.
if [ -e "$(unix "$machine_folder")" ]; then
    bad "its own emptied folder $machine_folder stays"
else
    ok "its own emptied folder is gone"
fi
echo "-- ask, /CurrentUser and /AllUsers, the current user's uninstalled; again with _?="
both_modes
rerun "$user_folder" "_?=$user_folder"
echo "-- the same, the current user's uninstaller again the usual way"
both_modes
rerun "$user_folder"

echo "== 3. elevation"
reset
mkdir -p "$drive/Planted"
cp "$work/planted.exe" "$drive/Planted/Tool_uninstall.exe"
run reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tool' /v InstallLocation \
    /d 'C:\Planted' /f >/dev/null
# planted <what>: the setup did not run the planted uninstaller.
planted() {
    if [ -e "$drive/planted-ran.txt" ]; then
        bad "$1 ran C:\\Planted\\Tool_uninstall.exe: $(tr -d '\0' <"$drive/planted-ran.txt")"
        rm "$drive/planted-ran.txt"
    else
        ok "$1: C:\\Planted\\Tool_uninstall.exe not run"
    fi
}
echo "-- the current user's entry names C:\\Planted; setup /S /CurrentUser as administrator"
# Elevated, the setup must not take the word of the user's own registry: it says why and stops.
setup askup /S /CurrentUser
refused "setup"
planted "the setup for the current user"
echo "-- the same, setup /S as administrator, no choice given"
setup askup /S
succeeded "setup"
planted "the setup"
echo "-- the same, setup /S /AllUsers as administrator"
setup askup /S /AllUsers
succeeded "setup"
planted "the setup for all users"
echo "-- the record names C:\\ProgramData\\OtherVendor, an empty folder of someone else"
mkdir -p "$drive/ProgramData/OtherVendor"
printf 'F C:\\ProgramData\\OtherVendor\r\n' | iconv -f UTF-8 -t UTF-16LE \
    >>"$(unix "$machine_folder")/Tool_uninstall.dat"
uninstall "$machine_folder"
if [ -d "$drive/ProgramData/OtherVendor" ]; then
    ok "C:\\ProgramData\\OtherVendor is still there"
else
    bad "the uninstaller removed C:\\ProgramData\\OtherVendor"
fi
if [ -e "$drive/Program Files/Tool" ]; then
    bad "the uninstaller left C:\\Program Files\\Tool"
else
    ok "the uninstaller removed its own installation"
fi

echo "== 4. a file type two products take over"
kdt='[Software\\Classes\\.kdt]'
# both <uninstalled first> <uninstalled second>: another program's class, machine-wide, owns
# .kdt; ToolA and then ToolB take it over.
both() {
    reset
    run reg add 'HKLM\Software\Classes\OtherApp.doc' /ve /d 'Other document' /f >/dev/null
    run reg add 'HKLM\Software\Classes\OtherApp.doc\shell\open\command' /ve \
        /d 'C:\Other\other.exe %1' /f >/dev/null
    run reg add 'HKLM\Software\Classes\.kdt' /ve /d OtherApp.doc /f >/dev/null
    snapshot "$work/b"
    setup toola /S
    setup toolb /S
    snapshot "$work/i"
    changes "$work/b" "$work/i"
    made "system $kdt @=\"ToolB.kdt\""
    product=$1
    uninstall "C:\\Program Files\\$1"
    product=$2
    uninstall "C:\\Program Files\\$2"
    product=Tool
    snapshot "$work/u"
    if grep -qxF "system $kdt @=\"OtherApp.doc\"" "$work/u.reg"; then
        ok ".kdt opened by OtherApp.doc again"
    else
        bad ".kdt: $(grep -F "$kdt @" "$work/u.reg" || echo "no default value")"
    fi
    same "as before both installations" "$work/b" "$work/u"
}
echo "-- ToolA uninstalled first"
both ToolA ToolB
echo "-- ToolB uninstalled first"
both ToolB ToolA

echo "== 8. an upgrade while user data keeps a folder of the old version alive"
reset
snapshot "$work/b"
setup up1 /S
echo "the user's own" >"$(unix "$machine_folder")/docs/notes.txt"
setup up2 /S
succeeded "upgrade"
rm "$(unix "$machine_folder")/docs/notes.txt"
uninstall "$machine_folder"
snapshot "$work/u"
same "one uninstallation later, as before the installation" "$work/b" "$work/u"

echo "== 7. a name Windows cannot hold"
reset
echo "-- a product name of 300 characters"
setup long /S
refused "setup"

if [ $failed = 0 ]; then echo "== all as expected"; else echo "== FAILURES ABOVE"; fi
exit $failed
