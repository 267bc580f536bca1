#!/bin/sh
# Runs a setup made by KeldoCreator's writer under wine and shows that its uninstaller takes
# away what the installation made and nothing else: folders and registry keys that existed
# before the installation stay, even when empty. Not part of CTest: it needs wine64 and xvfb
# (apt-get install -y wine64 xvfb) and takes a few minutes.
#
#   tests/wine/check_uninstall.sh [build folder]
#
# The project is the first one of tst_uninstaller: files in $INSTDIR, $INSTDIR\Data\Sub,
# $SMPROGRAMS\StartUp, $WINDIR\Fonts and C:\Users\Public\Documents, shortcuts on $DESKTOP and
# in $SMPROGRAMS\${GEN_SOFTWARE}, registry values below HKLM, HKCU, SHCTX and HKCR. Three runs,
# each compared with the state before it:
#   1. into an empty folder that existed before, uninstalled with _?= (the uninstaller cannot
#      remove itself then, so only it may stay behind);
#   2. into a folder whose parents are missing, uninstalled the usual way (the uninstaller
#      copies itself to the temporary folder and removes the installation folder);
#   3. twice into the same new folder, the first installation's Start menu folder removed in
#      between, then uninstalled: the second installation appends to the first one's record.
# A silent installation shows no user information page, so the uninstall entry must not get
# empty RegOwner and RegCompany values.
# Exits non-zero when anything differs.

set -eu

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/keldo-wine.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
drive="$WINEPREFIX/drive_c"
name="Keldo Uninstall Check"
failed=0

# Runs a Windows program and waits until every wine process has ended, the copy of itself that
# an uninstaller starts included.
run() {
    xvfb-run -a wine "$@" 2>&1 | grep -v '^X connection to' || true
    wineserver -w
}

# The project, written by the real writer, and its 64-bit setup.
mkdir -p "$work/project"
KELDO_UNINSTALL_PROJECT_DIR="$work/project" \
    "$build/bin/tst_uninstaller" "removesOnlyWhatItRecorded:shared folders and keys" >/dev/null
makensis -V2 -WX -XTarget\ amd64-unicode "$work/project/project.nsi"
setup="$work/project/KeldoCheck.exe"

run wineboot -i >/dev/null

# Shared folders, present and empty before any installation, and an empty key of someone else.
startup="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/StartUp"
mkdir -p "$startup" "$drive/users/Public/Documents" "$drive/windows/Fonts" "$drive/Keep/Tool"
run reg add 'HKLM\Software\ACME' /f >/dev/null

# The file tree without wine's own moving parts, and the registry's key names (the value
# lines and time stamps change with every start of wine).
snapshot() {
    wineserver -w
    find "$drive" -path "$drive/windows" -prune -o -path "$drive/users/*/AppData/Local/Temp" -prune \
        -o -path "$drive/users/*/Temp" -prune -o -print | sed "s|^$drive|C:|" | sort >"$1.files"
    find "$drive/windows/Fonts" | sed "s|^$drive|C:|" | sort >>"$1.files"
    for hive in system user; do
        grep '^\[' "$WINEPREFIX/$hive.reg" | sed 's/\] [0-9]*$/]/' | sed "s/^/$hive /"
    done | sort >"$1.keys"
}

compare() { # what before after
    if diff -u "$2.files" "$3.files" && diff -u "$2.keys" "$3.keys"; then
        echo "== $1: no difference"
    else
        echo "== $1: DIFFERENCES ABOVE"
        failed=1
    fi
}

show_install() { # what before after
    echo "== $1 made:"
    diff "$2.files" "$3.files" | sed -n 's/^> /  /p'
    diff "$2.keys" "$3.keys" | sed -n 's/^> /  /p'
}

# 1. Into an existing empty folder; uninstaller run in place with _?=.
snapshot "$work/before1"
run "$setup" /S '/D=C:\Keep\Tool'
snapshot "$work/installed1"
show_install "installation into C:\\Keep\\Tool" "$work/before1" "$work/installed1"
echo "== record:"
iconv -f UTF-16LE -t UTF-8 "$drive/Keep/Tool/${name}_uninstall.dat" | sed 's/^/  /'
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Keldo Uninstall Check'
echo "== uninstall entry:"
run reg query "$entry" | tr -d '\r' | sed -n 's/^ *\(Reg[A-Za-z]*\|DisplayName\) .*/  &/p'
if run reg query "$entry" | grep -q 'RegOwner\|RegCompany'; then
    echo "== a silent installation wrote an empty registered owner"
    failed=1
fi
run "C:\\Keep\\Tool\\${name}_uninstall.exe" /S '_?=C:\Keep\Tool'
snapshot "$work/after1"
echo "== left after uninstalling with _?= (only the uninstaller may be):"
diff "$work/before1.files" "$work/after1.files" | sed -n 's/^[<>] /  /p'
rm -f "$drive/Keep/Tool/${name}_uninstall.exe"
snapshot "$work/after1"
compare "run 1, existing install folder, _?=" "$work/before1" "$work/after1"
for folder in Keep/Tool "ProgramData/Microsoft/Windows/Start Menu/Programs/StartUp" \
    windows/Fonts users/Public/Documents; do
    test -d "$drive/$folder" && echo "   C:/$folder, there before, is still there"
done
grep -q '^\[Software\\\\ACME\]' "$WINEPREFIX/system.reg" &&
    echo "   HKLM\\Software\\ACME, empty before, is still there"

# 2. Into a folder with missing parents; the uninstaller copies itself away and runs from there.
snapshot "$work/before2"
run "$setup" /S '/D=C:\Fresh\Deep\Tool'
snapshot "$work/installed2"
show_install "installation into C:\\Fresh\\Deep\\Tool" "$work/before2" "$work/installed2"
run "C:\\Fresh\\Deep\\Tool\\${name}_uninstall.exe" /S
snapshot "$work/after2"
compare "run 2, new install folder, usual uninstall" "$work/before2" "$work/after2"

# 3. Installed twice into the same new folder.
snapshot "$work/before3"
run "$setup" /S '/D=C:\Twice\Tool'
rm -r "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$name"
run "$setup" /S '/D=C:\Twice\Tool'
echo "== record after two installations:"
iconv -f UTF-16LE -t UTF-8 "$drive/Twice/Tool/${name}_uninstall.dat" | sed 's/^/  /'
run "C:\\Twice\\Tool\\${name}_uninstall.exe" /S
snapshot "$work/after3"
compare "run 3, two installations, one uninstall" "$work/before3" "$work/after3"

exit $failed
