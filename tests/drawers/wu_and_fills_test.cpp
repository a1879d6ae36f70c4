// Wu's anti-aliased line, the scan-line polygon fill and the two seed fills: cases worked
// by hand, step by step, and the properties every figure of theirs keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RunChecks.h"
#include "board/FigureRun.h"
#include "drawers/Algorithms.h"

namespace gridwell::test {
namespace {

using Cells = std::set<std::pair<int, int>>;

// Every step's explanation ends in CR LF, its Parameters line in none; the last step also
// says "Finished", and a step after it does nothing.
void ExpectSteps(const Figure& run, const wchar_t* initMessage) {
    ASSERT_FALSE(run.capped);
    ASSERT_EQ(run.init.calls.size(), 3u);
    EXPECT_EQ(run.init.calls[1].text, initMessage);
    ASSERT_FALSE(run.steps.empty());
    for (std::size_t i = 0; i < run.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const std::string explanation = Explanation(run, i);
        EXPECT_EQ(explanation.substr(explanation.size() - 2), "\r\n");
        EXPECT_EQ(ParameterLine(run, i).find('\n'), std::string::npos);
        EXPECT_EQ(run.steps[i].result, i + 1 < run.steps.size());
    }
    EXPECT_EQ(run.steps.back().calls.back().text, L"Finished\r\n");
    EXPECT_TRUE(run.after.calls.empty());
}

Cells CellsOf(const BoardGrid& grid) {
    Cells cells;
    grid.ForEachLit([&](int x, int y, COLORREF) { cells.insert({x, y}); });
    return cells;
}

// The cells and colours one step plotted, "(x,y)=rrggbb" joined by spaces.
std::string Plotted(const Figure& run, std::size_t step) {
    std::string out;
    for (const HostCall& c : run.steps.at(step).calls) {
        if (c.kind != HostCall::PlotCell) continue;
        char colour[8];
        std::snprintf(colour, sizeof colour, "%02x%02x%02x", RedOf(c.colour), GreenOf(c.colour),
                      BlueOf(c.colour));
        out += (out.empty() ? "(" : " (") + std::to_string(c.x) + "," + std::to_string(c.y) +
               ")=" + colour;
    }
    return out;
}

// ---- Wu's line.

const wchar_t* const kWuInit = L"Wu Initialized.\r\nPlease Click [Next] or [Fast Forward]";
const char* const kFirstEnd =
    "First end: xend=round(x0)\r\nyend=y0+gradient*(xend-x0)\r\nxgap=rfpart(x0+0.5)\r\n"
    "I=rfpart(yend)*xgap,\r\n  fpart(yend)*xgap\r\nintery=yend+gradient\r\n";
const char* const kColumn =
    "Column: y=ipart(intery)\r\nI=rfpart(intery), fpart(intery)\r\nintery+=gradient\r\n";
const char* const kSecondEnd =
    "Second end: xend=round(x1)\r\nyend=y1+gradient*(xend-x1)\r\nxgap=fpart(x1+0.5)\r\n"
    "I=rfpart(yend)*xgap,\r\n  fpart(yend)*xgap\r\n";

// From (2.5, 3.5) to (8.5, 6.5), gradient 0.5. The first end: xend = round(2.5) = 3,
// yend = 3.5 + 0.5 * 0.5 = 3.75, xgap = rfpart(3) = 1, so (3,3) gets 0.25 and (3,4) 0.75;
// intery = 4.25. Columns 4 to 8 take 0.75 and 0.25 by turns. The second end: xend =
// round(8.5) = 9, xgap = fpart(9) = 0: nothing is lit. Orange (238,156,48) at 0.25 over
// white is (251,230,203), at 0.75 (242,181,100).
TEST(WuLine, BothEndsOnHalfCells) {
    const Figure run = Trace("wu-line", {2.5f, 3.5f}, {8.5f, 6.5f});
    ExpectSteps(run, kWuInit);
    EXPECT_EQ(InitLine(run), "[Init]:gradient:0.50, steep:0");
    ASSERT_EQ(run.steps.size(), 7u);
    const std::string quarter = "fbe6cb", threeQuarters = "f2b564";
    const std::vector<std::string> cells = {
        "(3,3)=" + quarter + " (3,4)=" + threeQuarters,
        "(4,4)=" + threeQuarters + " (4,5)=" + quarter,
        "(5,4)=" + quarter + " (5,5)=" + threeQuarters,
        "(6,5)=" + threeQuarters + " (6,6)=" + quarter,
        "(7,5)=" + quarter + " (7,6)=" + threeQuarters,
        "(8,6)=" + threeQuarters + " (8,7)=" + quarter,
        ""};
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(Plotted(run, i), cells[i]) << i;
    EXPECT_EQ(Explanation(run, 0), kFirstEnd);
    EXPECT_EQ(ParameterLine(run, 0), "[01]:x:03, y:03, I:0.25, 0.75");
    EXPECT_EQ(Explanation(run, 1), kColumn);
    EXPECT_EQ(ParameterLine(run, 1), "[02]:x:04, y:04, I:0.75, 0.25");
    EXPECT_EQ(Explanation(run, 6), kSecondEnd);
    EXPECT_EQ(ParameterLine(run, 6), "[07]:x:09, y:06, I:0.00, 0.00");
}

// From (5, 8) down to (4, 2): steep, so x and y swap and the points too, to (2, 4) and
// (8, 5), gradient 1/6. The first end lights (2,4) of the swapped axes, cell (4,2), with
// rfpart(4) * rfpart(2.5) = 0.5 and nothing above it; column 3 gives cell (4,3) 5/6 and
// (5,3) 1/6; the second end cell (5,8) 0.5.
TEST(WuLine, ASteepLineSwapsItsCellsBack) {
    const Figure run = Trace("wu-line", {5, 8}, {4, 2});
    ExpectSteps(run, kWuInit);
    EXPECT_EQ(InitLine(run), "[Init]:gradient:0.17, steep:1");
    ASSERT_EQ(run.steps.size(), 7u);
    EXPECT_EQ(Plotted(run, 0), "(4,2)=f7ce98");
    EXPECT_EQ(ParameterLine(run, 0), "[01]:x:04, y:02, I:0.50, 0.00");
    EXPECT_EQ(Explanation(run, 0), std::string(kFirstEnd) + "Steep: cells (y,x)\r\n");
    EXPECT_EQ(PlottedCells(run.steps[1].calls), "(4,3) (5,3)");
    EXPECT_EQ(ParameterLine(run, 1), "[02]:x:04, y:03, I:0.83, 0.17");
    EXPECT_EQ(Plotted(run, 6), "(5,8)=f7ce98");
    EXPECT_EQ(ParameterLine(run, 6), "[07]:x:05, y:08, I:0.50, 0.00");
}

// Away from its two ends every column lights two cells one above the other whose shares
// add up to 1, and the figure takes a step per column from round(x0) to round(x1).
TEST(WuLine, EachColumnsTwoSharesAddUpToOne) {
    std::mt19937 random(22);
    std::uniform_real_distribution<float> coordinate(-3.0f, 27.0f);
    for (int i = 0; i < 2000; ++i) {
        const CellPoint P{coordinate(random), coordinate(random)};
        const CellPoint Q{coordinate(random), coordinate(random)};
        const Figure run = Trace("wu-line", P, Q);
        const bool steep = std::fabs(Q.y - P.y) > std::fabs(Q.x - P.x);
        const float from = steep ? std::min(P.y, Q.y) : std::min(P.x, Q.x);
        const float to = steep ? std::max(P.y, Q.y) : std::max(P.x, Q.x);
        const int columns = static_cast<int>(std::floor(to + 0.5)) -
                            static_cast<int>(std::floor(from + 0.5)) + 1;
        ASSERT_EQ(run.steps.size(), static_cast<std::size_t>(std::max(2, columns)));
        for (std::size_t k = 1; k + 1 < run.steps.size(); ++k) {
            float below = 0, above = 0;
            ASSERT_EQ(std::sscanf(ParameterLine(run, k).c_str(), "[%*d]:x:%*d, y:%*d, I:%f, %f",
                                  &below, &above), 2);
            EXPECT_NEAR(below + above, 1.0f, 0.011f) << ParameterLine(run, k);
            std::vector<HostCall> plots;
            for (const HostCall& c : run.steps[k].calls)
                if (c.kind == HostCall::PlotCell) plots.push_back(c);
            if (plots.size() == 2) {
                EXPECT_EQ(steep ? plots[1].x - plots[0].x : plots[1].y - plots[0].y, 1);
                EXPECT_EQ(steep ? plots[1].y - plots[0].y : plots[1].x - plots[0].x, 0);
            } else {
                EXPECT_EQ(plots.size(), 1u) << "a share of 0 lights nothing";
            }
        }
    }
}

// ---- The scan-line fill.

const wchar_t* const kScanInit = L"Scan-Line Initialized.\r\nPlease Click [Next] or [Fast Forward]";
const char* const kScanLine =
    "Scan line y: ymin<=y<ymax\r\nx=x(ymin)+(y-ymin)*dx/dy\r\nSort x, pair into spans\r\n"
    "Fill ceil(xa) to ceil(xb)-1\r\n";

Figure Polygon(std::vector<CellPoint> vertices) {
    trace::Request request{"scanline-fill", vertices.at(0), vertices.at(1)};
    request.vertices = std::move(vertices);
    return trace::RunFigure(request);
}

// One row of cells per scan line, "x1-x2" spans joined by spaces.
std::string RowsOf(const Figure& run) {
    std::string out;
    for (std::size_t k = 0; k < run.steps.size(); ++k) {
        std::vector<int> xs;
        for (const HostCall& c : run.steps[k].calls)
            if (c.kind == HostCall::PlotCell) xs.push_back(c.x);
        std::string row;
        for (std::size_t i = 0; i < xs.size();) {
            std::size_t j = i;
            while (j + 1 < xs.size() && xs[j + 1] == xs[j] + 1) ++j;
            row += (row.empty() ? "" : " ") + std::to_string(xs[i]) +
                   (j > i ? "-" + std::to_string(xs[j]) : "");
            i = j + 1;
        }
        out += (k ? "|" : "") + row;
    }
    return out;
}

// A notch cut into the top of a box: the bottom edge (2,2)-(12,2) is horizontal and
// dropped; the notch's vertex (7,5) lies on scan line 5, where both notch edges begin
// (ymin 5), so the line crosses there twice and its spans meet; above it each scan line
// has two spans. The top corners at y = 10 lie on no scan line (y < ymax): lines 2 to 9.
TEST(ScanlineFill, AConcavePolygonWithAVertexOnAScanLineAndAHorizontalEdge) {
    const Figure run = Polygon({{2, 2}, {12, 2}, {12, 10}, {7, 5}, {2, 10}});
    ExpectSteps(run, kScanInit);
    EXPECT_EQ(InitLine(run), "[Init]:edges:04, y:02 to 09");
    ASSERT_EQ(run.steps.size(), 8u);
    EXPECT_EQ(RowsOf(run), "2-11|2-11|2-11|2-11|2-5 8-11|2-4 9-11|2-3 10-11|2 11");
    EXPECT_EQ(Explanation(run, 3), kScanLine);
    EXPECT_EQ(ParameterLine(run, 3), "[04]:y:05, x:2.00 7.00 7.00 12.00");
    EXPECT_EQ(ParameterLine(run, 4), "[05]:y:06, x:2.00 6.00 8.00 12.00");
    EXPECT_EQ(ParameterLine(run, 7), "[08]:y:09, x:2.00 3.00 11.00 12.00");
}

// From (0.5, 0.5), (5.5, 0.5), (0.5, 5.5): scan lines 1 to 5. On line 1 the span runs from
// 0.5 to 5, so cells ceil(0.5) = 1 to ceil(5) - 1 = 4: (5,1) lies on the right edge and is
// left out, as is every centre on an upper or a right edge.
TEST(ScanlineFill, ACentreOnTheRightEdgeIsLeftOut) {
    const Figure run = Polygon({{0.5f, 0.5f}, {5.5f, 0.5f}, {0.5f, 5.5f}});
    EXPECT_EQ(InitLine(run), "[Init]:edges:02, y:01 to 05");
    EXPECT_EQ(RowsOf(run), "1-4|1-3|1-2|1|");
    EXPECT_EQ(ParameterLine(run, 0), "[01]:y:01, x:0.50 5.00");
}

TEST(ScanlineFill, CellsOffTheBoardAreDroppedAndAFlatPolygonSaysSo) {
    const Figure wide = Polygon({{-5, -2}, {40, -2}, {40, 1.5f}, {-5, 1.5f}});
    EXPECT_EQ(RowsOf(wide), "||0-24|0-24");
    const Figure flat = Polygon({{1, 3}, {9, 3}, {5, 3}});
    ExpectSteps(flat, kScanInit);
    ASSERT_EQ(flat.steps.size(), 1u);
    EXPECT_EQ(Explanation(flat, 0), "No scan line meets it\r\n");
    EXPECT_EQ(ParameterLine(flat, 0), "[01]:no scan line");
}

// Whether (x, y) lies inside the polygon by the even-odd rule, or within `near` of an edge.
bool Inside(const std::vector<CellPoint>& v, double x, double y, double near) {
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const double ax = v[i].x, ay = v[i].y, bx = v[j].x, by = v[j].y;
        const double ex = bx - ax, ey = by - ay;
        const double t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        if (std::hypot(ax + t * ex - x, ay + t * ey - y) <= near) return true;
        if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
    }
    return inside;
}

// Every cell lit has its centre inside the polygon (or on its edge), and every cell of the
// board whose centre lies well inside is lit: random polygons, concave and crossing
// themselves, with vertices on and off whole cells.
TEST(ScanlineFill, TheCellsAreThoseWhoseCentresLieInside) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-3.0f, 27.0f);
    std::uniform_int_distribution<int> count(3, 12);
    for (int i = 0; i < 1500; ++i) {
        std::vector<CellPoint> v(static_cast<std::size_t>(count(random)));
        for (CellPoint& p : v) {
            p = {coordinate(random), coordinate(random)};
            if (i % 3 == 0) p = {std::round(p.x), std::round(p.y)};  // on the scan lines
        }
        const Figure run = Polygon(v);
        ASSERT_FALSE(run.capped);
        const Cells lit = CellsOf(run.grid);
        for (int x = 0; x < kGridCells; ++x)
            for (int y = 0; y < kGridCells; ++y) {
                if (lit.count({x, y})) ASSERT_TRUE(Inside(v, x, y, 1e-4)) << i << ": " << x << "," << y;
                else ASSERT_FALSE(Inside(v, x, y, -1) && !Inside(v, x, y, 1e-4)) << i << ": " << x << "," << y;
            }
    }
}

// ---- The seed fills.

const wchar_t* const kFillInit = L"Flood Fill Initialized.\r\nPlease Click [Next] or [Fast Forward]";

// A fill of `algorithm` from `seed` on a board whose lit cells are `boundary`.
Figure Fill(const char* algorithm, CellPoint seed, const BoardGrid& boundary) {
    const Algorithm& fill = kAlgorithms[AlgorithmNamed(algorithm)];
    const OwnDrawer drawer = fill.makeDrawer();
    FigureRun run;
    run.Record(fill, *drawer, {seed, seed, {}, boundary});
    return trace::RunOf({algorithm, seed, seed}, run);
}

// A line of cells from (0,4) down to (4,0): only corners join them. From (0,0) the
// 4-connected fill stays below it, in the ten cells with x + y < 4; the 8-connected one
// goes through the corners and fills the whole board but the line.
TEST(FloodFill, ThroughADiagonalGapOnlyTheEightConnectedFillLeaks) {
    BoardGrid line;
    for (int i = 0; i <= 4; ++i) line.PlotCell(i, 4 - i, kDefaultDrawerColour);
    const Figure four = Fill("flood-fill-4", {0, 0}, line);
    ExpectSteps(four, kFillInit);
    EXPECT_EQ(InitLine(four), "[Init]:seed:(00,00), stack:1");
    ASSERT_EQ(four.steps.size(), 11u) << "a step a cell, and the one that finds the stack empty";
    Cells below;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; x + y < 4; ++y) below.insert({x, y});
    EXPECT_EQ(CellsOf(trace::FigureCells(four)), below);
    // The seed pushes right, up, left, down; down and left are off the board and skipped.
    EXPECT_EQ(Explanation(four, 0), "Pop until unlit, on the board\r\nLight it\r\n"
                                    "Push right, up, left, down\r\n");
    EXPECT_EQ(ParameterLine(four, 0), "[01]:(00,00), stack:4");
    EXPECT_EQ(ParameterLine(four, 1), "[02]:(00,01), stack:5");
    EXPECT_EQ(Explanation(four, 10), "Pop until unlit, on the board\r\nStack empty: region filled\r\n");
    EXPECT_EQ(ParameterLine(four, 10), "[11]:stack:0");

    const Figure eight = Fill("flood-fill-8", {0, 0}, line);
    ExpectSteps(eight, kFillInit);
    EXPECT_EQ(trace::FigureCells(eight).LitCount(), kGridCells * kGridCells - 5);
    EXPECT_EQ(Explanation(eight, 0), "Pop until unlit, on the board\r\nLight it\r\n"
                                     "Push right, up, left, down\r\n"
                                     "Push up-right, up-left,\r\n  down-left, down-right\r\n");
    EXPECT_EQ(ParameterLine(eight, 0), "[01]:(00,00), stack:8");
    EXPECT_EQ(eight.grid, [&] {
        BoardGrid all = line;
        for (int x = 0; x < kGridCells; ++x)
            for (int y = 0; y < kGridCells; ++y)
                if (!line.Lit(x, y)) all.PlotCell(x, y, kDefaultDrawerColour);
        return all;
    }());
}

TEST(FloodFill, ASeedOnTheBoundaryOrOffTheBoardFillsNothingAndSaysSo) {
    BoardGrid dot;
    dot.PlotCell(5, 5, kDefaultDrawerColour);
    for (const CellPoint seed : {CellPoint{5, 5}, CellPoint{4.6f, 5.4f}, CellPoint{25, 3}, CellPoint{-1, 0}}) {
        for (const char* algorithm : {"flood-fill-4", "flood-fill-8"}) {
            const Figure run = Fill(algorithm, seed, dot);
            ExpectSteps(run, kFillInit);
            ASSERT_EQ(run.steps.size(), 1u);
            EXPECT_EQ(Explanation(run, 0), "Seed lit or off the board:\r\nnothing to fill\r\n");
            EXPECT_EQ(ParameterLine(run, 0), "[01]:stack:0");
            EXPECT_EQ(run.grid, dot);
        }
    }
}

// The seed's region, found breadth first: the cells joined to it through unlit cells.
Cells Region(const BoardGrid& boundary, GridCell seed, bool corners) {
    Cells region;
    std::deque<GridCell> next{seed};
    while (!next.empty()) {
        const GridCell c = next.front();
        next.pop_front();
        if (!BoardGrid::OnBoard(c.x, c.y) || boundary.Lit(c.x, c.y) || region.count({c.x, c.y})) continue;
        region.insert({c.x, c.y});
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((dx || dy) && (corners || !(dx && dy))) next.push_back({c.x + dx, c.y + dy});
    }
    return region;
}

// On random boards, from random seeds: the cells filled are exactly the seed's region,
// one a step, each step lighting a cell that touches the ones before it.
TEST(FloodFill, TheCellsFilledAreExactlyTheSeedsConnectedRegion) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> cell(-1, kGridCells);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 0; i < 300; ++i) {
        BoardGrid boundary;
        const int density = 10 + i % 50;
        for (int x = 0; x < kGridCells; ++x)
            for (int y = 0; y < kGridCells; ++y)
                if (percent(random) < density) boundary.PlotCell(x, y, 0x123456);
        const GridCell seed{cell(random), cell(random)};
        for (const bool corners : {false, true}) {
            const Figure run = Fill(corners ? "flood-fill-8" : "flood-fill-4",
                                    {static_cast<float>(seed.x), static_cast<float>(seed.y)}, boundary);
            const Cells region = Region(boundary, seed, corners);
            ASSERT_EQ(CellsOf(trace::FigureCells(run)), region) << i;
            ASSERT_EQ(run.steps.size(), region.size() + 1);
            Cells filled;
            for (std::size_t k = 0; k + 1 < run.steps.size(); ++k) {
                const std::string cells = PlottedCells(run.steps[k].calls);
                int x = 0, y = 0;
                ASSERT_EQ(std::sscanf(cells.c_str(), "(%d,%d)", &x, &y), 2);
                ASSERT_EQ(cells.find(' '), std::string::npos) << "one cell a step";
                bool touches = filled.empty();
                for (const auto& [fx, fy] : filled)
                    touches |= std::abs(fx - x) <= 1 && std::abs(fy - y) <= 1 &&
                               (corners || std::abs(fx - x) + std::abs(fy - y) == 1);
                ASSERT_TRUE(touches);
                filled.insert({x, y});
            }
        }
    }
}

}  // namespace
}  // namespace gridwell::test
