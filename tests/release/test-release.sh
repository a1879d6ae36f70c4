#!/usr/bin/env bash
# Builds the release twice with ./run.sh release, in two copies of this checkout one after
# the other: in folders of different names and lengths, the second with other file times,
# umask, time zone and locale. The two dist/ folders must hold the same files, byte for
# byte, and no path of either folder. Ends with "release: N passed, M failed".
# Usage: tests/release/test-release.sh [--exe EXE] [--page PAGE] [--trace TOOL]
#   --exe    the gridwell.exe the end-to-end suite drove: stripped, it must be the release's
#   --page   the page ./run.sh web serves: it must be the release's gridwell.html
#   --trace  a tested trace tool: the release's two must print what it prints
set -uo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tested_exe="" tested_page="" tested_trace=""
while [ $# -gt 0 ]; do
  case "$1" in
    --exe) tested_exe=$(realpath "$2"); shift 2 ;;
    --page) tested_page=$(realpath "$2"); shift 2 ;;
    --trace) tested_trace=$(realpath "$2"); shift 2 ;;
    *) echo "usage: test-release.sh [--exe EXE] [--page PAGE] [--trace TOOL]" >&2; exit 2 ;;
  esac
done
cd "$repo"
version=$(sed -n 's/^project(Gridwell VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip_name=gridwell-$version-win64.zip
linux_name=gridwell-trace-$version-linux-x86_64
released=("$zip_name" gridwell.html "$linux_name" gridwell-trace.wasm gridwell-trace.wasm.txt
          SHA256SUMS)
# The copies have no history, so both are given the checkout's last commit time.
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)

work=$repo/build/release-test
first=$work/a
second=$work/second-copy-in-a-folder-with-a-longer-name
rm -rf "$work"
mkdir -p "$first" "$second"

passed=0
failed=0
# check NAME COMMAND...: one case; fails as the command does.
check() {
  local name=$1; shift
  if "$@"; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
    return 1
  fi
}
finish() {
  echo "release: $passed passed, $failed failed"
  [ $failed -eq 0 ] || exit 1
  rm -rf "$work"
  exit 0
}

# The files git would take from this work tree: its tracked ones and its new ones.
copy_files() {
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -
}
# build FOLDER UMASK TZ LOCALE: ./run.sh release there, its output kept beside the folder.
build() {
  (umask "$2" && TZ=$3 LC_ALL=$4 "$1/run.sh" release >"$1.log" 2>&1) ||
    { tail -n 30 "$1.log"; return 1; }
}
copy_files | tar -x -C "$first"
check "build in $first" build "$first" 022 UTC C || finish
# The second copy's files get the time they are extracted at (-m), not the work tree's.
copy_files | (umask 077 && tar -x -m --no-same-permissions -C "$second")
check "build in $second (umask 077, UTC+14)" build "$second" 077 GRD-14 C.UTF-8 || finish

listing() { (cd "$1/dist" && LC_ALL=C ls); }
check "dist/ holds the release files" \
  test "$(listing "$second")" = "$(printf '%s\n' "${released[@]}" | LC_ALL=C sort)"
check "both dist/ folders list the same files" test "$(listing "$first")" = "$(listing "$second")"
for file in "${released[@]}"; do
  check "same bytes: $file" cmp "$first/dist/$file" "$second/dist/$file"
done

unpacked=$work/unpacked
python3 -m zipfile -e "$second/dist/$zip_name" "$unpacked"
# no_paths DIR...: not a byte of any file under DIR spells a folder the builds ran in.
no_paths() {
  ! find "$@" -type f -exec strings -a {} + |
    grep -F -e "$work" -e second-copy-in-a-folder
}
check "no build folder named in any file" no_paths "$first/dist" "$second/dist" "$unpacked"

zip_entries() {
  python3 -c 'import sys, time, zipfile
for entry in zipfile.ZipFile(sys.argv[1]).infolist():
    print(entry.filename, time.strftime("%Y-%m-%d %H:%M", entry.date_time + (0, 0, 0)))' "$1"
}
stamp=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M')
check "the zip holds gridwell.exe, README.txt, LICENSE.txt in order, at the commit's time" \
  test "$(zip_entries "$second/dist/$zip_name")" = "gridwell.exe $stamp
README.txt $stamp
LICENSE.txt $stamp"
check "sha256sum -c SHA256SUMS" bash -c 'cd "$0/dist" && sha256sum --quiet -c SHA256SUMS' "$second"
check "$linux_name needs no shared library" \
  bash -c '! readelf -l "$0" | grep -q INTERP' "$second/dist/$linux_name"

if [ -n "$tested_exe" ]; then
  # Stripped as the release strips it, with the same date.
  stripped_is_released() {
    x86_64-w64-mingw32-strip -o "$work/tested-gridwell.exe" "$tested_exe" &&
      cmp "$work/tested-gridwell.exe" "$unpacked/gridwell.exe"
  }
  check "the tested gridwell.exe, stripped, is the release's" stripped_is_released
fi
if [ -n "$tested_page" ]; then
  check "the page ./run.sh web serves is the release's gridwell.html" \
    cmp "$tested_page" "$second/dist/gridwell.html"
fi
if [ -n "$tested_trace" ]; then
  # same_trace ARGUMENTS...: the three tools print the same bytes.
  same_trace() {
    local expected
    expected=$("$tested_trace" "$@" | sha256sum) &&
      [ "$("$second/dist/$linux_name" "$@" | sha256sum)" = "$expected" ] &&
      [ "$(node --no-warnings tools/wasi-run.mjs "$second/dist/gridwell-trace.wasm" "$@" |
           sha256sum)" = "$expected" ]
  }
  check "the released trace tools print the tested one's texts" \
    same_trace midpoint-ellipse --pixels 120 360 320 240 --json
fi
finish
