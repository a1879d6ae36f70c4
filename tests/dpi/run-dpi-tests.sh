#!/usr/bin/env bash
# Runs the Windows tests that look at the windows at a screen's resolution, and those that
# change the system colours, once at each of
# 96, 120, 144 and 192 DPI, in a Wine prefix of their own whose LogPixels is set before
# each run (Wine reads it when a program starts).
# Usage: tests/dpi/run-dpi-tests.sh build/win64/tests/win32/win32_test.exe
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
export GRIDWELL_WINEPREFIX=${GRIDWELL_DPI_WINEPREFIX:-$repo/build/wineprefix-dpi}
# Room for the main window at 192 DPI.
export GRIDWELL_XVFB_SCREEN=2400x1600x24
source "$repo/tools/wine-env.sh"

test_exe=$1
[ -f "$test_exe" ] || { echo "run-dpi-tests: no such program: $test_exe" >&2; exit 125; }
gridwell_wine_session || exit 125
# The prefix is this script's alone: its Xvfb and Wine server end with it.
trap 'exec 8>&-; "$repo/tools/wine-stop.sh"' EXIT

set_dpi() {
    local key
    for key in 'HKCU\Control Panel\Desktop' \
               'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
        gridwell_quietly "$gridwell_wine" reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f ||
            { echo "run-dpi-tests: LogPixels $1 could not be set" >&2; return 1; }
    done
}

# Wine has no Microsoft Sans Serif, the dialogs' face. At 96 and 120 DPI MS Sans
# Serif, its raster twin, stands in for it; beyond, where that has no size to match,
# Tahoma, which like it scales with the resolution.
set_dialog_face() {
    local face="MS Sans Serif"
    [ "$1" -le 120 ] || face=Tahoma
    gridwell_quietly "$gridwell_wine" reg add \
        'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v "Microsoft Sans Serif" /d "$face" /f ||
        { echo "run-dpi-tests: the dialogs' face could not be set" >&2; return 1; }
}

status=0
for dpi in 96 120 144 192; do
    echo "== $dpi DPI"
    set_dpi "$dpi" || exit 1
    set_dialog_face "$dpi" || exit 1
    GRIDWELL_TEST_DPI=$dpi "${gridwell_fixed_layout[@]}" "$gridwell_wine" "$test_exe" \
        --gtest_filter='*AtTheScreensDpi*:*HighContrast*' 8>&- || status=1
done
set_dpi 96 && set_dialog_face 96 || status=1
exit $status
