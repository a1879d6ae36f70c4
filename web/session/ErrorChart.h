#pragma once
#include <string>

#include "board/FigureRun.h"

namespace gridwell::web {

// The chart of how far each step's cells lie from the ideal figure (FigureRun::Error), as
// the page's inline SVG shows it in a viewBox of kChartWidth x kChartHeight: a bar a step
// (past kMostBars steps a bar for each run of steps, its largest), the axis in cells.
constexpr int kChartWidth = 320;
constexpr int kChartHeight = 130;
constexpr int kMostBars = 200;

struct ErrorChart {
    std::string viewBox;  // "0 0 320 130"
    std::string markup;   // the svg's contents, each bar titled "Step 3: 0.354 cells"
    std::string summary;  // "Largest error 0.707 cells, at step 4 of 8."
};
ErrorChart ChartErrors(const FigureRun& run);

// Where the chart marks step k, from 1: the left edge and width of its bar in hundredths of
// the chart's units, and "Step 3 of 8: 0.354 cells."; step 0 has no mark (left -1, "").
struct ChartMark {
    int left = -1;
    int width = 0;
    std::string text;
    friend bool operator==(const ChartMark&, const ChartMark&) = default;
};
ChartMark MarkStep(const FigureRun& run, int k);

}  // namespace gridwell::web
