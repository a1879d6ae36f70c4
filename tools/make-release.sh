#!/usr/bin/env bash
# Builds the release files into dist/, the same bytes from any folder at any time:
#   gridwell-VERSION-win64.zip           gridwell.exe, README.txt and LICENSE.txt
#   gridwell.html                        the page, the file ./run.sh web serves
#   gridwell-trace-VERSION-linux-x86_64  the trace tool, linked statically
#   gridwell-trace.wasm                  the trace tool for WASI, and beside it
#   gridwell-trace.wasm.txt              the one line that runs it with node
#   SHA256SUMS                           the SHA-256 sum of each of them
# Every build tree is made afresh under build/dist/. The files' one date (the zip's entries,
# the PE header of gridwell.exe) is SOURCE_DATE_EPOCH, by default the time of the checkout's
# last commit.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
version=$(sed -n 's/^project(Gridwell VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  [ -e .git ] || { echo "make-release: no git history here: set SOURCE_DATE_EPOCH" >&2; exit 2; }
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
if [ -e .git ] && [ -n "$(git status --porcelain)" ]; then
  echo "make-release: the work tree has changes its last commit lacks;" \
       "these files are not that commit's" >&2
fi

trees=build/dist
out=dist
rm -rf "$trees" "$out"
mkdir -p "$trees/zip" "$out"
jobs=${GRIDWELL_JOBS:-$(nproc)}

# configure_tree NAME LDFLAGS CMAKE_ARGUMENTS...: configures build/dist/NAME, Release, without tests.
# Compilers are given absolute paths; should one write a path into a file (an assertion's
# file name, debug information), it is written relative to the checkout.
configure_tree() {
  local dir=$trees/$1 ldflags=$2; shift 2
  CXXFLAGS="-ffile-prefix-map=$src/=" LDFLAGS=$ldflags \
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=OFF "$@" \
      >"$dir.log" 2>&1 || { cat "$dir.log" >&2; exit 1; }
}
configure_tree win64 "" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake"
configure_tree linux -static
configure_tree wasm "" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/wasm32-wasi.cmake" \
  -DGRIDWELL_WEB_DIR="$src/$trees/web"
cmake --build "$trees/win64" -j "$jobs" --target gridwell >&2
cmake --build "$trees/linux" -j "$jobs" --target gridwell-trace >&2
cmake --build "$trees/wasm" -j "$jobs" --target gridwell-web-page gridwell-trace >&2

# Symbols and debug information go: the libraries linked in carry the paths of the machine
# that built them. Stripping a PE file stamps it with SOURCE_DATE_EPOCH.
x86_64-w64-mingw32-strip -o "$trees/zip/gridwell.exe" "$trees/win64/win32/gridwell.exe"
strip -o "$out/gridwell-trace-$version-linux-x86_64" "$trees/linux/tools/gridwell-trace"
llvm-strip-19 -o "$out/gridwell-trace.wasm" "$trees/wasm/tools/gridwell-trace.wasm"
cp "$trees/web/index.html" "$out/gridwell.html"
echo "Runs with node 20 or later and tools/wasi-run.mjs from Gridwell's source:" \
     "node --no-warnings path/to/wasi-run.mjs gridwell-trace.wasm dda 2.3 4.1 10.7 7.9" \
  >"$out/gridwell-trace.wasm.txt"

# The texts with Windows's line ends, for Notepad.
sed 's/$/\r/' README.md >"$trees/zip/README.txt"
sed 's/$/\r/' LICENSE >"$trees/zip/LICENSE.txt"
# Info-ZIP's zip: its compressor is its own, unchanged since 2008, so the archive does not
# depend on the zlib at hand. The entries come in the order given, each with the modes set
# here and SOURCE_DATE_EPOCH as its time (which zip writes as local time, so UTC); -X
# leaves out the owner and the further times.
entries=(gridwell.exe README.txt LICENSE.txt)
(
  cd "$trees/zip"
  chmod 0755 gridwell.exe
  chmod 0644 README.txt LICENSE.txt
  touch -d "@$SOURCE_DATE_EPOCH" "${entries[@]}"
  TZ=UTC zip -X -q "$src/$out/gridwell-$version-win64.zip" "${entries[@]}"
)

(
  cd "$out"
  sha256sum "gridwell-$version-win64.zip" gridwell.html "gridwell-trace-$version-linux-x86_64" \
    gridwell-trace.wasm gridwell-trace.wasm.txt >SHA256SUMS
  cat SHA256SUMS
)
echo "$src/$out" >&2
