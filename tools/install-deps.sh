#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and this machine lacks, and
# the web tests' npm packages (npm ci) when they are missing or older than the lock file.
# Usage: tools/install-deps.sh [native|desktop|web|release|all]
#   native: only what the Linux build needs; desktop: that and the Windows cross build with
#   Wine, Xvfb and the X tools; web: native and the page's build, browsers and the web
#   tests' npm packages; release (./run.sh release): desktop's and web's packages and zip;
#   all (the default): everything.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-all}
want=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev python3)
web=(clang-19 lld-19 llvm-19 wasi-libc libc++-19-dev-wasm32 libc++abi-19-dev-wasm32
     libclang-rt-19-dev-wasm32 chromium firefox-esr)
desktop=(g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
         wine wine64 fonts-wine xvfb xauth xdotool x11-utils imagemagick)
release=(zip)
case "$mode" in
  native) ;;
  desktop) want+=("${desktop[@]}") ;;
  web) want+=("${web[@]}") ;;
  release) want+=("${desktop[@]}" "${web[@]}" "${release[@]}") ;;
  all) want+=("${desktop[@]}" "${web[@]}" "${release[@]}") ;;
  *) echo "usage: tools/install-deps.sh [native|desktop|web|release|all]" >&2; exit 2 ;;
esac
web_too=false
case "$mode" in web|all) web_too=true ;; esac
# A node that is already there (from any source) is kept; Debian's otherwise.
if $web_too && ! { command -v node && command -v npm; } >/dev/null; then
  want+=(nodejs npm)
fi
missing=()
for package in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if $web_too; then
  lock=tests/web/package-lock.json
  stamp=tests/web/node_modules/.gridwell-lock
  sum=$(sha256sum "$lock" | cut -d' ' -f1)
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$sum" ]; then
    echo "Installing the web tests' npm packages"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    echo "$sum" >"$stamp"
  fi
fi
