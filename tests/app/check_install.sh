#!/usr/bin/env bash
# Installs the build into a fresh folder and starts the installed program through its link.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

link="$prefix/bin/keldocreator"
[ -L "$link" ] || { echo "bin/keldocreator is not a link"; exit 1; }
program=$(readlink -f "$link")
folder=$(dirname "$program")
for file in nsislib/kdobase.nsi nsislib/kdodefaultstart.nsh nsislib/kdosetupoptions.nsh banner_left.bmp \
    languages/keldocreator_de.qm; do
    [ -f "$folder/$file" ] || { echo "missing beside the program: $file"; exit 1; }
done
for file in share/applications/keldocreator.desktop \
    share/icons/hicolor/256x256/apps/keldocreator.png; do
    [ -f "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done
grep -q '^Exec=keldocreator' "$prefix/share/applications/keldocreator.desktop"

# Without its template the program ends at once; with it, it runs until it is stopped.
set +e
QT_QPA_PLATFORM=offscreen timeout 5 "$link" --lang de >"$prefix/output.txt" 2>&1
status=$?
set -e
if [ $status -ne 124 ]; then
    echo "the installed program ended with status $status:"
    cat "$prefix/output.txt"
    exit 1
fi
echo "installed program started from $link and found its template"
