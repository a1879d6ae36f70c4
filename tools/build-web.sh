#!/usr/bin/env bash
# Builds the page, build/web/index.html, in the WebAssembly tree build/wasm, and prints
# its path. Only the page's own targets are built; the tree is the one test.sh builds
# whole, with the trace tool's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
cmake -S . -B build/wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm32-wasi.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=ON >build/wasm-configure.log 2>&1 ||
  { cat build/wasm-configure.log >&2; exit 1; }
cmake --build build/wasm -j "${GRIDWELL_JOBS:-$(nproc)}" --target gridwell-web-page >&2
echo "$PWD/build/web/index.html"
