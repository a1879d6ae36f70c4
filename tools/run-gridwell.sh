#!/usr/bin/env bash
# Builds gridwell.exe (cross build in build/win64) and runs it under Wine.
#
# With a DISPLAY the window opens there and the script returns the program's exit code
# (2 after Esc or the close box, 1 after Enter). Without one the program runs in the
# prefix's private Xvfb: the script waits for the main window, saves a screenshot of it,
# prints the screenshot's path, closes the program with Esc and exits 0.
# Either way the Wine server (and the Xvfb) end with the script, unless another run
# still uses the prefix.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
build=$repo/build/win64

if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$repo" -B "$build" "${generator[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
cmake --build "$build" --target gridwell >/dev/null
exe=$build/win32/gridwell.exe

source "$here/wine-env.sh"
program=
end_session() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    exec 8>&-  # this script's share of the prefix
    "$here/wine-stop.sh" || true
}
trap end_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A failure to set up Wine exits with 125, which the program's exit codes never are.
if [ -n "${DISPLAY:-}" ]; then
    gridwell_wine_session || exit 125
    status=0
    "${gridwell_fixed_layout[@]}" "$gridwell_wine" "$exe" 8>&- || status=$?
    exit "$status"
fi

gridwell_wine_session || exit 125  # starts the private Xvfb and sets DISPLAY
log=$build/gridwell-run.log
"${gridwell_fixed_layout[@]}" "$gridwell_wine" "$exe" >"$log" 2>&1 8>&- &
program=$!

# Other runs may share the display, so the window is looked for by process as well.
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program" \
    --name "^Gridwell By Tovren$" | head -n 1) || {
    echo "run-gridwell: the main window did not appear (log: $log)" >&2
    exit 1
}

# The window is mapped before it is painted: wait until the white board shows.
shot=$build/gridwell-screenshot.png
rm -f "$shot"
painted=0
deadline=$((SECONDS + 30))
while [ "$painted" = 0 ] && [ $SECONDS -lt $deadline ] && kill -0 "$program" 2>/dev/null; do
    if timeout 5 import -window "$window" "$shot" 2>/dev/null; then
        painted=$(convert "$shot" -format '%[fx:mean>0.8]' info: 2>/dev/null || echo 0)
    fi
    [ "$painted" = 1 ] || sleep 0.1
done
if [ "$painted" != 1 ]; then
    echo "run-gridwell: no picture of the main window (log: $log)" >&2
    exit 1
fi
echo "$shot"

# Xvfb has no window manager to hand out the focus, so the script gives it.
timeout 10 xdotool windowfocus --sync "$window" || true
xdotool key Escape
status=0
timeout 30 tail --pid="$program" -f /dev/null || { echo "run-gridwell: the program did not close" >&2; exit 1; }
wait "$program" || status=$?
program=
if [ "$status" -ne 2 ]; then
    echo "run-gridwell: the program ended with exit code $status, not 2 (Esc)" >&2
    exit 1
fi
exit 0
