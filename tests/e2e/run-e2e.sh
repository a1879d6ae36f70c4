#!/usr/bin/env bash
# Drives gridwell.exe as a user would: real X input with xdotool in the project's Xvfb,
# screenshots checked at chosen pixels, window texts read back with gridwell-probe.
# Usage: tests/e2e/run-e2e.sh BUILD_DIR   (a cross build with gridwell and gridwell-probe)
set -euo pipefail
build=$(cd "${1:?usage: run-e2e.sh BUILD_DIR}" && pwd)
# A prefix and Xvfb of its own: no other Wine program may share the screen or the
# pointer with these scenarios, and they never run on the user's screen. Both end
# with the scenarios.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export GRIDWELL_WINEPREFIX=${GRIDWELL_E2E_WINEPREFIX:-$repo/build/wineprefix-e2e}
unset DISPLAY
source "$repo/tools/wine-env.sh"
end_session() {
    exec 8>&-  # this script's share of the prefix
    "$repo/tools/wine-stop.sh" || true
}
trap end_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
gridwell_wine_session
# The scenarios' Wine programs inherit the fixed address layout.
"${gridwell_fixed_layout[@]}" python3 "$(dirname "${BASH_SOURCE[0]}")/e2e.py" \
    "$gridwell_wine" "$build/win32/gridwell.exe" "$build/tools/gridwell-probe.exe" "$build/e2e" 8>&-
