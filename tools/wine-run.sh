#!/usr/bin/env bash
# Runs a Windows executable under Wine in the project's private prefix and returns its
# exit code. CMake uses it as the emulator of the cross build, so CTest runs the
# Windows tests through it.  Usage: tools/wine-run.sh program.exe [arguments...]
#
# When the wrapper itself fails (no program, no Wine session) it says why in one line
# on standard error and exits with 125, as env and timeout do, so that its failure is
# never taken for the program's own exit code. Otherwise it is silent.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

if [ $# -lt 1 ]; then
    echo "usage: $0 program.exe [arguments...]" >&2
    exit 125
fi
if [ ! -f "$1" ]; then
    echo "wine-run: no such program: $1" >&2
    exit 125
fi
gridwell_wine_session || exit 125
# This shell keeps its share of the prefix while the program runs; the program does not.
"${gridwell_fixed_layout[@]}" "$gridwell_wine" "$@" 8>&-
