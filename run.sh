#!/usr/bin/env bash
# Builds and runs Gridwell.
#   ./run.sh              gridwell.exe under Wine: in a window when there is a display,
#                         otherwise in a private Xvfb, saving a screenshot of the window
#   ./run.sh trace ARGS   the headless trace tool, e.g. ./run.sh trace dda 2.3 4.1 10.7 7.9
#   ./run.sh bench        the benchmarks, natively and under Wine
#   ./run.sh bench --json only their ratios, as one JSON object
#   ./run.sh web          builds the page and serves build/web/ with nginx at
#                         http://127.0.0.1:8800/ (GRIDWELL_WEB_PORT changes the port)
#                         until interrupted
#   ./run.sh web-bench    the page's benchmarks in headless Chromium
#   ./run.sh release      the release files, built afresh into dist/ (see the README)
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"

case "${1:-}" in
  trace)
    shift
    tools/install-deps.sh native
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=OFF >/dev/null
    cmake --build build/release --target gridwell-trace >/dev/null
    # In the caller's folder, so that a relative FILE (--svg FILE) lands where they are.
    tool=$PWD/build/release/tools/gridwell-trace
    cd "$caller"
    exec "$tool" "$@"
    ;;
  bench)
    shift
    tools/install-deps.sh desktop >&2
    exec tools/run-benchmarks.sh "$@"
    ;;
  web)
    tools/install-deps.sh web
    tools/build-web.sh >/dev/null
    exec python3 tools/serve-page.py --root build/web --port="${GRIDWELL_WEB_PORT:-8800}"
    ;;
  web-bench)
    tools/install-deps.sh web-tests
    tools/build-web.sh >/dev/null
    exec bench/run-web-bench.sh
    ;;
  release)
    tools/install-deps.sh release >&2
    exec tools/make-release.sh
    ;;
  "")
    tools/install-deps.sh desktop
    exec tools/run-gridwell.sh
    ;;
  *)
    echo "usage: ./run.sh [trace ARGS | bench [--json] | web | web-bench | release]" >&2
    exit 2
    ;;
esac
