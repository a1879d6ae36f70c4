#!/usr/bin/env bash
# Runs every test: the portable core natively under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows build under Wine (unit, window and trace tests),
# the trace tool as ./run.sh trace builds it, the end-to-end suite that drives gridwell.exe
# with real X input, and the web page: the WebAssembly tree's tests and the page in
# headless Chromium; then the release files, built twice in two folders and compared.
set -uo pipefail
cd "$(dirname "$0")"

# The Xvfbs and Wine servers of the prefixes used here end with the run, also when it
# fails or is interrupted (unless another run still uses them).
end_wine_sessions() {
  GRIDWELL_WINEPREFIX=${GRIDWELL_WINEPREFIX:-$PWD/build/wineprefix} tools/wine-stop.sh
  GRIDWELL_WINEPREFIX=${GRIDWELL_E2E_WINEPREFIX:-$PWD/build/wineprefix-e2e} tools/wine-stop.sh
  GRIDWELL_WINEPREFIX=${GRIDWELL_DPI_WINEPREFIX:-$PWD/build/wineprefix-dpi} tools/wine-stop.sh
}
trap end_wine_sessions EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

tools/install-deps.sh all || exit 1

jobs=$(nproc)
passed=0
failed=0
status=0
# Every build's and suite's whole output, this run's only; a failure names its log.
logs=build/logs
rm -rf "$logs"
mkdir -p "$logs"

# names_in LOG PATTERN: each line of LOG that matches the extended regular expression
# PATTERN, once (GoogleTest's times left out), at most 20; fails when none does.
names_in() {
  local log=$1 names count
  names=$(grep -E -- "$2" "$log" | sed -E 's/ \([0-9]+ ms\)$//' | awk '!seen[$0]++')
  [ -n "$names" ] || return 1
  count=$(wc -l <<<"$names")
  head -n 20 <<<"$names"
  [ "$count" -le 20 ] || echo "... and $((count - 20)) more"
}

# count PASSED FAILED: adds one suite's results (or a failed build's one failure) to the
# run's; any failure fails the run.
count() {
  passed=$((passed + $1))
  failed=$((failed + $2))
  [ "$2" -eq 0 ] || status=1
}

# build_failed LOG: counts a failed build and shows its failed steps and errors.
build_failed() {
  names_in "$1" '^FAILED: |error:|CMake Error' || tail -n 30 "$1"
  echo "full log: $1"
  count 0 1
}

# run_ctest NAME BUILD_DIR: runs one CTest tree, prints its summary, adds up the counts;
# when it fails, names the failing tests and the failing cases inside them.
run_ctest() {
  local name=$1 dir=$2 log summary total bad=1
  log=$logs/$(basename "$dir").log
  echo "== $name"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 >"$log" 2>&1
  local rc=$?
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$summary" ]; then
    echo "$summary"
    bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")
    count $((total - bad)) "$bad"
  else
    count 0 1
    tail -n 30 "$log"
  fi
  if [ $rc -ne 0 ] || [ "$bad" -ne 0 ]; then
    status=1
    # CTest's list, then unittest's and GoogleTest's own lines: one CTest test runs a
    # whole Python suite, or on a cross build a whole GoogleTest program.
    awk '/^The following tests FAILED:/ { list = 1; print; next }
         list && /^[[:space:]]/ { print; next }
         { list = 0 }' "$log"
    names_in "$log" '^(FAIL|ERROR): test_|^\[  FAILED  \] [[:alnum:]_/]+\.[[:alnum:]_/]+( |,|$)'
    echo "full log: $log"
  fi
}

# run_suite NAME COMMAND...: runs a suite that ends its output with a line
# "NAME: N passed, M failed" and marks each failing case with a line "FAIL name",
# prints that summary, adds up the counts; when it fails, names the failing cases.
run_suite() {
  local name=$1 log=$logs/$1.log rc line bad=1; shift
  "$@" >"$log" 2>&1
  rc=$?
  line=$(grep -E "^$name: [0-9]+ passed, [0-9]+ failed" "$log" | tail -n 1)
  if [ -n "$line" ]; then
    echo "$line"
    bad=$(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$line")
    count "$(sed -E 's/.*: ([0-9]+) passed.*/\1/' <<<"$line")" "$bad"
  else
    count 0 1
    tail -n 30 "$log"
  fi
  if [ $rc -ne 0 ] || [ "$bad" -ne 0 ]; then
    status=1
    names_in "$log" '^FAIL '
    echo "full log: $log"
  fi
}

build() {
  local name=$1 dir=$2 log=$logs/build-$1.log; shift 2
  echo "== build $name"
  if ! { cmake -S . -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -j "$jobs"; } \
       >"$log" 2>&1; then
    build_failed "$log"
    return 1
  fi
}

if build native build/native -DGRIDWELL_SANITIZE=ON; then
  run_ctest "native (sanitizers)" build/native
fi
if build win64 build/win64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
     -DCMAKE_BUILD_TYPE=Release; then
  run_ctest "win64 under Wine" build/win64
fi
# The trace tool as ./run.sh trace builds it, without the sanitizers, whose allocator
# rather than the tool's own would meet a memory limit.
if build release build/release -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=OFF; then
  echo "== trace tool (Release)"
  run_suite trace python3 tests/trace/test_trace.py "$PWD/build/release/tools/gridwell-trace"
fi
echo "== end to end (Wine, Xvfb, xdotool)"
run_suite e2e tests/e2e/run-e2e.sh build/win64

# The web page: built on its own first, so that its tests run whatever else the
# WebAssembly tree holds, then checked in headless Chromium against the native trace tool.
echo "== build web page"
if GRIDWELL_JOBS=$jobs tools/build-web.sh >"$logs/build-web-page.log" 2>&1; then
  echo "== web (headless Chromium and Firefox ESR)"
  run_suite web node tests/web/run-web-tests.mjs --page build/web/index.html \
    --trace build/native/tools/gridwell-trace
  run_suite "page soak" node tests/web/soak-page.mjs --count 20000 --seed 1 \
    --page build/web/index.html --trace build/native/tools/gridwell-trace
else
  build_failed "$logs/build-web-page.log"
fi
# The whole WebAssembly tree, and the trace tool's tests run under node's WASI.
if build wasm build/wasm -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm32-wasi.cmake" \
     -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=ON; then
  run_ctest "wasm under node" build/wasm
fi

# The release files, built twice from copies of this work tree and compared; the
# gridwell.exe that the end-to-end suite drove, the page and the trace tool tested above
# must be the ones released.
echo "== release (built twice, compared)"
run_suite release tests/release/test-release.sh --exe build/win64/win32/gridwell.exe \
  --page build/web/index.html --trace build/native/tools/gridwell-trace

echo "all: $passed passed, $failed failed"
exit $status
