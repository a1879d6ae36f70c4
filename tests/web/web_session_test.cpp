// The page's main window: the window logic behind the page's controls, stepping back by
// replaying, and figures handed on as addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trace/Trace.h"
#include "drawers/Algorithms.h"
#include "ui/MainWindowLogic.h"
#include "tests/web/PageModel.h"
#include "web/session/WebSession.h"

namespace gridwell::web {
namespace {

// The board sits away from the window area's corner, so a missed conversion shows.
constexpr int kLeft = 12;
constexpr int kTop = 36;
constexpr unsigned kLeftButton = PointerKeys::Left;
constexpr COLORREF kOrange = kDefaultDrawerColour;
const std::string kRefusal = "Please Right Click Mouse or Click the [Clear] Button first.";

std::string Narrow(const std::wstring& text) { return OutputQueue::ToUtf8(text); }

// What a figure looks like after some steps, as the trace tool runs it without a window.
struct Expected {
    std::string status;
    std::vector<std::string> parameters;
    BoardGrid grid;
};

Expected Oracle(int algorithm, BoardPoint from, BoardPoint to, int steps, COLORREF colour) {
    BoardMapping mapping;
    trace::Request request;
    request.algorithm = kAlgorithms[algorithm].name;
    request.first = {mapping.FractionalCellX(from.x), mapping.FractionalCellY(from.y)};
    request.second = {mapping.FractionalCellX(to.x), mapping.FractionalCellY(to.y)};
    request.colour = colour;
    const trace::Run run = trace::RunFigure(request);
    Expected expected;
    std::vector<const trace::CallGroup*> groups{&run.init};
    for (int i = 0; i < steps && i < static_cast<int>(run.steps.size()); ++i)
        groups.push_back(&run.steps[i]);
    for (const trace::CallGroup* group : groups) {
        for (const trace::HostCall& call : group->calls) {
            switch (call.kind) {
            case trace::HostCall::PlotCell: expected.grid.PlotCell(call.x, call.y, call.colour); break;
            case trace::HostCall::SetStatusText: expected.status = Narrow(call.text); break;
            case trace::HostCall::ResetParameters: expected.parameters.clear(); break;
            case trace::HostCall::AddParameter: expected.parameters.push_back(Narrow(call.text)); break;
            }
        }
    }
    return expected;
}

int LastStep(int algorithm, BoardPoint from, BoardPoint to) {
    BoardMapping mapping;
    trace::Request request;
    request.algorithm = kAlgorithms[algorithm].name;
    request.first = {mapping.FractionalCellX(from.x), mapping.FractionalCellY(from.y)};
    request.second = {mapping.FractionalCellX(to.x), mapping.FractionalCellY(to.y)};
    return static_cast<int>(trace::RunFigure(request).steps.size());
}

class WebSessionTest : public ::testing::Test {
protected:
    WebSessionTest() {
        // The drawers are process-wide: every test starts them in their opening colour.
        for (const Algorithm& algorithm : kAlgorithms) algorithm.drawer.SetColor(kDefaultDrawerColour);
        Do([&] { session.Start(kLeft, kTop); });
    }

    // One input, then the page plays what the session sent.
    template <class Action>
    void Do(Action action) {
        action();
        session.Flush();
        page.Play(queue);
        queue.Clear();
    }
    void Move(unsigned keys, BoardPoint p) {
        Do([&] { session.PointerMoved(PointerKeys(keys), kLeft + p.x, kTop + p.y, true); });
    }
    void Drag(BoardPoint from, BoardPoint to) {
        Move(0, from);
        Do([&] { session.LeftButtonPressed(kLeft + from.x, kTop + from.y, true); });
        Move(kLeftButton, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(kLeftButton, to);
        Do([&] { session.LeftButtonReleased(kLeft + to.x, kTop + to.y, true); });
    }
    void Next() { Do([&] { session.NextStep(); }); }
    void Previous() { Do([&] { session.PreviousStep(); }); }
    void FastForward() { Do([&] { session.FastForward(); }); }
    void Choose(int index) { Do([&] { session.SelectAlgorithm(index); }); }
    bool Open(const std::string& address) {
        bool opened = false;
        Do([&] { opened = session.OpenAddress(address); });
        return opened;
    }
    void ChooseColour(COLORREF colour) {
        Do([&] { session.OpenColourDialog({{6, 9, 234, 237}, {247, 9, 262, 237}, {275, 26, 428, 80}, {482, 42, 523, 62}}); });
        Do([&] {
            session.ColourDialog()->FieldTyped(ChannelR, std::to_string(RedOf(colour)));
            session.ColourDialog()->FieldTyped(ChannelG, std::to_string(GreenOf(colour)));
            session.ColourDialog()->FieldTyped(ChannelB, std::to_string(BlueOf(colour)));
        });
        Do([&] { session.CloseColourDialog(true); });
    }

    void ExpectShows(const Expected& expected) {
        EXPECT_EQ(page.status, expected.status);
        EXPECT_EQ(page.parameters, expected.parameters);
        EXPECT_EQ(session.Logic().grid().Cells(), expected.grid.Cells());
        // The page got the same cells.
        std::size_t lit = 0;
        for (COLORREF colour : expected.grid.Cells()) lit += colour != kUnlitCell;
        EXPECT_EQ(page.cells.size(), lit);
    }

    OutputQueue queue;
    WebSession session{queue};
    test::PageModel page;
};

TEST_F(WebSessionTest, StartsReadyWithNothingToStep) {
    EXPECT_EQ(page.algorithms, (std::vector<std::string>{"Line:DDA", "Line:Bresenham",
                                                         "Circule:Bresenham", "Circule:Mid-Point",
                                                         "Ellipse:Mid-Point"}));
    EXPECT_EQ(page.status, "Ready.\n");
    EXPECT_EQ(page.coordinates, "Current:(0,23) Start:(0,23) End:(0,23)");
    EXPECT_TRUE(page.parameters.empty());
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(page.swatch, 0xEE9C30u);
    EXPECT_EQ(page.boards, 1);
    EXPECT_TRUE(page.cells.empty());
    EXPECT_TRUE(page.overlayCodes.empty());
    EXPECT_EQ(page.address, "");
}

TEST_F(WebSessionTest, EveryAlgorithmStepsAsTheTraceToolRunsIt) {
    const BoardPoint from{120, 360};
    const BoardPoint to{320, 250};
    for (int algorithm = 0; algorithm < 5; ++algorithm) {
        SCOPED_TRACE(algorithm);
        Choose(algorithm);
        Drag(from, to);
        ExpectShows(Oracle(algorithm, from, to, 0, kOrange));
        const int last = LastStep(algorithm, from, to);
        for (int step = 1; step <= last; ++step) {
            SCOPED_TRACE(step);
            EXPECT_TRUE(page.buttons[0]);
            Next();
            ExpectShows(Oracle(algorithm, from, to, step, kOrange));
            EXPECT_TRUE(page.buttons[2]) << "Previous Step";
        }
        EXPECT_FALSE(page.buttons[0]);
        EXPECT_FALSE(page.buttons[1]);
        Do([&] { session.Clear(); });
    }
}

TEST_F(WebSessionTest, PreviousStepShowsEachStepAgainDownToTheFirst) {
    const BoardPoint from{60, 420};
    const BoardPoint to{200, 360};
    for (int algorithm = 0; algorithm < 5; ++algorithm) {
        SCOPED_TRACE(algorithm);
        Choose(algorithm);
        Drag(from, to);
        FastForward();
        const int last = LastStep(algorithm, from, to);
        EXPECT_EQ(session.StepsTaken(), last);
        for (int step = last - 1; step >= 0; --step) {
            SCOPED_TRACE(step);
            Previous();
            ExpectShows(Oracle(algorithm, from, to, step, kOrange));
            EXPECT_TRUE(page.buttons[0]);
            EXPECT_TRUE(page.buttons[1]);
            EXPECT_EQ(page.buttons[2], step > 0);
        }
        Previous();  // disabled at step 0: nothing happens
        ExpectShows(Oracle(algorithm, from, to, 0, kOrange));
        Next();
        ExpectShows(Oracle(algorithm, from, to, 1, kOrange));
    }
}

TEST_F(WebSessionTest, PreviousStepKeepsTheColourEachStepWasTakenIn) {
    const BoardPoint from{60, 420};
    const BoardPoint to{200, 360};
    Drag(from, to);
    Next();
    const COLORREF green = MakeColour(0, 153, 0);
    ChooseColour(green);
    EXPECT_EQ(page.swatch, 0x009900u);
    Next();
    Next();
    const BoardGrid byHand = session.Logic().grid();
    Next();
    Previous();
    EXPECT_EQ(session.Logic().grid().Cells(), byHand.Cells());
    EXPECT_EQ(session.Logic().currentDrawer().color, green);
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=3&colour=009900");
}

TEST_F(WebSessionTest, PreviousStepIsDisabledInIdleAndAtStepZero) {
    EXPECT_FALSE(session.PreviousStepEnabled());
    Drag({60, 420}, {200, 360});
    EXPECT_FALSE(session.PreviousStepEnabled());
    Next();
    EXPECT_TRUE(page.buttons[2]);
    Do([&] { session.RightButtonPressed(true); });
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, false}));
}

TEST_F(WebSessionTest, APressWhileRunningIsRefusedAndChangesNothingElse) {
    Drag({60, 420}, {200, 360});
    Next();
    const std::vector<std::string> lines = page.parameters;
    const std::string address = page.address;
    Do([&] { session.LeftButtonPressed(kLeft + 250, kTop + 250, true); });
    EXPECT_EQ(page.status, kRefusal);
    Move(kLeftButton, {300, 300});
    Do([&] { session.LeftButtonReleased(kLeft + 300, kTop + 300, true); });
    EXPECT_EQ(page.parameters, lines);
    EXPECT_EQ(page.address, address);
    EXPECT_EQ(session.Logic().state(), BoardState::Running);
}

TEST_F(WebSessionTest, TheAddressFollowsReleasesAndStepsAndEmptiesOnAReset) {
    Drag({60, 420}, {200, 360});
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=0&colour=ee9c30");
    Next();
    Next();
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=2&colour=ee9c30");
    FastForward();
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=8&colour=ee9c30");
    Previous();
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=7&colour=ee9c30");
    Do([&] { session.Clear(); });
    EXPECT_EQ(page.address, "");
    Drag({60, 420}, {200, 360});
    Do([&] { session.RightButtonPressed(false); });
    EXPECT_EQ(page.address, "");
    Drag({60, 420}, {200, 360});
    Choose(1);
    EXPECT_EQ(page.address, "");
}

TEST_F(WebSessionTest, ACircleKeepsThePointsAsPressedAndReleased) {
    Choose(3);
    Drag({263, 237}, {341, 242});
    EXPECT_EQ(page.address, "#alg=midpoint-circle&from=263,237&to=341,242&step=0&colour=ee9c30");
    EXPECT_NE(session.Logic().startPoint(), (BoardPoint{263, 237})) << "snapped for the drawing";
}

TEST_F(WebSessionTest, PreviousStepDrawsNoPointerMarkerInTheCorner) {
    // Taking a step back picks the figure again, which puts the pointer's point in the
    // board's corner; with the pointer still over the board, no marker may show there.
    Drag({130, 370}, {290, 220});
    Next();
    Next();
    const auto corner = std::count(page.labels.begin(), page.labels.end(), "(0,23) ");
    Previous();
    EXPECT_EQ(std::count(page.labels.begin(), page.labels.end(), "(0,23) "), corner);
    Move(0, {200, 300});
    EXPECT_EQ(std::count(page.labels.begin(), page.labels.end(), "(9,9) "), 1)
        << "the marker is back with the next move";
}

TEST_F(WebSessionTest, OpeningAnAddressGivesWhatDoingItByHandGives) {
    for (int algorithm = 0; algorithm < 5; ++algorithm) {
        SCOPED_TRACE(algorithm);
        Choose(algorithm);
        Drag({130, 370}, {290, 220});
        Next();
        Next();
        Next();
        const Expected byHand{page.status, page.parameters, session.Logic().grid()};
        const std::string address = page.address;
        const std::string coordinates = page.coordinates;
        Choose(0);
        ASSERT_TRUE(Open(address));
        ExpectShows(byHand);
        EXPECT_EQ(page.algorithm, algorithm);
        EXPECT_EQ(page.address, address);
        EXPECT_EQ(page.buttons, (std::array<bool, 3>{true, true, true}));
        EXPECT_EQ(page.coordinates, coordinates) << "only pointer moves write it";
    }
}

TEST_F(WebSessionTest, AnAddressSetsTheColourAndAStepBeyondTheLastGivesTheLast) {
    ASSERT_TRUE(Open("#alg=bresenham-line&from=60,420&to=200,360&step=999999&colour=0a0b0c"));
    const COLORREF colour = MakeColour(10, 11, 12);
    const int last = LastStep(1, {60, 420}, {200, 360});
    ExpectShows(Oracle(1, {60, 420}, {200, 360}, last, colour));
    EXPECT_EQ(page.swatch, 0x0A0B0Cu);
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(page.address, "#alg=bresenham-line&from=60,420&to=200,360&step=" +
                                std::to_string(last) + "&colour=0a0b0c");
    EXPECT_EQ(kAlgorithms[0].drawer.color, kOrange) << "only the chosen drawer takes the colour";
}

TEST_F(WebSessionTest, AnAddressWithEqualPointsGivesNoFigure) {
    ASSERT_TRUE(Open("#alg=dda&from=100,100&to=100,100&step=5&colour=ee9c30"));
    EXPECT_EQ(session.Logic().state(), BoardState::Idle);
    EXPECT_EQ(page.status, "Ready.\n");
    EXPECT_TRUE(page.parameters.empty());
    EXPECT_TRUE(page.cells.empty());
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, false}));
}

TEST_F(WebSessionTest, ANonAddressTouchesNothing) {
    Drag({60, 420}, {200, 360});
    Next();
    const int boards = page.boards;
    const std::size_t played = page.ops.size();
    EXPECT_FALSE(Open("#alg=dda&from=60,420&to=200,360&step=1&colour=ee9c3"));
    EXPECT_FALSE(Open("#alg=nope&from=60,420&to=200,360&step=1&colour=ee9c30"));
    EXPECT_EQ(page.ops.size(), played);
    EXPECT_EQ(page.boards, boards);
    EXPECT_EQ(session.Logic().state(), BoardState::Running);
}

TEST_F(WebSessionTest, OkInTheColourDialogRepaintsTheSwatchAndCancelChangesNothing) {
    Do([&] { session.OpenColourDialog({{6, 9, 234, 237}, {247, 9, 262, 237}, {275, 26, 428, 80}, {482, 42, 523, 62}}); });
    EXPECT_EQ(page.fields[0], "238");
    const int boards = page.boards;
    Do([&] { session.ColourDialog()->FieldTyped(ChannelR, "10"); });
    Do([&] { session.CloseColourDialog(false); });
    EXPECT_EQ(session.Logic().currentDrawer().color, kOrange);
    EXPECT_EQ(page.boards, boards);
    EXPECT_EQ(session.ColourDialog(), nullptr);
    ChooseColour(MakeColour(1, 2, 3));
    EXPECT_EQ(session.Logic().currentDrawer().color, MakeColour(1, 2, 3));
    EXPECT_EQ(page.swatch, 0x010203u);
    EXPECT_EQ(page.boards, boards + 1);
}

TEST_F(WebSessionTest, TheSwatchKeepsThePreviousColourAfterAChangeOfAlgorithm) {
    ChooseColour(MakeColour(1, 2, 3));
    Choose(2);
    EXPECT_EQ(page.swatch, 0x010203u) << "repainted only with the whole window";
    EXPECT_EQ(session.Logic().currentDrawer().color, kOrange);
}

TEST_F(WebSessionTest, APictureWithTheLastCellsSendsNoneOfThem) {
    Drag({60, 420}, {200, 360});
    Next();
    Next();
    const std::vector<test::PageModel::Cell> cells = page.cells;
    ASSERT_EQ(cells.size(), 2u);
    const int same = page.boardsWithTheSameCells;
    Move(0, {300, 300});
    EXPECT_EQ(page.boardsWithTheSameCells, same + 1);
    EXPECT_EQ(page.cells, cells);
    Next();
    EXPECT_EQ(page.boardsWithTheSameCells, same + 1);
    EXPECT_EQ(page.cells.size(), 3u);
}

TEST_F(WebSessionTest, TheHoverMarkerShowsOnlyWhileThePointerIsOnTheBoard) {
    Move(0, {250, 250});
    EXPECT_EQ(page.labels, (std::vector<std::string>{"(12,12) "}));
    EXPECT_EQ(page.coordinates, "Current:(12,12) Start:(12,12) End:(0,23)");
    // Off the board the first move redraws once, without the marker.
    Do([&] { session.PointerMoved(PointerKeys(), kLeft + 600, kTop + 100, false); });
    EXPECT_TRUE(page.labels.empty());
}

}  // namespace
}  // namespace gridwell::web
