/*
 * Draws an anti-aliased line, one column of two cells per step. Initialize brings the points into
 * a form where x is the major axis and grows, and NextStep then moves the stage from the first end
 * through the columns between to the second end. Each stage fills column, y and the two
 * intensities, which LightPair plots and reports. intery is set by the first end and carried from
 * column to column, so the steps depend on their order. Why combines the drawer after a step with
 * a copy from before it.
 */
#include "drawers/WuLine.h"

#include <cmath>
#include <utility>

#include "core/TextFormat.h"
#include "drawers/StepWhy.h"

namespace gridwell {
namespace {

// The formula's own rules, in double precision.
double ipart(double v) { return std::floor(v); }
// Because of floor the result is not negative even below zero: -0.25 gives 0.75, the share above
// row -1.
double fpart(double v) { return v - std::floor(v); }
double rfpart(double v) { return 1.0 - fpart(v); }
// Halves go up, also below zero: -2.5 gives -2, where std::round gives -3.
double round(double v) { return ipart(v + 0.5); }

// The drawing colour over the board's white with the share `intensity`, channel by channel.
COLORREF Mixed(COLORREF colour, double intensity) {
    // Intensity 1 keeps the channel and 0 gives 255; a channel of 0 at 0.4 becomes 255 - 102 =
    // 153.
    const auto channel = [&](unsigned c) {
        return static_cast<unsigned>(round(255.0 + (static_cast<double>(c) - 255.0) * intensity));
    };
    return MakeColour(channel(RedOf(colour)), channel(GreenOf(colour)), channel(BlueOf(colour)));
}

constexpr wchar_t kFirstEnd[] =
    L"First end: xend=round(x0)\r\n"
    L"yend=y0+gradient*(xend-x0)\r\n"
    L"xgap=rfpart(x0+0.5)\r\n"
    L"I=rfpart(yend)*xgap,\r\n"
    L"  fpart(yend)*xgap\r\n"
    L"intery=yend+gradient\r\n";
constexpr wchar_t kColumn[] =
    L"Column: y=ipart(intery)\r\n"
    L"I=rfpart(intery), fpart(intery)\r\n"
    L"intery+=gradient\r\n";
constexpr wchar_t kSecondEnd[] =
    L"Second end: xend=round(x1)\r\n"
    L"yend=y1+gradient*(xend-x1)\r\n"
    L"xgap=fpart(x1+0.5)\r\n"
    L"I=rfpart(yend)*xgap,\r\n"
    L"  fpart(yend)*xgap\r\n";
constexpr wchar_t kSteep[] = L"Steep: cells (y,x)\r\n";

}  // namespace

bool WuLine::Initialize(CellPoint P, CellPoint Q) {
    x0 = P.x;
    y0 = P.y;
    x1 = Q.x;
    y1 = Q.y;
    // The test is strict, so a line at exactly 45 degrees is not steep.
    steep = std::fabs(y1 - y0) > std::fabs(x1 - x0) ? 1 : 0;
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // The columns are walked upwards, so the left end must come first. Only the working copies
    // swap; start and end below keep P and Q as given.
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double dx = x1 - x0;
    // After the steep swap |y1 - y0| <= |x1 - x0|, so dx is 0 only when both points coincide; the
    // fixed 1.0 avoids 0/0.
    gradient = dx == 0.0 ? 1.0 : (y1 - y0) / dx;
    xpxl1 = static_cast<int>(round(x0));
    xpxl2 = static_cast<int>(round(x1));
    stage = FirstEnd;
    step = 0;
    start = P;
    end = Q;
    X = P.x;
    Y = P.y;
    Announce(L"Wu Initialized.\r\nPlease Click [Next] or [Fast Forward]",
             Format(L"[Init]:gradient:%.2f, steep:%d", gradient, steep));
    return true;
}

bool WuLine::NextStep() {
    switch (stage) {
    case FirstEnd:
        TakeEnd(xpxl1, x0, y0, rfpart(x0 + 0.5));
        intery = yend + gradient;
        x = xpxl1 + 1;
        // The columns strictly between the ends come next: ends 2 and 9 leave 3 to 8, eight steps
        // in all. Ends in the same or neighbouring columns leave none.
        stage = x <= xpxl2 - 1 ? Columns : SecondEnd;
        return LightPair(kFirstEnd);
    case Columns:
        column = x;
        y = static_cast<int>(ipart(intery));
        // Both shares must be read before intery moves on to the next column.
        intensityBelow = rfpart(intery);
        intensityAbove = fpart(intery);
        intery += gradient;
        ++x;
        if (x > xpxl2 - 1) stage = SecondEnd;
        return LightPair(kColumn);
    case SecondEnd:
        // The gap is mirrored, as the line covers the left part of this column: x1 = 10.7 rounds
        // to 11, whose column starts at 10.5, so xgap is 0.2.
        TakeEnd(xpxl2, x1, y1, fpart(x1 + 0.5));
        stage = Done;
        return LightPair(kSecondEnd);
    case Done: break;
    }
    return false;
}

void WuLine::TakeEnd(int xend, double x, double yAtX, double gap) {
    column = xend;
    yend = yAtX + gradient * (xend - x);
    xgap = gap;
    y = static_cast<int>(ipart(yend));
    intensityBelow = rfpart(yend) * xgap;
    intensityAbove = fpart(yend) * xgap;
}

bool WuLine::LightPair(const std::wstring& explanation) {
    // A cell of intensity 0 is not lit.
    const auto light = [&](int a, int b, double intensity) {
        // Plotting it would paint the cell white over whatever was there, as happens for the upper
        // cell whenever the line's y is whole.
        if (intensity <= 0.0) return;
        if (steep) PlotCell(b, a, Mixed(color, intensity));
        else PlotCell(a, b, Mixed(color, intensity));
    };
    light(column, y, intensityBelow);
    light(column, y + 1, intensityAbove);
    ++step;
    const int cellX = steep ? y : column;
    const int cellY = steep ? column : y;
    X = static_cast<float>(cellX);
    Y = static_cast<float>(cellY);
    // NextStep has already advanced the stage, so the last argument is true for the second end's
    // step.
    return ReportStep(steep ? explanation + kSteep : explanation,
                      Format(L"[%02d]:x:%02d, y:%02d, I:%.2f, %.2f", step, cellX, cellY,
                             intensityBelow, intensityAbove),
                      stage == Done);
}

// "Column 4: y = ipart(2.70) = 2; lit (4, 2) at 0.30, (4, 3) at 0.70; intery = 2.70 + 0.40
// = 3.10; step 2" (a steep line's column is a row of the board); an end's step names its
// xend, yend and xgap instead.
void WuLine::Why(const WuLine& before, std::string& out) const {
    Appender why(out);
    const auto cell = [&](int row, double intensity) {
        const Cell lit = steep ? Cell{row, column} : Cell{column, row};
        if (intensity <= 0.0) why << lit << " not lit (0.00)";
        else why << lit << " at " << Fixed2{intensity};
    };
    // The stage before the step tells which kind of step it was; this drawer's own stage may have
    // moved on.
    if (before.stage == Columns) {
        why << (steep ? "Row " : "Column ") << column << ": y = ipart(" << Fixed2{before.intery} << ") = " << y;
    } else {
        const bool first = before.stage == FirstEnd;
        why << (first ? "First end: xend = round(x0) = " : "Second end: xend = round(x1) = ")
            << column << ", yend = " << Fixed2{yend} << ", xgap = " << Fixed2{xgap};
    }
    why << "; lit ";
    cell(y, intensityBelow);
    why << ", ";
    cell(y + 1, intensityAbove);
    if (before.stage != SecondEnd)
        why << "; intery = " << Fixed2{before.stage == FirstEnd ? yend : before.intery}
            << (gradient < 0 ? " - " : " + ") << Fixed2{std::fabs(gradient)} << " = "
            << Fixed2{intery};
    why << "; step " << step;
}

}  // namespace gridwell
