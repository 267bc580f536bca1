#!/bin/sh
# Runs 64-bit setups that add their folder to PATH (SETUP_PATH=$INSTDIR) under wine, silently,
# for all users (the machine's Path value) and for the current user (HKCU\Environment), and
# reads the Path value from the prefix's system.reg and user.reg before the installation, after
# it and after the uninstallation. Not part of CTest: it needs wine64 and xvfb and takes a few
# minutes. Run it under the shared lock:
#
#   flock /tmp/keldo-wine.lock sh tests/wine/check_path.sh [build folder]
#
# For each install mode:
#   1. Neighbours: a Path with <folder>\bin, <folder>\wbem and <folder>x (each begins with the
#      folder's text), an empty entry and %SystemRoot%\system32\wbem. The installation appends
#      ";<folder>" once, keeps REG_EXPAND_SZ; a second installation adds nothing; the
#      uninstallation gives back the value byte for byte and leaves nothing else behind.
#   2. The folder on PATH before the installation, in other letters and with a trailing
#      backslash: the installation adds nothing, the uninstallation leaves it there.
#   3. REG_SZ stays REG_SZ.
#   4. A Path of 5,000 characters, longer than NSIS's strings: left exactly as it is by the
#      installation (which goes on and installs) and by the uninstallation; a run with its
#      window shows the folder to add by hand in its details.
#   5. (current user) No Path value: made as REG_EXPAND_SZ, and removed again.
# Exits non-zero when anything differs from what is expected.

set -eu

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine-path.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
drive="$WINEPREFIX/drive_c"
failed=0
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

machine_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
user_key='HKCU\Environment'

uninstall() { # <install folder>
    typed "\"$1\\Tool_uninstall.exe\" /S"
}

# The Path value's line as system.reg or user.reg hold it (type and data), empty when there is
# none.
pathline() { # machine|user
    settle
    if [ "$1" = machine ]; then
        values system | grep -iF 'system [System\\CurrentControlSet\\Control\\Session Manager\\Environment] "Path"=' || true
    else
        values user | grep -iF 'user [Environment] "Path"=' || true
    fi
}

setpath() { # machine|user REG_SZ|REG_EXPAND_SZ <value>
    key=$machine_key
    [ "$1" = user ] && key=$user_key
    wine reg add "$key" /v Path /t "$2" /d "$3" /f >/dev/null 2>&1
    settle
}

delpath() { # machine|user
    key=$machine_key
    [ "$1" = user ] && key=$user_key
    wine reg delete "$key" /v Path /f >/dev/null 2>&1 || true
    settle
}

# A text as the registry files write it: backslashes and double quotes escaped.
regtext() { printf '%s' "$1" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g'; }

expect() { # <what> <expected> <actual>
    if [ "$2" = "$3" ]; then
        ok "$1"
    else
        bad "$1"
        printf '      expected: %.300s\n      actual:   %.300s\n' "$2" "$3"
    fi
}

# How often the folder stands in the line as a whole entry.
entries() { # <line> <folder>
    printf '%s' "$1" | sed 's/^[^"]*"[^"]*"=[^"]*"//; s/"$//' | tr ';' '\n' |
        grep -cixF -- "$(regtext "$2")" || true
}

# Builds the projects, then a helper that answers the setup's windows: every half second it
# presses the button with ID 1 of the setup's top window, which is OK in a message box and
# Next, Install or Finish on a page.
echo "== setups"
project machine SETUP_64BIT=YES 'SETUP_PATH=$INSTDIR' OPT_USER_INPUT=NO
project user SETUP_64BIT=YES SETUP_INSTALL_MODE=CURRENT_USER 'SETUP_PATH=$INSTDIR' OPT_USER_INPUT=NO
# The details of a run with its window, written to C:\keldo-details.txt when the installation
# ends (the script's own epilogue, which the writer keeps).
for name in machine user; do
    mkdir -p "$work/$name-shown"
    KELDO_WINE_PROJECT_DIR="$work/$name-shown" KELDO_WINE_PROJECT_OPTIONS=$(
        printf '%s\n' SETUP_64BIT=YES 'SETUP_PATH=$INSTDIR' OPT_USER_INPUT=NO
        [ $name = user ] && echo SETUP_INSTALL_MODE=CURRENT_USER || true
    ) "$build/bin/tst_setupoptionscript"
    sed -i -e '/;keldo:section:main:epilogue:start/r '"$here/details.nsh" \
        -e '/;keldo:section:uninstall:epilogue:start/r '"$here/details.nsh" \
        "$work/$name-shown/project.nsi"
    makensis -V1 -WX -XTarget\ amd64-unicode "$work/$name-shown/project.nsi"
    mv "$work/$name-shown/Installation.exe" "$work/$name-shown.exe"
done
cat >"$work/answer.nsi" <<'EOF'
Unicode true
OutFile "answer.exe"
SilentInstall silent
RequestExecutionLevel user
!include "WinMessages.nsh"
Section
  StrCpy $1 0
  loop:
    Sleep 500
    ; The top dialog: a message box above its setup, else the setup or uninstaller itself.
    FindWindow $0 "#32770" ""
    System::Call "user32::GetWindowTextW(p r0, w .r2, i ${NSIS_MAX_STRLEN})"
    StrCpy $3 $2 4
    StrCmp $3 "Tool" 0 next
    SendMessage $0 ${WM_COMMAND} 1 0 /TIMEOUT=1000
    next:
    IntOp $1 $1 + 1
    IntCmp $1 60 0 loop
SectionEnd
EOF
(cd "$work" && makensis -V1 -XTarget\ amd64-unicode answer.nsi)

run wineboot -i >/dev/null
home=$(cd "$drive/users" && ls | grep -vx Public | head -n 1)

# shown <program>: runs a setup or uninstaller with its window, answered by the helper; its
# details are in C:\keldo-details.txt then.
shown() {
    rm -f "$drive/keldo-details.txt"
    # The helper has been seen to hang once the program has ended: neither may hold the check.
    timeout 150 xvfb-run -a sh -c "wine '$work/answer.exe' & wine '$1'; wait" 2>&1 |
        grep -v '^X connection to' || true
    wineserver -k 2>/dev/null || true
    settle
}

details_say() { # <what> <text>
    if [ -f "$drive/keldo-details.txt" ] &&
        iconv -f UTF-16LE -t UTF-8 "$drive/keldo-details.txt" | tr -d '\r' | grep -qF -- "$2"; then
        ok "$1"
    else
        bad "$1; the details:"
        if [ -f "$drive/keldo-details.txt" ]; then
            iconv -f UTF-16LE -t UTF-8 "$drive/keldo-details.txt" | sed 's/^/      /'
        fi
    fi
}

check_mode() { # machine|user <install folder>
    mode=$1
    folder=$2
    hive=system
    [ "$mode" = user ] && hive=user

    echo "== $mode: neighbours that begin like the folder"
    setpath "$mode" REG_EXPAND_SZ "C:\\Windows\\system32;$folder\\bin;;$folder\\wbem;${folder}x;%SystemRoot%\\system32\\wbem"
    before=$(pathline "$mode")
    snapshot "$work/b"
    setup "$mode" /S
    after=$(pathline "$mode")
    expect "installed: \"$folder\" appended, REG_EXPAND_SZ kept" \
        "$(printf '%s' "$before" | sed 's/"$//');$(regtext "$folder")\"" "$after"
    case $after in *'=str(2):"'*) ok "the type is REG_EXPAND_SZ" ;; *) bad "the type changed: $after" ;; esac
    expect "the folder is on PATH once" 1 "$(entries "$after" "$folder")"
    setup "$mode" /S
    expect "installed twice: the folder still once, the value as after the first" "$after" \
        "$(pathline "$mode")"
    uninstall "$folder"
    expect "uninstalled: the value byte for byte as before" "$before" "$(pathline "$mode")"
    snapshot "$work/u"
    same "uninstalled: nothing else left behind" "$work/b" "$work/u"

    echo "== $mode: the folder on PATH before the installation"
    lower=$(printf '%s' "$folder" | tr 'A-Z' 'a-z')
    setpath "$mode" REG_EXPAND_SZ "C:\\Windows;$lower\\;C:\\Other"
    before=$(pathline "$mode")
    setup "$mode" /S
    expect "installed: the value as before" "$before" "$(pathline "$mode")"
    uninstall "$folder"
    expect "uninstalled: the entry that was there before stays" "$before" "$(pathline "$mode")"

    echo "== $mode: REG_SZ"
    setpath "$mode" REG_SZ "C:\\Windows"
    before=$(pathline "$mode")
    setup "$mode" /S
    after=$(pathline "$mode")
    expect "installed: appended, REG_SZ kept" \
        "$(printf '%s' "$before" | sed 's/"$//');$(regtext "$folder")\"" "$after"
    case $after in *'"="'*) ok "the type is REG_SZ" ;; *) bad "the type changed: $after" ;; esac
    uninstall "$folder"
    expect "uninstalled: as before" "$before" "$(pathline "$mode")"

    echo "== $mode: a Path of 5,000 characters"
    long=$(awk 'BEGIN { s = "C:\\Windows"; i = 0
        while (length(s) < 4980) s = s sprintf(";C:\\Long Tools\\folder %04d", i++)
        while (length(s) < 5000) s = s "x"; printf "%s", s }')
    setpath "$mode" REG_EXPAND_SZ "$long"
    before=$(pathline "$mode")
    length=$(printf '%s' "$long" | wc -c)
    if [ "$length" -ge 5000 ]; then ok "the value set holds $length characters"; else bad "the value set holds $length characters only"; fi
    expect "the value stands in the registry whole" "$(regtext "$long")" \
        "$(printf '%s' "$before" | sed 's/^.*=str(2):"//; s/"$//')"
    setup "$mode" /S
    expect "installed silently: the value untouched" "$before" "$(pathline "$mode")"
    if [ -f "$(unix "$folder")/app.exe" ]; then ok "the installation went on"; else bad "nothing installed"; fi
    uninstall "$folder"
    expect "uninstalled: the value untouched" "$before" "$(pathline "$mode")"
    shown "$work/$mode-shown.exe"
    expect "installed with its window: the value untouched" "$before" "$(pathline "$mode")"
    details_say "the details name the folder to add by hand" \
        "PATH was left as it is: it is too long to change safely. To start the programs of Tool 1.0 by name from a command prompt, add this folder to PATH yourself: $folder"
    uninstall "$folder"
    expect "uninstalled: the value untouched" "$before" "$(pathline "$mode")"

    echo "== $mode: PATH grown too long after the installation"
    setpath "$mode" REG_EXPAND_SZ "C:\\Windows"
    setup "$mode-shown" /S
    setpath "$mode" REG_EXPAND_SZ "$long;$folder"
    before=$(pathline "$mode")
    shown "$(unix "$folder")/Tool_uninstall.exe"
    expect "uninstalled with its window: the value untouched" "$before" "$(pathline "$mode")"
    details_say "the details name the folder to remove by hand" \
        "PATH was left as it is: it is too long to change safely. Remove this folder from PATH yourself: $folder"
}

check_mode machine 'C:\Program Files\Tool'
user_folder="C:\\users\\$home\\AppData\\Local\\Programs\\Tool"
check_mode user "$user_folder"

echo "== user: no Path value yet"
delpath user
snapshot "$work/b"
setup user /S
expect "installed: made as REG_EXPAND_SZ with the folder alone" \
    "user [Environment] \"Path\"=str(2):\"$(regtext "$user_folder")\"" "$(pathline user)"
uninstall "$user_folder"
expect "uninstalled: no value again" "" "$(pathline user)"
snapshot "$work/u"
same "uninstalled: nothing else left behind" "$work/b" "$work/u"

if [ $failed -ne 0 ]; then
    echo "== PATH check: FAILED"
    exit 1
fi
echo "== PATH check: all as expected"
