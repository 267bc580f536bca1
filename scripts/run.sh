#!/usr/bin/env bash
# Installs what is missing, builds KeldoCreator and starts it. Arguments go to the program,
# for example: scripts/run.sh --lang de
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

keldo_install_missing
keldo_build build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "KeldoCreator is built (build/bin/keldocreator), but there is no display to show its" >&2
    echo "window on: neither DISPLAY nor WAYLAND_DISPLAY is set. Run this from a desktop" >&2
    echo "session, or over ssh -X." >&2
    exit 1
fi
exec build/bin/keldocreator "$@"
