#!/usr/bin/env bash
# Ends the Wine server of the project's prefix (and with it the Windows processes in it)
# and the Xvfb started for it, once no script uses the prefix any more. It waits up to
# ten seconds for those still running; if one still runs then, it leaves both to it and
# says so. (GRIDWELL_WINEPREFIX names the prefix, as for the other Wine scripts.)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

[ -d "$WINEPREFIX" ] || [ -f "$gridwell_xvfb_pid_file" ] || exit 0

# No session is set up meanwhile: one that waits starts afresh afterwards. (A set-up takes
# seconds; a lock held for a minute is one that Wine's processes inherited from an
# earlier version of these scripts.)
exec 9>"$gridwell_setup_lock" || exit 1
flock -w 60 9 || echo "wine-stop: $gridwell_setup_lock stays locked; stopping all the same" >&2
exec 8>>"$gridwell_users_lock" || exit 1
if ! flock -x -w 10 8; then
    echo "wine-stop: $WINEPREFIX is still in use; its Wine server and Xvfb keep running" >&2
    exit 0
fi

# The server saves the registry and ends every process of the prefix before it exits.
gridwell_quietly "$gridwell_wineserver" -k
gridwell_quietly timeout 10 "$gridwell_wineserver" -w
if xvfb=$(gridwell_xvfb_pid); then
    kill "$xvfb"
    timeout 10 tail --pid="$xvfb" -f /dev/null
fi
rm -f "$gridwell_xvfb_pid_file" "$gridwell_xvfb_display_file"
