#!/usr/bin/env bash
# Runs every test: the portable core natively under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows build under Wine (unit, window and trace tests),
# the end-to-end suite that drives gridwell.exe with real X input, and the web page: the
# WebAssembly tree's tests and the page in headless Chromium.
set -uo pipefail
cd "$(dirname "$0")"

# The Xvfbs and Wine servers of the prefixes used here end with the run, also when it
# fails or is interrupted (unless another run still uses them).
end_wine_sessions() {
  GRIDWELL_WINEPREFIX=${GRIDWELL_WINEPREFIX:-$PWD/build/wineprefix} tools/wine-stop.sh
  GRIDWELL_WINEPREFIX=${GRIDWELL_E2E_WINEPREFIX:-$PWD/build/wineprefix-e2e} tools/wine-stop.sh
}
trap end_wine_sessions EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

tools/install-deps.sh all || exit 1

jobs=$(nproc)
passed=0
failed=0
status=0

# run_ctest NAME BUILD_DIR: runs one CTest tree, prints its summary, adds up the counts.
run_ctest() {
  local name=$1 dir=$2 log
  log=$(mktemp)
  echo "== $name"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 >"$log" 2>&1
  local rc=$?
  grep -E 'tests passed|tests failed|\*\*\*|Failed|FAILED|Error' "$log" | tail -n 40
  local summary total bad
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$summary" ]; then
    bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  else
    failed=$((failed + 1))
    tail -n 30 "$log"
  fi
  [ $rc -eq 0 ] || status=1
  rm -f "$log"
}

# run_suite NAME COMMAND...: runs a suite that ends its output with a line
# "NAME: N passed, M failed", prints its last lines, adds up the counts.
run_suite() {
  local name=$1 out rc line; shift
  out=$("$@" 2>&1)
  rc=$?
  printf '%s\n' "$out" | tail -n 40
  line=$(grep -E "^$name: [0-9]+ passed, [0-9]+ failed" <<<"$out" | tail -n 1)
  if [ -n "$line" ]; then
    passed=$((passed + $(sed -E 's/.*: ([0-9]+) passed.*/\1/' <<<"$line")))
    failed=$((failed + $(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$line")))
  else
    failed=$((failed + 1))
  fi
  [ $rc -eq 0 ] || status=1
}

build() {
  local name=$1 dir=$2; shift 2
  echo "== build $name"
  if ! { cmake -S . -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -j "$jobs"; } \
       >"$dir.log" 2>&1; then
    tail -n 40 "$dir.log"
    failed=$((failed + 1))
    status=1
    return 1
  fi
}

mkdir -p build
if build native build/native -DGRIDWELL_SANITIZE=ON; then
  run_ctest "native (sanitizers)" build/native
fi
if build win64 build/win64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
     -DCMAKE_BUILD_TYPE=Release; then
  run_ctest "win64 under Wine" build/win64
fi
echo "== end to end (Wine, Xvfb, xdotool)"
run_suite e2e tests/e2e/run-e2e.sh build/win64

# The web page: built on its own first, so that its tests run whatever else the
# WebAssembly tree holds, then checked in headless Chromium against the native trace tool.
echo "== build web page"
if GRIDWELL_JOBS=$jobs tools/build-web.sh >build/web-page.log 2>&1; then
  echo "== web (headless Chromium)"
  run_suite web node tests/web/run-web-tests.mjs --page build/web/index.html \
    --trace build/native/tools/gridwell-trace
else
  tail -n 40 build/web-page.log
  failed=$((failed + 1))
  status=1
fi
# The whole WebAssembly tree, and the trace tool's tests run under node's WASI.
if build wasm build/wasm -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm32-wasi.cmake" \
     -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=ON; then
  run_ctest "wasm under node" build/wasm
fi

[ $failed -eq 0 ] || status=1
echo "all: $passed passed, $failed failed"
exit $status
