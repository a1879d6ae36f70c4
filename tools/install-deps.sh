#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and this machine lacks, and
# the web tests' npm packages (npm ci) when they are missing or older than the lock file.
# Usage: tools/install-deps.sh [native|desktop|web|web-tests|release|all]
#   native: only what the Linux build needs; desktop: that and the Windows cross build with
#   Wine, Xvfb and the X tools; web: only what building and serving the page needs (the
#   WebAssembly toolchain and nginx); web-tests: that and the browsers and npm packages the
#   page's tests and benchmarks drive; release (./run.sh release): the desktop's and the
#   page's packages and zip; all (the default): everything.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-all}
build=(cmake ninja-build python3)
native=(g++ libgtest-dev libgmock-dev googletest libbenchmark-dev)
web=(clang-19 lld-19 llvm-19 wasi-libc libc++-19-dev-wasm32 libc++abi-19-dev-wasm32
     libclang-rt-19-dev-wasm32 nginx)
browsers=(chromium firefox-esr)
desktop=(g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
         wine wine64 fonts-wine xvfb xauth xdotool x11-utils imagemagick)
release=(zip)
case "$mode" in
  native) want=("${build[@]}" "${native[@]}") ;;
  desktop) want=("${build[@]}" "${native[@]}" "${desktop[@]}") ;;
  web) want=("${build[@]}" "${web[@]}") ;;
  web-tests) want=("${build[@]}" "${native[@]}" "${web[@]}" "${browsers[@]}") ;;
  release) want=("${build[@]}" "${native[@]}" "${desktop[@]}" "${web[@]}" "${release[@]}") ;;
  all) want=("${build[@]}" "${native[@]}" "${desktop[@]}" "${web[@]}" "${browsers[@]}"
             "${release[@]}") ;;
  *) echo "usage: tools/install-deps.sh [native|desktop|web|web-tests|release|all]" >&2; exit 2 ;;
esac
npm_too=false
case "$mode" in web-tests|all) npm_too=true ;; esac
# A node that is already there (from any source) is kept; Debian's otherwise.
if $npm_too && ! { command -v node && command -v npm; } >/dev/null; then
  want+=(nodejs npm)
fi
missing=()
for package in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
# Debian starts a server's system service as soon as it is installed, and enables it at
# boot. The page's nginx runs only in the foreground, from the configuration that
# tools/serve-page.py writes, so no system service may start: while apt-get runs,
# policy-rc.d (invoke-rc.d(8)) refuses every start, and nginx's service is then disabled
# for boot as well.
policy=/usr/sbin/policy-rc.d
remove_policy() { $sudo rm -f "$policy"; }
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# Written by Gridwell'"'"'s tools/install-deps.sh while it installs.\nexit 101\n' |
      $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    trap remove_policy EXIT
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  if [[ " ${missing[*]} " == *" nginx "* ]]; then
    if command -v systemctl >/dev/null; then
      $sudo systemctl disable --quiet nginx.service 2>/dev/null  # also its SysV links
    else
      $sudo update-rc.d nginx disable
    fi
  fi
fi
if $npm_too; then
  lock=tests/web/package-lock.json
  stamp=tests/web/node_modules/.gridwell-lock
  sum=$(sha256sum "$lock" | cut -d' ' -f1)
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$sum" ]; then
    echo "Installing the web tests' npm packages"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    echo "$sum" >"$stamp"
  fi
fi
