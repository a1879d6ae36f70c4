#!/usr/bin/env bash
# Builds and runs the benchmarks: the colour square natively (Google Benchmark), then
# the board's and the colour dialog's drawing under Wine. Each reports its figures as
# ratios to a plain operation measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."

# The Xvfbs and Wine servers of the prefixes used here end with the run, also when it
# fails or is interrupted (unless another run still uses them).
end_wine_sessions() {
  GRIDWELL_WINEPREFIX=${GRIDWELL_WINEPREFIX:-$PWD/build/wineprefix} tools/wine-stop.sh || true
  GRIDWELL_WINEPREFIX=$PWD/build/wineprefix-bench tools/wine-stop.sh || true
}
trap end_wine_sessions EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

jobs=$(nproc)

cmake -S . -B build/bench-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=OFF \
      -DGRIDWELL_BENCH=ON >/dev/null
cmake --build build/bench-native -j "$jobs" >/dev/null
echo "== native"
build/bench-native/bench/colour_bench

cmake -S . -B build/bench-win64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=OFF \
      -DGRIDWELL_BENCH=ON -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/bench-win64 -j "$jobs" --target board_bench colour_dialog_bench gridwell gridwell-probe \
      >/dev/null
echo "== under Wine"
tools/wine-run.sh build/bench-win64/bench/board_bench.exe
tools/wine-run.sh build/bench-win64/bench/colour_dialog_bench.exe
(
  unset DISPLAY
  export GRIDWELL_WINEPREFIX=$PWD/build/wineprefix-bench
  source tools/wine-env.sh
  gridwell_wine_session
  "${gridwell_fixed_layout[@]}" python3 bench/startup_bench.py "$gridwell_wine" \
      build/bench-win64/app/gridwell.exe build/bench-win64/tools/gridwell-probe.exe
)
