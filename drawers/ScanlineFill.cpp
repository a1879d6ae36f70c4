/*
 * Fills a polygon one row of cells per step. TakeInput stores the vertices, Initialize turns them
 * into an edge table and a range of rows, and NextStep intersects one row with the edges, sorts
 * the crossings and fills between pairs. The crossings stay in the drawer after the step, and Why
 * reads them there. TakeInput must come before Initialize, which builds everything from the stored
 * vertices.
 */
#include "drawers/ScanlineFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/TextFormat.h"
#include "drawers/StepWhy.h"

namespace gridwell {
namespace {

constexpr wchar_t kScanLine[] =
    L"Scan line y: ymin<=y<ymax\r\n"
    L"x=x(ymin)+(y-ymin)*dx/dy\r\n"
    L"Sort x, pair into spans\r\n"
    L"Fill ceil(xa) to ceil(xb)-1\r\n";
constexpr wchar_t kNoScanLine[] = L"No scan line meets it\r\n";

}  // namespace

void ScanlineFill::TakeInput(const FigureInput& input) {
    // Vertices beyond kMostVertices are dropped, and the polygon then closes from the last one
    // kept.
    vertexCount = std::min(static_cast<int>(input.vertices.size()), kMostVertices);
    std::copy_n(input.vertices.begin(), vertexCount, vertices.begin());
}

bool ScanlineFill::Initialize(CellPoint P, CellPoint Q) {
    edgeCount = 0;
    // Starting from the infinities lets the first vertex set both bounds.
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (int i = 0; i < vertexCount; ++i) {
        const CellPoint a = vertices[i];
        // The modulo joins the last vertex back to the first, closing the polygon.
        const CellPoint b = vertices[(i + 1) % vertexCount];
        lowest = std::min(lowest, double{a.y});
        highest = std::max(highest, double{a.y});
        if (a.y == b.y) continue;  // a horizontal edge meets no scan line of its own
        const CellPoint lower = a.y < b.y ? a : b;
        const CellPoint upper = a.y < b.y ? b : a;
        // Keeps the lower end's x and the change of x per row. The divisor cannot be 0, since
        // level edges were skipped above.
        edges[edgeCount++] = {lower.y, upper.y, lower.x,
                              (double{upper.x} - lower.x) / (double{upper.y} - lower.y)};
    }
    std::sort(edges.begin(), edges.begin() + edgeCount,
              [](const Edge& e, const Edge& f) { return e.ymin < f.ymin || (e.ymin == f.ymin && e.x < f.x); });
    // Rows run from the first whole y at or above the lowest vertex to the last one strictly below
    // the highest: 2.3 to 6 gives rows 3 to 5. With no vertices the range 0 to -1 is empty.
    y = vertexCount ? static_cast<int>(std::ceil(lowest)) : 0;
    lastY = vertexCount ? static_cast<int>(std::ceil(highest)) - 1 : -1;
    start = vertexCount ? vertices[0] : P;
    end = vertexCount ? vertices[vertexCount - 1] : Q;
    X = start.x;
    Y = start.y;
    step = 0;
    Announce(L"Scan-Line Initialized.\r\nPlease Click [Next] or [Fast Forward]",
             Format(L"[Init]:edges:%02d, y:%02d to %02d", edgeCount, y, lastY));
    return true;
}

bool ScanlineFill::NextStep() {
    if (y > lastY) {
        // An empty range looks the same as a finished fill, and only step tells them apart.
        if (step > 0) return false;
        // A polygon with no height: its one step says so.
        ++step;
        return ReportStep(kNoScanLine, Format(L"[%02d]:no scan line", step), true);
    }
    int count = 0;
    for (int i = 0; i < edgeCount; ++i) {
        const Edge& e = edges[i];
        // The range is half open, so where one edge ends at y = 5 and the next begins there, only
        // the upper one counts. This keeps the crossings of a closed outline even in number, as
        // the pairing needs.
        if (e.ymin <= y && y < e.ymax) crossings[count++] = e.x + (y - e.ymin) * e.dxdy;
    }
    std::sort(crossings.begin(), crossings.begin() + count);
    crossingCount = count;
    // Prints step + 1 because step is not advanced until the row is done.
    std::wstring parameters = Format(L"[%02d]:y:%02d, x:", step + 1, y);
    for (int i = 0; i < count; ++i)
        parameters += (i ? L" " : L"") + Format(L"%.2f", crossings[i]);
    // The cells off the board are dropped: a span is cut to the board's columns.
    for (int i = 0; i + 1 < count && 0 <= y && y < kGridCells; i += 2) {
        // Rounding up at both ends makes the span half open: crossings at 3.00 and 9.00 fill cells
        // 3 to 8, leaving 9 to whatever starts there. Crossings at 3.2 and 3.8 give 4 to 3, which
        // fills nothing.
        const double xa = std::max(std::ceil(crossings[i]), 0.0);
        const double xb = std::min(std::ceil(crossings[i + 1]) - 1, double{kGridCells - 1});
        for (int x = static_cast<int>(xa); x <= xb; ++x) PlotCell(x, y);
    }
    X = static_cast<float>(count ? crossings[0] : 0.0);
    Y = static_cast<float>(y);
    ++step;
    ++y;
    return ReportStep(kScanLine, parameters, y > lastY);
}

// "y 5: 2 edges cross at 3.00, 9.50; span ceil(3.00) = 3 to ceil(9.50) - 1 = 9 filled;
// step 1": a span's cells off the board are not lit.
void ScanlineFill::Why(const ScanlineFill& before, std::string& out) const {
    Appender why(out);
    if (before.y > before.lastY) {
        why << "No scan line meets the polygon; step " << step;
        return;
    }
    why << "y " << before.y << ": " << crossingCount
        << (crossingCount == 1 ? " edge crosses" : " edges cross");
    for (int i = 0; i < crossingCount; ++i) why << (i ? ", " : " at ") << Fixed2{crossings[i]};
    for (int i = 0; i + 1 < crossingCount; i += 2) {
        // The span is shown before it is cut to the board, so it can name columns that were not
        // lit.
        const double xa = std::ceil(crossings[i]);
        const double xb = std::ceil(crossings[i + 1]) - 1;
        why << "; span ceil(" << Fixed2{crossings[i]} << ") = " << Number{xa} << " to ceil("
            << Fixed2{crossings[i + 1]} << ") - 1 = " << Number{xb} << (xa > xb ? " fills none" : " filled");
    }
    why << "; step " << step;
}

}  // namespace gridwell
