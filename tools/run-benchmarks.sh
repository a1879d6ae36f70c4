#!/usr/bin/env bash
# Builds and runs the benchmarks: the colour square natively (Google Benchmark), then
# the board's and the colour dialog's drawing and the program's startup under Wine. Each
# reports its figures as ratios to a plain operation measured in the same run; a table
# of those ratios ends the report.
#   tools/run-benchmarks.sh          the report
#   tools/run-benchmarks.sh --json   only one JSON object of the ratios on stdout; the
#                                    report goes to stderr
set -euo pipefail
cd "$(dirname "$0")/.."

# The Xvfbs and Wine servers of the prefixes used here end with the run, also when it
# fails or is interrupted (unless another run still uses them).
end_wine_sessions() {
  GRIDWELL_WINEPREFIX=${GRIDWELL_WINEPREFIX:-$PWD/build/wineprefix} tools/wine-stop.sh || true
  GRIDWELL_WINEPREFIX=$PWD/build/wineprefix-bench tools/wine-stop.sh || true
}
trap 'exit 130' INT
trap 'exit 143' TERM

jobs=$(nproc)
json=false
case "${1:-}" in
  --json) json=true ;;
  "") ;;
  *) echo "usage: $0 [--json]" >&2; exit 2 ;;
esac

figures=$(mktemp)
end_run() {
  rm -f "$figures" "$figures.native"
  end_wine_sessions
}
trap end_run EXIT
# Passes a benchmark's report on (to stderr with --json) and keeps its "figure" lines.
report() {
  local line
  while IFS= read -r line; do
    case $line in
      "figure "*) echo "${line#figure }" >>"$figures" ;;
      *) if $json; then echo "$line" >&2; else echo "$line"; fi ;;
    esac
  done
}

benchmark_source=$(tools/benchmark-source.sh)
cmake -S . -B build/bench-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=OFF \
      -DGRIDWELL_BENCH=ON -DGRIDWELL_BENCHMARK_SOURCE="$benchmark_source" >/dev/null
cmake --build build/bench-native -j "$jobs" >/dev/null
echo "== native" | report
# Five rounds of each; their medians are compared.
build/bench-native/bench/colour_bench --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$figures.native" \
    --benchmark_out_format=json | report
python3 - "$figures.native" <<'EOF' | report
import json, sys
times = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
         if b.get("aggregate_name") == "median"}
print("figure square_vs_fill_native %.3f" % (times["BM_RenderSvSquare"] / times["BM_FillOneColour"]))
EOF

cmake -S . -B build/bench-win64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_TESTS=OFF \
      -DGRIDWELL_BENCH=ON -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/bench-win64 -j "$jobs" \
      --target board_bench colour_dialog_bench minimal_dialog gridwell gridwell-probe >/dev/null
echo "== under Wine" | report
tools/wine-run.sh build/bench-win64/bench/board_bench.exe | report
tools/wine-run.sh build/bench-win64/bench/colour_dialog_bench.exe | report
(
  unset DISPLAY
  export GRIDWELL_WINEPREFIX=$PWD/build/wineprefix-bench
  source tools/wine-env.sh
  gridwell_wine_session
  "${gridwell_fixed_layout[@]}" python3 bench/startup_bench.py "$gridwell_wine" \
      build/bench-win64/win32/gridwell.exe build/bench-win64/tools/gridwell-probe.exe \
      build/bench-win64/bench/minimal_dialog.exe
) | report

# The six ratios, as a table or as one JSON object.
python3 - "$figures" "$json" <<'EOF'
import json, sys
names = ["idle_redraw_vs_bitblt", "picking_circle_vs_bitblt", "running_625_vs_bitblt",
         "square_vs_fill_wine", "square_vs_fill_native", "startup_vs_minimal_dialog"]
figures = dict((name, float(value)) for name, value in
               (line.split() for line in open(sys.argv[1]) if line.strip()))
missing = [name for name in names if name not in figures]
if missing:
    sys.exit("run-benchmarks: no figure for " + ", ".join(missing))
if sys.argv[2] == "true":
    print(json.dumps({name: round(figures[name], 3) for name in names}))
else:
    print("== ratios")
    for name in names:
        print("%-28s %7.2f" % (name, figures[name]))
EOF
