#!/usr/bin/env bash
# Fetches the source of Google Benchmark from Debian's archive (the version Debian ships)
# into build/deps/ once, and prints the folder it is in. Debian's own library is built
# without NDEBUG and says so with "Library was built as DEBUG" before every report; built
# from this source in Release, it measures as it should. apt checks what it downloads
# against the archive's signed index, with a package list of our own under build/deps/.
set -euo pipefail
cd "$(dirname "$0")/.."
deps=$PWD/build/deps
version=1.7.1
folder=$deps/benchmark-$version
if [ ! -f "$folder/CMakeLists.txt" ]; then
  mkdir -p "$deps/apt/lists/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
       "http://deb.debian.org/debian bookworm main" >"$deps/apt/sources.list"
  apt_options=(-o Dir::Etc::sourcelist="$deps/apt/sources.list" -o Dir::Etc::sourceparts=-
               -o Dir::State::Lists="$deps/apt/lists" -o APT::Sandbox::User=root)
  apt-get -qq "${apt_options[@]}" update >&2
  (cd "$deps" && apt-get -qq "${apt_options[@]}" source --download-only "benchmark=$version-1" >&2)
  tar -xzf "$deps/benchmark_$version.orig.tar.gz" -C "$deps"
fi
echo "$folder"
