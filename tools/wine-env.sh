# Shared by the Wine scripts (sourced, not run): the project's private Wine prefix,
# a display for it and a running Wine server.
#
# GRIDWELL_WINEPREFIX  the prefix (default <repo>/build/wineprefix)
# DISPLAY              used when set; otherwise the prefix's own Xvfb is started (once)
#
# The Wine server and the prefix's Xvfb stay running so later runs start quickly;
# tools/wine-stop.sh ends both.

gridwell_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

export WINEPREFIX=${GRIDWELL_WINEPREFIX:-$gridwell_repo/build/wineprefix}
export WINEDEBUG=-all
# No Mono or Gecko: Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

if [ -x /usr/lib/wine/wine64 ]; then
    gridwell_wine=/usr/lib/wine/wine64
else
    gridwell_wine=$(command -v wine64 || command -v wine)
fi
gridwell_wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

gridwell_xvfb_pid_file=$WINEPREFIX.xvfb.pid
gridwell_xvfb_display_file=$WINEPREFIX.xvfb.display

# Sets DISPLAY to the prefix's Xvfb, starting one on a free display number if none runs.
gridwell_private_display() {
    local pid display
    pid=$(cat "$gridwell_xvfb_pid_file" 2>/dev/null || true)
    display=$(cat "$gridwell_xvfb_display_file" 2>/dev/null || true)
    if [ -z "$pid" ] || [ -z "$display" ] || ! kill -0 "$pid" 2>/dev/null; then
        local ready
        ready=$(mktemp)
        # Xvfb picks a free display itself and writes its number once it accepts clients.
        setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$ready" \
            </dev/null >/dev/null 2>&1 &
        pid=$!
        while [ ! -s "$ready" ]; do
            if ! kill -0 "$pid" 2>/dev/null; then
                echo "wine: Xvfb did not start" >&2
                rm -f "$ready"
                return 1
            fi
            sleep 0.05
        done
        display=:$(tr -d '\n' <"$ready")
        rm -f "$ready"
        echo "$pid" >"$gridwell_xvfb_pid_file"
        echo "$display" >"$gridwell_xvfb_display_file"
    fi
    export DISPLAY=$display
}

# Our Xvfb has no window manager. Windows that Wine leaves to one would wait a second
# for it on every hide, so there Wine manages them itself ("Managed" N); on a real
# desktop the window manager does (Y, Wine's default).
gridwell_window_management() {
    local mode=$1 marker=$WINEPREFIX/.gridwell-managed
    [ "$(cat "$marker" 2>/dev/null)" = "$mode" ] && return 0
    "$gridwell_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$mode" /f \
        </dev/null >/dev/null 2>&1
    echo "$mode" >"$marker"
}

# Makes sure a display, the prefix and the Wine server are there.
gridwell_wine_session() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    # One caller at a time sets things up (CTest may start tests in parallel).
    exec 9>"$WINEPREFIX.lock"
    flock 9
    local managed=Y
    if [ -z "${DISPLAY:-}" ]; then
        gridwell_private_display || { flock -u 9; return 1; }
        managed=N
    fi
    mkdir -p "$WINEPREFIX"
    # Wine's helper processes inherit the output of whoever starts them and would keep
    # a reader's pipe open, so the server and the boot run detached with no output.
    # (It exits with an error when a server for the prefix already runs.)
    "$gridwell_wineserver" -p </dev/null >/dev/null 2>&1 || true
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$gridwell_wine" wineboot -i </dev/null >/dev/null 2>&1
    fi
    "$gridwell_wine" wineboot </dev/null >/dev/null 2>&1
    gridwell_window_management "$managed"
    flock -u 9
    exec 9>&-
}
