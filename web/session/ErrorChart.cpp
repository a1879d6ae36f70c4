/*
 * Reduces a run's errors by step to a bar chart of bounded size, and finds the bar and text for a
 * single step. Both the chart and the mark divide the steps through Bars, so a marked step falls
 * on the bar that was drawn for it.
 */
#include "web/session/ErrorChart.h"

#include <algorithm>
#include <cmath>

#include "core/TextFormat.h"
#include "trace/Trace.h"

namespace gridwell::web {
namespace {

std::string Cells(double error) { return trace::ErrorText(error) + " cells"; }

// Bar b shows steps First(b) to First(b + 1) - 1.
struct Bars {
    int steps;
    int count;
    // There are never more bars than steps, so each bar of a run has a step; the least of 1 keeps
    // the divisor in First above zero when there is no step.
    explicit Bars(int steps) : steps(steps), count(std::max(1, std::min(steps, kMostBars))) {}
    int First(int bar) const {
        // With 500 steps in 200 bars, First(1) is 3 and First(2) is 6, so bar 1 shows steps 3 to
        // 5. First(count) is steps + 1, which closes the last bar.
        return 1 + static_cast<int>(static_cast<long long>(bar) * steps / count);
    }
    int Of(int step) const {
        // An estimate that rounding can leave a bar off, which the loops correct: step 3 of 500
        // gives bar 0, and First(1) = 3 moves it to 1.
        int bar = static_cast<int>(static_cast<long long>(step - 1) * count / steps);
        while (First(bar + 1) <= step) ++bar;
        while (First(bar) > step) --bar;
        return bar;
    }
};

// The largest error of steps first to last, and the first step that has it.
std::pair<double, int> Largest(const FigureRun& run, int first, int last) {
    std::pair<double, int> largest{run.Error(first), first};
    for (int k = first + 1; k <= last; ++k)
        if (run.Error(k) > largest.first) largest = {run.Error(k), k};
    return largest;
}

}  // namespace

void SendErrorChart(OutputQueue& out, const FigureRun* run) {
    out.Begin(Op::ErrorChart);
    const int steps = run ? run->Steps() : 0;
    const Bars bars(steps);
    out.Int(steps);
    out.Int(steps ? bars.count : 0);
    if (!steps) {
        out.Text("");  // no summary
        return;
    }
    const auto [largest, at] = Largest(*run, 1, steps);
    // An error of 0.354 gives an axis to 0.5 and a bar of 708; 0.6 gives an axis to 1.
    const double top = std::max(0.5, std::ceil(largest * 2) / 2);
    for (int i = 0; i < 3; ++i) out.Text(Format(L"%.2f", top * i / 2));
    for (int bar = 0; bar < bars.count; ++bar) {
        const double error = Largest(*run, bars.First(bar), bars.First(bar + 1) - 1).first;
        out.Int(static_cast<int>(std::lround(error / top * 1000)));
    }
    out.Text("Largest error " + Cells(largest) + ", at step " + std::to_string(at) + " of " +
             std::to_string(steps) + ".");
}

ChartMark MarkStep(const FigureRun& run, int k) {
    if (k < 1 || k > run.Steps()) return {};
    return {Bars(run.Steps()).Of(k), "Step " + std::to_string(k) + " of " +
                                         std::to_string(run.Steps()) + ": " +
                                         Cells(run.Error(k)) + "."};
}

}  // namespace gridwell::web
