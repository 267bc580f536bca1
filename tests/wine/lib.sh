# What the wine checks share: building a project's setup, running it, reading the machine's
# state and comparing it. Sourced by the checks, which set $work, $build, $drive and $failed
# first. run, typed (how a command line is run) and settle (how to wait until the programs
# started have ended) below are the plain ones; a check that needs others defines its own after
# sourcing this file.

# Runs a Windows program and waits until every wine process has ended, the copy of itself that
# an uninstaller starts included.
run() {
    xvfb-run -a wine "$@" 2>&1 | grep -v '^X connection to' || true
    wineserver -w
}

# Runs a command line exactly as it is typed on Windows. wine would quote an argument with a
# blank, and a setup takes only an unquoted /D= (the rest of its command line, blanks and all).
typed() {
    printf '@%s\r\n' "$1" >"$drive/keldo-run.bat"
    run cmd /c 'C:\keldo-run.bat'
    rm "$drive/keldo-run.bat"
}

# Waits until every program started has ended, the copy of itself that an uninstaller starts
# included.
settle() { wineserver -w; }

# project <name> <definition>...: writes the project and builds its setup, $work/<name>.exe.
project() {
    name=$1
    shift
    mkdir -p "$work/$name"
    KELDO_WINE_PROJECT_DIR="$work/$name" KELDO_WINE_PROJECT_OPTIONS=$(printf '%s\n' "$@") \
        "$build/bin/tst_setupoptionscript"
    makensis -V1 -WX -XTarget\ amd64-unicode "$work/$name/project.nsi"
    mv "$work/$name/Installation.exe" "$work/$name.exe"
}

# setup <name> <argument>...: runs its setup.
setup() {
    name=$1
    shift
    typed "\"Z:$(printf '%s' "$work" | tr / '\\')\\$name.exe\" $*"
}

# A Windows path as a path of this machine.
unix() { printf '%s\n' "$drive/$(printf '%s' "${1#C:\\}" | tr '\\' /)"; }

# Every registry value of a hive as "<hive> [<key>] <value>" (a key alone when it has none).
values() { # system|user
    awk -v hive=$1 '
        /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); print hive " " key; next }
        /^#/ || /^$/ || /^WINE REGISTRY/ || /^;;/ { next }
        { line = $0
          while (line ~ /\\$/ && (getline more) > 0) {
              sub(/\\$/, "", line); sub(/^ +/, "", more); line = line more
          }
          print hive " " key " " line }' "$WINEPREFIX/$1.reg"
}

# snapshot <name>: the file tree without wine's own moving parts and the helpers in C:\keldo, and
# every registry value. The time stamps, wine's hardware keys (the monitor's counters go up
# with every start of wine on the same X server) and the deletion of an uninstaller's
# temporary copy at the next start change by themselves.
snapshot() {
    settle
    find "$drive" -path "$drive/windows" -prune -o -path "$drive/users/*/AppData/Local/Temp" -prune \
        -o -path "$drive/users/*/Temp" -prune -o -path "$drive/keldo" -prune -o -print |
        sed "s|^$drive|C:|" | sort >"$1.files"
    { values system; values user; } | grep -v -e 'CurrentControlSet\\\\Control\\\\Class' \
        -e 'CurrentControlSet\\\\Enum\\\\' -e 'NetworkCards' -e '"PendingFileRenameOperations"' |
        sort >"$1.reg"
}

ok() { printf '   ok: %s\n' "$1"; }
bad() {
    printf '   FAILED: %s\n' "$1"
    failed=1
}

# changes <before> <after>: what the step made ($work/added) and took away ($work/removed).
changes() {
    { diff "$1.files" "$2.files" || true; diff "$1.reg" "$2.reg" || true; } >"$work/diff"
    sed -n 's/^> //p' "$work/diff" >"$work/added"
    sed -n 's/^< //p' "$work/diff" >"$work/removed"
}

made() { # <exact line>...
    for line in "$@"; do
        if grep -qxF -- "$line" "$work/added"; then ok "made: $line"; else bad "not made: $line"; fi
    done
}

none_in() { # added|removed <basic regular expression> <what it means>
    if grep -q -- "$2" "$work/$1"; then
        bad "$3:"
        grep -- "$2" "$work/$1" | sed 's/^/      /'
    else
        ok "$3"
    fi
}
made_none() { none_in added "$@"; }
removed_none() { none_in removed "$@"; }

same() { # <what> <before> <after>
    changes "$2" "$3"
    if [ -s "$work/diff" ]; then
        bad "$1, differences:"
        sed 's/^/      /' "$work/diff"
    else
        ok "$1"
    fi
}

# The places of an installation of the project "Tool", in the snapshot lines' own spelling.
entry='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool]'
location() { printf '%s "InstallLocation"="%s"' "$entry" "$(printf '%s' "$1" | sed 's/\\/\\\\/g')"; }
value() { printf '[Software\\\\Tool] "Path"="%s"' "$(printf '%s' "$1" | sed 's/\\/\\\\/g')"; }
place() { # <hive> <install folder> <start menu folder, C:/...>: what an installation makes
    made "$(printf '%s' "$2" | tr '\\' /)/app.exe" "$(printf '%s' "$2" | tr '\\' /)/docs/readme.txt" \
        "$3/Tool/Tool.lnk" "$1 $(location "$2")" "$1 $(value "$2")"
}
