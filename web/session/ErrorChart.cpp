#include "web/session/ErrorChart.h"

#include <algorithm>
#include <cmath>

#include "core/TextFormat.h"
#include "trace/Trace.h"

namespace gridwell::web {
namespace {

// The plot inside the chart: the bars stand on its bottom edge, the labels lie outside it,
// 13 units high: the chart is shown about as wide as its units, and its text then as
// large as the page's.
constexpr double kLeft = 46, kRight = 314, kTop = 22, kBottom = 102;

std::string Number(double v) { return trace::Narrow(Format(L"%.2f", v)); }

std::string Cells(double error) { return trace::ErrorText(error) + " cells"; }

// The bars: bar b shows steps First(b) to First(b + 1) - 1.
struct Bars {
    int steps;
    int count;
    explicit Bars(int steps) : steps(steps), count(std::min(steps, kMostBars)) {}
    int First(int bar) const {
        return 1 + static_cast<int>(static_cast<long long>(bar) * steps / count);
    }
    int Of(int step) const {
        int bar = static_cast<int>(static_cast<long long>(step - 1) * count / steps);
        while (First(bar + 1) <= step) ++bar;
        while (First(bar) > step) --bar;
        return bar;
    }
    double Left(int bar) const { return kLeft + (kRight - kLeft) * bar / count; }
    double Width() const { return (kRight - kLeft) / count; }
};

// The largest error of steps first to last, and the first step that has it.
std::pair<double, int> Largest(const FigureRun& run, int first, int last) {
    std::pair<double, int> largest{run.Error(first), first};
    for (int k = first + 1; k <= last; ++k)
        if (run.Error(k) > largest.first) largest = {run.Error(k), k};
    return largest;
}

std::string Text(double x, double y, const char* anchor, const std::string& text) {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor +
           "\">" + text + "</text>";
}

// The axes: the errors up to `top` on the left, the steps below.
std::string Axes(double top, const Bars& bars) {
    const auto y = [&](double error) { return kBottom - (kBottom - kTop) * error / top; };
    std::string out = "<g class=\"axis\" font-size=\"13\" fill=\"#000\">";
    for (const double tick : {0.0, top / 2, top})
        out += Text(kLeft - 4, y(tick) + 4, "end", Number(tick));
    out += Text(kLeft - 4, 13, "end", "cells");
    out += Text(bars.Left(0) + bars.Width() / 2, kBottom + 15, "middle", "1");
    if (bars.steps > 1)
        out += Text(bars.Left(bars.count - 1) + bars.Width() / 2, kBottom + 15, "middle",
                    std::to_string(bars.steps));
    out += Text(kRight, kChartHeight - 4, "end", "step");
    return out + "</g><path d=\"M" + Number(kLeft) + " " + Number(kTop) + "V" + Number(kBottom) +
           "H" + Number(kRight) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1\"/>";
}

// A bar, titled with its steps and their largest error; an error of 0 still shows, as a
// sliver on the axis.
std::string Bar(const FigureRun& run, const Bars& bars, int bar, double top) {
    const int first = bars.First(bar), last = bars.First(bar + 1) - 1;
    const double error = Largest(run, first, last).first;
    const double height = std::max(1.0, (kBottom - kTop) * error / top);
    const std::string title =
        first == last ? "Step " + std::to_string(first) + ": " + Cells(error)
                      : "Steps " + std::to_string(first) + " to " + std::to_string(last) +
                            ": up to " + Cells(error);
    return "<rect x=\"" + Number(bars.Left(bar) + bars.Width() * 0.1) + "\" y=\"" +
           Number(kBottom - height) + "\" width=\"" + Number(bars.Width() * 0.8) +
           "\" height=\"" + Number(height) + "\"><title>" + title + "</title></rect>";
}

}  // namespace

ErrorChart ChartErrors(const FigureRun& run) {
    const int steps = run.Steps();
    const auto [largest, at] = Largest(run, 1, steps);
    // The axis reaches the next half cell, half a cell at least.
    const double top = std::max(0.5, std::ceil(largest * 2) / 2);
    const Bars bars(steps);
    std::string out = Axes(top, bars) + "<g class=\"bars\" fill=\"#2f6db3\">";
    for (int bar = 0; bar < bars.count; ++bar) out += Bar(run, bars, bar, top);
    // The current step's box, which the page moves to its bar.
    out += "</g><rect id=\"error-mark\" x=\"0\" y=\"" + Number(kTop - 4) +
           "\" width=\"0\" height=\"" + Number(kBottom - kTop + 8) +
           "\" fill=\"none\" stroke=\"#7a4100\" stroke-width=\"1.5\" visibility=\"hidden\"/>";
    return {"0 0 " + std::to_string(kChartWidth) + " " + std::to_string(kChartHeight), out,
            "Largest error " + Cells(largest) + ", at step " + std::to_string(at) + " of " +
                std::to_string(steps) + "."};
}

ChartMark MarkStep(const FigureRun& run, int k) {
    if (k < 1 || k > run.Steps()) return {};
    const Bars bars(run.Steps());
    const int bar = bars.Of(k);
    return {static_cast<int>(std::lround(bars.Left(bar) * 100)),
            static_cast<int>(std::lround(bars.Width() * 100)),
            "Step " + std::to_string(k) + " of " + std::to_string(run.Steps()) + ": " +
                Cells(run.Error(k)) + "."};
}

}  // namespace gridwell::web
