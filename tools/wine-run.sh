#!/usr/bin/env bash
# Runs a Windows executable under Wine in the project's private prefix and returns its
# exit code. CMake uses it as the emulator of the cross build, so CTest runs the
# Windows tests through it.  Usage: tools/wine-run.sh program.exe [arguments...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

if [ $# -lt 1 ]; then
    echo "usage: $0 program.exe [arguments...]" >&2
    exit 64
fi
gridwell_wine_session
exec "$gridwell_wine" "$@"
