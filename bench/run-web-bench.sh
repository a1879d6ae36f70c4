#!/usr/bin/env bash
# The page's benchmarks in headless Chromium (bench/web_bench.mjs) on a freshly built page.
# Each figure is a ratio to a plain operation measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(tools/build-web.sh 2>/dev/null)
echo "== web page (headless Chromium)"
exec node bench/web_bench.mjs "$page"
