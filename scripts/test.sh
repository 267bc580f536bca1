#!/usr/bin/env bash
# Installs what is missing, builds KeldoCreator and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

keldo_install_missing
keldo_build build
ctest --test-dir build --output-on-failure -j2
