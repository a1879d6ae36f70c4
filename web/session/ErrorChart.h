#pragma once
#include "board/FigureRun.h"
#include "web/session/OutputQueue.h"

namespace gridwell::web {

// The chart of how far each step's cells lie from the ideal figure (FigureRun::Error), in
// the numbers and texts the page draws it from: a bar a step (past kMostBars steps a bar for
// each run of steps, showing its largest), on an axis in cells that reaches the next half
// cell, half a cell at least.
constexpr int kMostBars = 200;

// The ErrorChart operation (see Vocabulary.h) of a figure's run, or of none: each bar's
// height in thousandths of the axis's reach, the largest error of its steps.
void SendErrorChart(OutputQueue& out, const FigureRun* run);

// The bar that shows step k (-1 for step 0, which none shows) and "Step 3 of 8: 0.354 cells."
struct ChartMark {
    int bar = -1;
    std::string text;
    friend bool operator==(const ChartMark&, const ChartMark&) = default;
};
ChartMark MarkStep(const FigureRun& run, int k);

}  // namespace gridwell::web
