// A figure's recorded run reads back, at every step, exactly what running its drawer
// step by step shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/FigureRun.h"
#include "drawers/Algorithms.h"

namespace gridwell {
namespace {

// A window as a live drawer reports to it, step after step: its calls, status text,
// Parameters list and cells.
class LiveWindow final : public DrawerHost, public RunView {
public:
    // This and the next three overrides both log the call and carry it out, so a test can compare
    // the sequence of calls as well as the state they lead to.
    void PlotCell(int x, int y, COLORREF colour) override {
        calls.push_back({HostCall::PlotCell, x, y, colour, {}});
        grid.PlotCell(x, y, colour);
    }
    void SetStatusText(const std::wstring& text) override {
        calls.push_back({HostCall::SetStatusText, 0, 0, 0, text});
        status = text;
    }
    void ResetParameters() override {
        calls.push_back({HostCall::ResetParameters, 0, 0, 0, {}});
        lines.clear();
    }
    void AddParameter(const std::wstring& text) override {
        calls.push_back({HostCall::AddParameter, 0, 0, 0, text});
        lines.push_back(text);
    }
    // This one is not logged. count must not exceed the lines held, or the unsigned size would
    // wrap round.
    void DropParameters(int count) override { lines.resize(lines.size() - count); }

    std::vector<HostCall> calls;
    std::wstring status;
    std::vector<std::wstring> lines;
    BoardGrid grid;
};

// The sizes are compared first, which keeps b[i] in range in the loop.
bool SameCalls(const std::vector<HostCall>& a, const std::vector<HostCall>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].x != b[i].x || a[i].y != b[i].y ||
            a[i].colour != b[i].colour || a[i].text != b[i].text)
            return false;
    return true;
}

struct RunCase {
    // An index into kAlgorithms.
    int algorithm;
    CellPoint first;
    CellPoint second;
};

// Every algorithm, and a circle of radius 2000 whose octant passes over the board around
// its 1024th step, where the run keeps a board of its own to start from.
const RunCase kCases[] = {
    {0, {2.3f, 4.1f}, {10.7f, 7.9f}},   {1, {2, 3}, {9, 6}},
    {2, {12, 12}, {17, 12}},            {3, {12, 12}, {16, 12}},
    {4, {5, 6}, {15, 12}},              {3, {-1018, -1702}, {-1018, 298}},
};

// Records a run with one drawer and steps a second, separate drawer of the same algorithm beside
// it, so that the recording cannot influence what it is compared with.
TEST(FigureRun, ReadsBackWhatTheDrawerShowsAtEveryStep) {
    for (const RunCase& c : kCases) {
        SCOPED_TRACE(c.algorithm);
        const OwnDrawer recorded = kAlgorithms[c.algorithm].makeDrawer();
        FigureRun run;
        run.Record(*recorded, c.first, c.second);

        const OwnDrawer live = kAlgorithms[c.algorithm].makeDrawer();
        LiveWindow window;
        live->SetHost(window);
        ASSERT_FALSE(run.Capped());
        // k = 0 is the initialisation and 1 to Steps() are the steps. The extra round calls
        // NextStep once more after the end, which must return false, with the recorded group
        // agreeing.
        for (int k = 0; k <= run.Steps() + 1; ++k) {
            SCOPED_TRACE(k);
            // The log keeps growing over the whole run, so the calls of this round are those from
            // here on.
            const std::size_t before = window.calls.size();
            const bool result = k == 0 ? live->Initialize(c.first, c.second) : live->NextStep();
            const std::vector<HostCall> calls(window.calls.begin() + before, window.calls.end());
            const CallGroup group = run.Group(k);
            ASSERT_TRUE(SameCalls(group.calls, calls));
            ASSERT_EQ(group.result, result);
            // The last step itself returns false: with 8 steps, rounds 0 to 7 give true and rounds
            // 8 and 9 false. The k == 0 part expects a successful initialisation even from a run
            // without steps.
            ASSERT_EQ(result, k <= run.Steps() - 1 || k == 0);
            // The round past the end is compared by its calls and result only; the checks below
            // read the state after a recorded step.
            if (k > run.Steps()) break;
            if (k == 0) {
                EXPECT_EQ(run.Start(), live->start);
                EXPECT_EQ(run.End(), live->end);
            }
            ASSERT_EQ(run.Status(k), window.status);
            ASSERT_EQ(run.LineCount(k), static_cast<int>(window.lines.size()));
            // This relies on the initialisation having added a line, as back() needs a list that
            // is not empty.
            ASSERT_EQ(run.Line(k, run.LineCount(k) - 1), window.lines.back());
            ASSERT_EQ(run.GridAfter(k), window.grid);
        }
    }
}

TEST(FigureRun, PlaysAStepAsTheDrawerMadeIt) {
    const OwnDrawer drawer = kAlgorithms[4].makeDrawer();
    FigureRun run;
    run.Record(*drawer, {5, 6}, {15, 12});
    LiveWindow window;
    BoardGrid grid;
    // The steps are played in order from 0 because grid and the window's lines build up from one
    // to the next; only the call log is emptied between them.
    for (int k = 0; k <= run.Steps(); ++k) {
        window.calls.clear();
        run.Play(k, grid, window);
        EXPECT_EQ(window.status, run.Status(k)) << k;
        EXPECT_EQ(grid, run.GridAfter(k)) << k;
    }
    EXPECT_EQ(window.lines.size(), 9u);  // the initialisation's line and one a step
    EXPECT_EQ(window.status, L"Finished\r\n");
}

TEST(FigureRun, RecolouringKeepsTheStepsBeforeAndTheTexts) {
    const OwnDrawer drawer = kAlgorithms[1].makeDrawer();
    FigureRun run;
    run.Record(*drawer, {2, 3}, {9, 6});
    const int steps = run.Steps();
    std::vector<CallGroup> before;
    // The groups are read before Recolour, to have the old texts to compare with.
    for (int k = 0; k <= steps; ++k) before.push_back(run.Group(k));
    run.Recolour(*drawer, 4, 0x00FF00);
    EXPECT_EQ(drawer->color, 0x00FF00u);
    ASSERT_EQ(run.Steps(), steps);
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE(k);
        // The change takes effect from step 4 on, that step included: steps 1 to 3 keep the
        // default colour.
        const COLORREF wanted = k < 4 ? kDefaultDrawerColour : 0x00FF00;
        EXPECT_EQ(run.StepColour(k), wanted);
        for (const PlottedCell& cell : run.Cells(k)) EXPECT_EQ(cell.colour, wanted);
        const CallGroup group = run.Group(k);
        for (std::size_t i = 0; i < group.calls.size(); ++i)
            EXPECT_EQ(group.calls[i].text, before[k].calls[i].text);
    }
}

// The line is long enough to reach kMaxSteps before its end. The last recorded step therefore
// still returns true, unlike the last step of a complete run, and the line count is one more than
// the steps because of the initialisation's line.
TEST(FigureRun, AFigureTooLongIsCutOffAfterTheMostSteps) {
    const OwnDrawer drawer = kAlgorithms[0].makeDrawer();
    FigureRun run;
    run.Record(*drawer, {0, 0}, {150000, 0});
    EXPECT_TRUE(run.Capped());
    EXPECT_EQ(run.Steps(), kMaxSteps);
    EXPECT_TRUE(run.Group(kMaxSteps).result) << "more steps were left";
    EXPECT_EQ(run.LineCount(kMaxSteps), kMaxSteps + 1);
}

}  // namespace
}  // namespace gridwell
