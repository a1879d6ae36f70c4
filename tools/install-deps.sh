#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and this machine lacks.
# Usage: tools/install-deps.sh [native|all]   (native: only what the Linux build needs)
set -euo pipefail
want=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev python3)
if [ "${1:-all}" = all ]; then
  want+=(g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
         wine wine64 fonts-wine xvfb xauth xdotool x11-utils imagemagick)
fi
missing=()
for package in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
