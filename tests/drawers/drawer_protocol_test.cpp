/*
 * Drives drawers by hand through SetHost, Initialize and NextStep, and whole figures through the
 * trace helpers, to pin down behaviour they share whatever they draw. A drawer reports cells to
 * its host, which CellsHost stores in a grid for the checks to read back. Initialize must come
 * before the steps that count, and NextStep already returns false on the call that makes the last
 * step, so loops that count steps from 1 include that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "RunChecks.h"
#include "drawers/Algorithms.h"
#include "drawers/BresenhamCir.h"
#include "drawers/BresenhamLine.h"
#include "drawers/CLineDDA.h"
#include "drawers/MidPtCir.h"
#include "drawers/MidPtEllipse.h"

namespace gridwell::test {
namespace {

class CellsHost : public DrawerHost {
public:
    void PlotCell(int x, int y, COLORREF colour) override { grid.PlotCell(x, y, colour); }
    void SetStatusText(const std::wstring&) override {}
    void ResetParameters() override {}
    void AddParameter(const std::wstring&) override {}
    COLORREF At(int x, int y) const { return grid.At(x, y); }
    BoardGrid grid;
};

TEST(DrawerProtocol, ProcessDrawersStartWithTheirOwnDefaultColour) {
    // Reads the table's own drawers, so a test that recoloured one of them and left it so could
    // fail this check.
    for (const Algorithm& algorithm : kAlgorithms) EXPECT_EQ(algorithm.drawer.color, 0x00309CEEu);
}

// Each row's names, its own drawers of one class and its place in the order the drawers
// are made: the list order but for the two circles, made mid-point first.
TEST(Algorithms, EachRowNamesOneDrawerClass) {
    std::set<std::string> names;
    std::vector<int> made;
    for (std::size_t row = 0; row < kAlgorithms.size(); ++row) {
        const Algorithm& algorithm = kAlgorithms[row];
        SCOPED_TRACE(algorithm.name);
        // A lookup gives the row's index; the set of names then shows that no two rows share a
        // name.
        EXPECT_EQ(AlgorithmNamed(algorithm.name), static_cast<int>(row));
        names.insert(algorithm.name);
        made.push_back(algorithm.made);
        const OwnDrawer own = algorithm.makeDrawer();
        EXPECT_NE(own.get(), &algorithm.drawer);
        EXPECT_EQ(typeid(*own), typeid(algorithm.drawer));
    }
    EXPECT_EQ(names.size(), kAlgorithms.size());
    // Rows 2 and 3 hold 3 and 2: the Bresenham circle comes first in the list but is made after
    // the mid-point one.
    EXPECT_EQ(made, (std::vector<int>{0, 1, 3, 2, 4, 5, 6, 7, 8}));
    // The desktop program's list is the first five, the page's and the trace tool's all.
    ASSERT_EQ(kWindowAlgorithms.size(), 5u);
    // Equal data pointers mean the shorter list is the front of the same table, so a row index
    // means the same in both.
    EXPECT_EQ(kWindowAlgorithms.data(), kAlgorithms.data());
    EXPECT_EQ(AlgorithmNamed("flood-fill-8"), 8);
    EXPECT_EQ(typeid(kAlgorithms[2].drawer), typeid(BresenhamCir));
    EXPECT_EQ(typeid(kAlgorithms[3].drawer), typeid(MidPtCir));
    EXPECT_EQ(AlgorithmNamed("spline"), -1);
    // A mere prefix of "dda" must not match.
    EXPECT_EQ(AlgorithmNamed("dd"), -1);
}

TEST(DrawerProtocol, ColourChangesApplyToLaterCellsOfThatDrawerOnly) {
    CLineDDA line;
    BresenhamLine other;
    CellsHost host;
    line.SetHost(host);
    other.SetHost(host);
    line.Initialize({0, 0}, {3, 0});
    // One step lights (0, 0) in the default colour before the change; the loop lights the
    // remaining three in the new one.
    ASSERT_TRUE(line.NextStep());
    line.SetColor(0x000000FF);
    while (line.NextStep()) {
    }
    EXPECT_EQ(host.At(0, 0), kDefaultDrawerColour);
    EXPECT_EQ(host.At(1, 0), 0x000000FFu);
    EXPECT_EQ(host.At(3, 0), 0x000000FFu);
    EXPECT_EQ(other.color, kDefaultDrawerColour);
}

TEST(DrawerProtocol, BlackCellsAreLit) {
    const Figure run = Trace("bresenham-line", {1, 1}, {2, 1}, 0x000000);
    EXPECT_EQ(run.grid.At(1, 1), 0u);
    EXPECT_EQ(run.grid.At(2, 1), 0u);
    EXPECT_EQ(run.grid.At(3, 1), kUnlitCell);
}

TEST(DrawerProtocol, InitializeAgainStartsTheFigureAfresh) {
    MidPtEllipse ellipse;
    CellsHost host;
    ellipse.SetHost(host);
    ellipse.Initialize({5, 6}, {15, 12});
    ellipse.NextStep();
    ellipse.NextStep();
    // Restarts after two of the first ellipse's eight steps, so stage, d and position left over
    // from it would show in the count of 3.
    ellipse.Initialize({4, 4}, {6, 6});
    int steps = 1;
    while (ellipse.NextStep()) ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(ellipse.end.x, 6);
}

// Without a host a drawer has nobody to report to; used out of order it must still be
// harmless.
TEST(DrawerProtocol, ADrawerWithoutHostNeverReachesThroughIt) {
    CLineDDA dda;
    BresenhamLine line;
    BresenhamCir bc;
    MidPtCir mc;
    MidPtEllipse me;
    GeneralDrawer* all[] = {&dda, &line, &bc, &mc, &me};
    for (GeneralDrawer* d : all) {
        d->NextStep();
        EXPECT_TRUE(d->Initialize({1, 1}, {5, 3}));
        // The limit of 100 turns an endless run into a failure instead of a hang.
        int steps = 0;
        while (d->NextStep() && steps < 100) ++steps;
        EXPECT_LT(steps, 100);
        EXPECT_FALSE(d->NextStep());
    }
}

// The unrecorded run ends where the recorded one does, and stops at the same limit.
TEST(DrawerProtocol, RunToEndEndsWhereTheRecordedRunEnds) {
    for (const Algorithm& algorithm : kAlgorithms) {
        for (const auto& [first, second] : {std::pair<CellPoint, CellPoint>{{2.3f, 4.1f}, {10.7f, 7.9f}},
                                            {{12, 12}, {12, 12}},
                                            {{20, 3}, {-6.5f, 30}}}) {
            SCOPED_TRACE(algorithm.name);
            const trace::Request request{algorithm.name, first, second, 0x123456};
            const trace::Run run = trace::RunFigure(request);
            const trace::Ending ending = trace::RunToEnd(request);
            EXPECT_EQ(ending.steps, static_cast<int>(run.steps.size()));
            EXPECT_FALSE(ending.capped);
            EXPECT_EQ(ending.grid, run.grid);
        }
    }
    // A radius of a million cells would need about 707,000 steps, one for each x up to r /
    // sqrt(2), so the limit ends the run first.
    const trace::Ending huge = trace::RunToEnd({"midpoint-circle", {0, 0}, {1.0e6f, 0}});
    EXPECT_TRUE(huge.capped);
    EXPECT_EQ(huge.steps, trace::kMaxSteps);
}

}  // namespace
}  // namespace gridwell::test
