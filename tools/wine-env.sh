# Shared by the Wine scripts (sourced, not run): the project's private Wine prefix,
# a display for it and its Wine server.
#
# GRIDWELL_WINEPREFIX  the prefix (default <repo>/build/wineprefix)
# DISPLAY              used when set; otherwise the prefix's own Xvfb is started
# GRIDWELL_XVFB_SCREEN that Xvfb's screen (default 1280x1024x24)
#
# Without a display the prefix's Xvfb and one lasting Wine server serve every program
# of a run, so that each starts quickly. With a display the Wine server ends with the
# last program, as Wine's own does. A script holds a share of the prefix from its
# session on until it ends; tools/wine-stop.sh ends the Xvfb and the Wine server once
# no share is held, and ./test.sh, ./run.sh and the benchmarks call it when they end.
#
# Wine programs must not inherit the lock files (descriptors 8 and 9): whatever Wine
# starts from them would hold the locks for as long as the Wine server lives.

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

# Debian's Wine starts without Wine's preloader, which would keep free the addresses
# that Windows programs need. With address space randomization the C heap of Wine's
# loader then lands, about once in several thousand starts, on the page of Windows'
# shared user data (0x7ffe0000): Wine cannot map it and exits with 1 before the program
# runs (its one-line error is among those that WINEDEBUG=-all hides). So everything
# Wine runs for us runs without that randomization (Wine's processes inherit it), and
# the heap starts just above the loader, far below that page.
gridwell_fixed_layout=(setarch "$(uname -m)" --addr-no-randomize)

# The private Xvfb's screen: room for the main window at 96 DPI; the tests at 192 DPI
# need a larger one for its 1560 x 1002 client area.
gridwell_xvfb_screen=${GRIDWELL_XVFB_SCREEN:-1280x1024x24}
gridwell_xvfb_pid_file=$WINEPREFIX.xvfb.pid
gridwell_xvfb_display_file=$WINEPREFIX.xvfb.display
gridwell_setup_lock=$WINEPREFIX.lock
gridwell_users_lock=$WINEPREFIX.users

# Says what went wrong, in one line, and fails.
gridwell_fail() {
    echo "wine session: $*" >&2
    return 1
}

# Runs a Wine command of the session's set-up: quiet, without the lock files and in the
# fixed address layout.
gridwell_quietly() {
    "${gridwell_fixed_layout[@]}" "$@" </dev/null >/dev/null 2>&1 8>&- 9>&-
}

# The pid of the prefix's Xvfb, if it runs (a pid file left from before a reboot may
# name another process by now).
gridwell_xvfb_pid() {
    local pid
    pid=$(cat "$gridwell_xvfb_pid_file" 2>/dev/null) || return 1
    [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] && echo "$pid"
}

# Sets DISPLAY to the prefix's Xvfb, starting one on a free display number if none runs.
gridwell_private_display() {
    local display
    display=$(cat "$gridwell_xvfb_display_file" 2>/dev/null)
    if ! gridwell_xvfb_pid >/dev/null || [ -z "$display" ]; then
        local ready pid deadline=$((SECONDS + 30))
        ready=$(mktemp) || return
        # Xvfb picks a free display itself and writes its number once it accepts clients.
        setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 "$gridwell_xvfb_screen" 3>"$ready" \
            </dev/null >/dev/null 2>&1 8>&- 9>&- &
        pid=$!
        while [ ! -s "$ready" ]; do
            if ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
                kill "$pid" 2>/dev/null
                rm -f "$ready"
                gridwell_fail "Xvfb did not start"
                return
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
    gridwell_quietly "$gridwell_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
        /d "$mode" /f || { gridwell_fail "the window management could not be set"; return; }
    echo "$mode" >"$marker"
}

# The faces the program's windows ask for, and those of Wine's own window frames
# ("MS Shell Dlg" and captions: Tahoma; caption buttons: Marlett), as on Windows:
# Wine's own from Debian's fonts-wine, which this Wine does not look for where that
# package puts them. In the prefix's Fonts folder Wine loads the TrueType faces and,
# of the raster ones, those its registry names for the screen's resolution: at 96 DPI
# MS Sans Serif's sserife.fon, at 120 DPI its sseriff.fon, at both Small Fonts, Courier
# and the System faces (fonts-wine has no MS Serif nor OEM face to give it). It ignores
# the bitmap-only TrueType files of MS Sans Serif and Small Fonts. Wine has no
# "Microsoft Sans Serif" (the dialogs' face); its metric twin MS Sans Serif stands in.
gridwell_wine_fonts=/usr/share/wine/fonts
gridwell_font_files=(tahoma.ttf tahomabd.ttf marlett.ttf sserife.fon sseriff.fon smalle.fon coure.fon
    vgafix.fon vgasys.fon)
gridwell_font_substitute='"Microsoft Sans Serif"="MS Sans Serif"'

gridwell_fonts() {
    local folder=$WINEPREFIX/drive_c/windows/Fonts file
    for file in "${gridwell_font_files[@]}"; do
        [ -f "$folder/$file" ] && continue
        cp "$gridwell_wine_fonts/$file" "$folder/" 2>/dev/null ||
            { gridwell_fail "no $gridwell_wine_fonts/$file (is fonts-wine installed?)"; return; }
    done
    # The registry as the Wine server last wrote it out (at the latest 30 s after a change).
    grep -qxF "$gridwell_font_substitute" "$WINEPREFIX/system.reg" 2>/dev/null && return 0
    gridwell_quietly "$gridwell_wine" reg add \
        'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v "Microsoft Sans Serif" /d "MS Sans Serif" /f ||
        gridwell_fail "the font substitute could not be set"
}

# Makes the prefix: Wine's first boot, then what the project sets in it, then the first
# boot's server (not a lasting one) ends, which writes the registry out. Until then the
# prefix has no system.reg and would count as not made.
gridwell_make_prefix() {
    # A server left from an unfinished first boot would keep the registry to itself.
    gridwell_quietly "$gridwell_wineserver" -k
    mkdir -p "$WINEPREFIX" || { gridwell_fail "cannot make $WINEPREFIX"; return; }
    gridwell_quietly "$gridwell_wine" wineboot -i ||
        { gridwell_fail "wineboot -i failed in $WINEPREFIX"; return; }
    gridwell_fonts && gridwell_window_management "$1" || return
    gridwell_quietly "$gridwell_wineserver" -w
}

# Without a display one lasting Wine server serves all programs, and the session boots
# once, here and quietly (it also brings the prefix up to date after a Wine upgrade),
# rather than in the first program.
gridwell_lasting_server() {
    gridwell_quietly "$gridwell_wineserver" -k0 && return 0
    gridwell_quietly "$gridwell_wineserver" -p ||
        { gridwell_fail "the Wine server did not start"; return; }
    gridwell_quietly "$gridwell_wine" wineboot || gridwell_fail "wineboot failed"
}

# Makes sure a display, the prefix and (without a display) the Wine server are there,
# and gives the calling shell a share of the prefix (descriptor 8) until it ends.
# On failure it says why in one line and returns non-zero.
gridwell_wine_session() {
    mkdir -p "$(dirname "$WINEPREFIX")" 2>/dev/null ||
        { gridwell_fail "cannot make $(dirname "$WINEPREFIX")"; return; }
    # One caller at a time sets things up (CTest starts tests in parallel); a first
    # boot under load may take a minute or two.
    { exec 9>"$gridwell_setup_lock" && flock -w 300 9; } 2>/dev/null ||
        { gridwell_fail "cannot lock $gridwell_setup_lock"; return; }
    gridwell_set_up_session
    local status=$?
    if [ $status -eq 0 ]; then
        { exec 8>>"$gridwell_users_lock" && flock -s 8; } 2>/dev/null ||
            { gridwell_fail "cannot lock $gridwell_users_lock"; status=1; }
    fi
    exec 9>&-
    return $status
}

gridwell_set_up_session() {
    gridwell_quietly true || { gridwell_fail "setarch cannot turn off randomization"; return; }
    local managed=Y
    if [ -z "${DISPLAY:-}" ]; then
        gridwell_private_display || return
        managed=N
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        gridwell_make_prefix "$managed" || return
    else
        gridwell_fonts && gridwell_window_management "$managed" || return
    fi
    [ "$managed" = Y ] || gridwell_lasting_server
}
