#!/usr/bin/env bash
# Ends the Wine server of the project's prefix and the Xvfb started for it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

"$gridwell_wineserver" -k 2>/dev/null || true
if [ -f "$gridwell_xvfb_pid_file" ]; then
    kill "$(cat "$gridwell_xvfb_pid_file")" 2>/dev/null || true
    rm -f "$gridwell_xvfb_pid_file" "$gridwell_xvfb_display_file"
fi
