#!/usr/bin/env bash
# The page's benchmarks in headless Chromium (bench/web_bench.mjs) on a freshly built page.
# Each figure is a ratio to a plain operation measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
page=$(tools/build-web.sh 2>build/web-bench-build.log) ||
  { tail -n 40 build/web-bench-build.log >&2; exit 1; }
echo "== web page (headless Chromium)"
exec node bench/web_bench.mjs "$page"
