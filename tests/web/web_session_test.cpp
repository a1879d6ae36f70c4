// The page's main window: the window logic behind the page's controls, stepping back by
// replaying, and figures handed on as addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <tuple>
#include <string>
#include <vector>

#include "board/IdealFigure.h"
#include "trace/BoardSvg.h"
#include "trace/Compare.h"
#include "trace/StepTable.h"
#include "trace/Trace.h"
#include "trace/Worksheet.h"
#include "drawers/Algorithms.h"
#include "ui/MainWindowLogic.h"
#include "tests/web/PageModel.h"
#include "web/session/WebSession.h"

namespace gridwell::web {
namespace {

// The board sits away from the window area's corner, so a missed conversion shows.
constexpr int kLeft = 12;
// Differs from kLeft, so an offset added to the wrong axis shows as well.
constexpr int kTop = 36;
constexpr unsigned kLeftButton = PointerKeys::Left;
constexpr COLORREF kOrange = kDefaultDrawerColour;
// The whole status text that a press on a running figure gives; it is compared to the last
// character.
const std::string kRefusal = "Please Right Click Mouse or Click the [Clear] Button first.";

// Uses the queue's own encoder, so that the wide texts of a trace compare directly with the UTF-8
// strings the page holds.
std::string Narrow(const std::wstring& text) { return OutputQueue::ToUtf8(text); }

// What a figure looks like after some steps, as the trace tool runs it without a window.
struct Expected {
    // The last status text set, since each one replaces the one before, while the parameter lines
    // below it add up.
    std::string status;
    std::vector<std::string> parameters;
    BoardGrid grid;
};

// Replays the recorded host calls of the initialisation and of the first steps on an empty grid.
// Steps beyond the last are left out, so a count that is too large gives the finished figure. A
// fill needs OracleOf instead, because its board isn't empty at the start.
Expected OracleOfCells(int algorithm, CellPoint first, CellPoint second, int steps,
                       COLORREF colour) {
    trace::Request request{kAlgorithms[algorithm].name, first, second, colour};
    const trace::Run run = trace::RunFigure(request);
    Expected expected;
    // The pointers reach into run, which must therefore live until the loop below is done. The
    // initialisation comes first, as step 0 already has a status text and may have parameter
    // lines.
    std::vector<const trace::CallGroup*> groups{&run.init};
    for (int i = 0; i < steps && i < static_cast<int>(run.steps.size()); ++i)
        groups.push_back(&run.steps[i]);
    for (const trace::CallGroup* group : groups) {
        for (const trace::HostCall& call : group->calls) {
            // The kinds of call without a case here leave the expected picture as it is.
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

// Board pixels to cells with their fractions, not rounded: pixel (60, 420) is cell (2, 3) and
// pixel (263, 237) is (12.15, 12.15). A cell is 20 pixels wide, and y counts upwards in cells but
// downwards in pixels.
CellPoint CellsOf(BoardPoint p) {
    const BoardMapping mapping;
    return {mapping.FractionalCellX(p.x), mapping.FractionalCellY(p.y)};
}

// Takes the same board pixels that Drag gets, so a test can hand one pair of points to both and
// compare the outcome.
Expected Oracle(int algorithm, BoardPoint from, BoardPoint to, int steps, COLORREF colour) {
    return OracleOfCells(algorithm, CellsOf(from), CellsOf(to), steps, colour);
}

// Counts the steps of the finished run, which is also the number of its last step, as step 0 is
// the initialisation. The colour isn't set because the count is the sole result used.
int LastStep(int algorithm, BoardPoint from, BoardPoint to) {
    BoardMapping mapping;
    trace::Request request;
    request.algorithm = kAlgorithms[algorithm].name;
    request.first = {mapping.FractionalCellX(from.x), mapping.FractionalCellY(from.y)};
    request.second = {mapping.FractionalCellX(to.x), mapping.FractionalCellY(to.y)};
    return static_cast<int>(trace::RunFigure(request).steps.size());
}

// Holds a session, the queue it writes to and a model of the page that plays the queue. Tests act
// through Do and the helpers built on it, then compare the page and the session's logic with a run
// of the trace tool.
class WebSessionTest : public ::testing::Test {
protected:
    WebSessionTest() {
        // The drawers are process-wide: every test starts them in their opening colour.
        for (const Algorithm& algorithm : kAlgorithms) algorithm.drawer.SetColor(kDefaultDrawerColour);
        // The members are already built when this body runs, and going through Do means the page
        // has the opening state before a test begins.
        Do([&] { session.Start(kLeft, kTop); });
    }

    // One input, then the page plays what the session sent.
    template <class Action>
    void Do(Action action) {
        // The order matters: the action changes the session, Flush writes out what changed, the
        // page plays it, and Clear empties the queue so that the next input doesn't play the same
        // operations twice. Expectations about the page hold only after the Do is over.
        action();
        session.Flush();
        page.Play(queue);
        queue.Clear();
    }
    // Takes board pixels and adds the board's offset, since the session expects places in the
    // window area. The last argument says that the pointer is over the board.
    void Move(unsigned keys, BoardPoint p) {
        Do([&] { session.PointerMoved(PointerKeys(keys), kLeft + p.x, kTop + p.y, true); });
    }
    // A whole pick as the mouse makes it: a move without a button, the press, a move half way, a
    // move to the end and the release. Each goes through its own Do, so the page also plays the
    // states in between.
    void Drag(BoardPoint from, BoardPoint to) {
        Move(0, from);
        Do([&] { session.LeftButtonPressed(kLeft + from.x, kTop + from.y, true); });
        Move(kLeftButton, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(kLeftButton, to);
        Do([&] { session.LeftButtonReleased(kLeft + to.x, kTop + to.y, true); });
    }
    void Next() { Do([&] { session.NextStep(); }); }
    // Draws from numbers in cells, given as text, where Drag takes pixels; fields that are left
    // out stay empty.
    void Typed(TypedFields fields) { Do([&] { session.DrawTyped(fields); }); }
    // With far set, an arrow moves five cells instead of one, as the keyboard test shows by going
    // from column 13 to 18.
    void Key(BoardKey key, bool far = false) {
        Do([&] { session.BoardKeyPressed(key, far); });
    }
    void Previous() { Do([&] { session.PreviousStep(); }); }
    void FastForward() { Do([&] { session.FastForward(); }); }
    void Choose(int index) { Do([&] { session.SelectAlgorithm(index); }); }
    bool Open(const std::string& address) {
        // Do hands nothing back, so the result leaves the lambda through this variable. False
        // means that the address was refused.
        bool opened = false;
        Do([&] { opened = session.OpenAddress(address); });
        return opened;
    }
    // Goes the way a user does: opens the dialog, types the three channels and closes it with OK.
    // The colour goes to the drawer of the algorithm now chosen, so choose the algorithm first.
    void ChooseColour(COLORREF colour) {
        Do([&] { session.OpenColourDialog({{6, 9, 234, 237}, {247, 9, 262, 237}, {275, 26, 428, 80}, {482, 42, 523, 62}}); });
        // Red, green and blue are typed within one Do, so the page sees the finished colour and
        // not the two mixtures on the way to it.
        Do([&] {
            session.ColourDialog()->FieldTyped(ChannelR, std::to_string(RedOf(colour)));
            session.ColourDialog()->FieldTyped(ChannelG, std::to_string(GreenOf(colour)));
            session.ColourDialog()->FieldTyped(ChannelB, std::to_string(BlueOf(colour)));
        });
        Do([&] { session.CloseColourDialog(true); });
    }

    // What the page's main controls show, for comparing before and after.
    struct Shown {
        // Cells are compared by their number alone, and the swatch, the address and the labels
        // aren't part of this at all; tests that care about those check them separately.
        std::string status, coordinates;
        std::vector<std::string> parameters;
        std::array<bool, 3> buttons;
        std::size_t cells;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown ShownNow() const {
        return {page.status, page.coordinates, page.parameters, page.buttons, page.cells.size()};
    }

    // Compares the page's texts and the session's grid with the expected ones. The parameter lines
    // must match as a whole, so this suits figures whose list the page shows in full; a long
    // figure's list is cut at its start and needs a comparison from its end, as ExpectEachStep
    // makes.
    void ExpectShows(const Expected& expected) {
        EXPECT_EQ(page.status, expected.status);
        EXPECT_EQ(page.parameters, expected.parameters);
        EXPECT_EQ(session.Logic().grid(), expected.grid);
        // The page got the same cells.
        EXPECT_EQ(page.cells.size(), static_cast<std::size_t>(expected.grid.LitCount()));
    }

    // Declared before the session, which is constructed over it; members are built in the order of
    // their declaration and destroyed in reverse, so the queue outlives the session.
    OutputQueue queue;
    WebSession session{queue};
    test::PageModel page;
};

TEST_F(WebSessionTest, StartsReadyWithNothingToStep) {
    EXPECT_EQ(page.algorithms, (std::vector<std::string>{
                                   "Line:DDA", "Line:Bresenham", "Circule:Bresenham",
                                   "Circule:Mid-Point", "Ellipse:Mid-Point", "Line:Wu",
                                   "Polygon:Scan-Line", "Fill:4-Connected", "Fill:8-Connected"}));
    EXPECT_EQ(page.status, "Ready.\n");
    // A point in the board's corner reads (0,23), which is what the three places show before the
    // pointer has moved.
    EXPECT_EQ(page.coordinates, "Current:(0,23) Start:(0,23) End:(0,23)");
    EXPECT_TRUE(page.parameters.empty());
    // The flags stand for the next step, fast forward and the previous step, in this order.
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(page.swatch, 0xEE9C30u);
    EXPECT_EQ(page.boards, 1);
    EXPECT_TRUE(page.cells.empty());
    EXPECT_TRUE(page.overlayCodes.empty());
    EXPECT_EQ(page.address, "");
}

// Drives each algorithm of kWindowAlgorithms with one and the same drag, from cell (5, 6) to (15,
// 11.5). The polygon and the fills take another kind of pick and are covered by MoreAlgorithms
// below.
TEST_F(WebSessionTest, EveryAlgorithmStepsAsTheTraceToolRunsIt) {
    const BoardPoint from{120, 360};
    const BoardPoint to{320, 250};
    for (int algorithm = 0; algorithm < static_cast<int>(kWindowAlgorithms.size()); ++algorithm) {
        SCOPED_TRACE(algorithm);
        Choose(algorithm);
        Drag(from, to);
        // Step 0 is compared too: the release alone has to show the initialisation's status and
        // parameter lines.
        ExpectShows(Oracle(algorithm, from, to, 0, kOrange));
        const int last = LastStep(algorithm, from, to);
        for (int step = 1; step <= last; ++step) {
            SCOPED_TRACE(step);
            // Checked before the step is taken, so the button must still be on with one step left;
            // after the last step the loop is followed by the opposite check.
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
    for (int algorithm = 0; algorithm < static_cast<int>(kWindowAlgorithms.size()); ++algorithm) {
        SCOPED_TRACE(algorithm);
        Choose(algorithm);
        Drag(from, to);
        // Starts from the end, so that the loop below meets every step from the last but one down
        // to 0.
        FastForward();
        const int last = LastStep(algorithm, from, to);
        EXPECT_EQ(session.StepsTaken(), last);
        for (int step = last - 1; step >= 0; --step) {
            SCOPED_TRACE(step);
            // Forgets the operations played so far, so that the count of added lines below
            // concerns this one step back.
            page.ops.clear();
            Previous();
            ExpectShows(Oracle(algorithm, from, to, step, kOrange));
            // The lines still shown stay: a step back only takes the last ones away.
            EXPECT_EQ(std::count(page.ops.begin(), page.ops.end(), Op::AddParameter), 0);
            EXPECT_TRUE(page.buttons[0]);
            EXPECT_TRUE(page.buttons[1]);
            EXPECT_EQ(page.buttons[2], step > 0);
        }
        Previous();  // disabled at step 0: nothing happens
        ExpectShows(Oracle(algorithm, from, to, 0, kOrange));
        // Going forward again from step 0 must work on the restored figure, not just show it.
        Next();
        ExpectShows(Oracle(algorithm, from, to, 1, kOrange));
    }
}

// The first step is orange and the next three green. A step back redoes the steps that remain, so
// it has to give each the colour it was taken in and not the drawer's present one.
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
    // A copy of the grid after three steps, taken by value so that the two calls below can't
    // change it.
    const BoardGrid byHand = session.Logic().grid();
    Next();
    Previous();
    EXPECT_EQ(session.Logic().grid(), byHand);
    EXPECT_EQ(session.Logic().currentDrawer().color, green);
    // The address has room for one colour and carries the drawer's present one, although the first
    // cell on the board is orange.
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=3&colour=009900");
}

TEST_F(WebSessionTest, PreviousStepIsDisabledInIdleAndAtStepZero) {
    EXPECT_FALSE(session.PreviousStepEnabled());
    Drag({60, 420}, {200, 360});
    EXPECT_FALSE(session.PreviousStepEnabled());
    Next();
    EXPECT_TRUE(page.buttons[2]);
    // A right click drops the figure, so the previous step goes off along with the other two
    // although a step had been taken.
    Do([&] { session.RightButtonPressed(true); });
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, false}));
}

TEST_F(WebSessionTest, APressWhileRunningIsRefusedAndChangesNothingElse) {
    Drag({60, 420}, {200, 360});
    Next();
    // Copies from before the refused press, for comparing once the move and the release that
    // follow it are done as well.
    const std::vector<std::string> lines = page.parameters;
    const std::string address = page.address;
    Do([&] { session.LeftButtonPressed(kLeft + 250, kTop + 250, true); });
    EXPECT_EQ(page.status, kRefusal);
    // The rest of the refused drag: with the button held, neither the move nor the release may
    // begin a new pick.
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
    // The line spans eight columns, 2 to 9, and takes a step for each, so fast forward ends at
    // step 8.
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=8&colour=ee9c30");
    Previous();
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=7&colour=ee9c30");
    Do([&] { session.Clear(); });
    EXPECT_EQ(page.address, "");
    Drag({60, 420}, {200, 360});
    // Clear, a right click and a change of algorithm are three ways to reset the board, and each
    // must empty the address of a figure that was there before.
    Do([&] { session.RightButtonPressed(false); });
    EXPECT_EQ(page.address, "");
    Drag({60, 420}, {200, 360});
    Choose(1);
    EXPECT_EQ(page.address, "");
}

// embed=1 shows the page in another page's frame: it keeps the key in its address, with a
// figure or without, is titled after its figure and links to the figure in a full page. The
// help's snippet frames the figure as it is now, embedded or not.
TEST_F(WebSessionTest, AnEmbeddedPageKeepsItsKeyAndNamesAndLinksItsFigure) {
    const std::string page0 = "http://127.0.0.1:8800/";
    // Ends at the step's value, so the tests below can add the number and whatever keys should
    // follow. It has no colour; the session writes one into its own address.
    const std::string figure = "#alg=bresenham-line&from=60,420&to=200,360&step=";
    const std::string title = "Line:Bresenham from (2,3) to (9,6) - Gridwell";
    Do([&] { session.SetPageAddress(page0); });
    EXPECT_FALSE(page.embedded);
    // The snippet asks for an embedded page even though this one isn't embedded and has no figure
    // yet.
    EXPECT_EQ(page.frameSnippet, "<iframe src=\"http://127.0.0.1:8800/#embed=1\" "
                                 "title=\"Gridwell\" width=\"400\" height=\"400\"></iframe>");
    ASSERT_TRUE(Open(figure + "1&embed=1"));
    Next();
    EXPECT_TRUE(page.embedded);
    EXPECT_EQ(page.title, title);
    // Opened at step 1 and stepped once, so step 2, with the drawer's colour filled in and the
    // embed key kept at the end.
    EXPECT_EQ(page.address, figure + "2&colour=ee9c30&embed=1");
    // The link to the full page is the same address without the embed key, because the reader is
    // to leave the frame.
    EXPECT_EQ(page.fullPageLink, page0 + figure + "2&colour=ee9c30");
    // Inside an HTML attribute each ampersand of the address has to be written as &amp;, which is
    // why this string differs from the link above.
    EXPECT_EQ(page.frameSnippet,
              "<iframe src=\"http://127.0.0.1:8800/#alg=bresenham-line&amp;from=60,420&amp;"
              "to=200,360&amp;step=2&amp;colour=ee9c30&amp;embed=1\" title=\"" + title +
                  "\" width=\"400\" height=\"400\"></iframe>");
    Do([&] { session.Clear(); });
    // With the figure gone the key stays behind on its own; a reload would otherwise bring up the
    // page with everything a frame leaves out.
    EXPECT_EQ(page.address, "#embed=1");
    EXPECT_EQ(page.title, "Gridwell");
    EXPECT_EQ(page.fullPageLink, page0);
    Drag({60, 420}, {200, 360});
    EXPECT_EQ(page.address, figure + "0&colour=ee9c30&embed=1") << "a new figure keeps it";
    // An address without the key, typed over the embedded page's own, ends it.
    ASSERT_TRUE(Open(figure + "0"));
    EXPECT_FALSE(page.embedded);
    // A page that isn't embedded gets an empty title, unlike an embedded one without a figure,
    // which is called Gridwell.
    EXPECT_EQ(page.title, "");
    EXPECT_EQ(page.address, figure + "0&colour=ee9c30");
    // The address of an empty embedded board leaves the board's figure as it is.
    ASSERT_TRUE(Open("#embed=1"));
    EXPECT_TRUE(page.embedded);
    EXPECT_EQ(page.address, figure + "0&colour=ee9c30&embed=1");
    // A polygon is named by its vertices, as the board's text names it.
    const std::string polygon = "#alg=scanline-fill&cells=2,2,10,2,6,9&step=0&embed=1";
    ASSERT_TRUE(Open(polygon));
    EXPECT_EQ(page.title, "Polygon:Scan-Line through (2,2), (10,2), (6,9) - Gridwell");
}

TEST_F(WebSessionTest, ACircleKeepsThePointsAsPressedAndReleased) {
    Choose(3);
    Drag({263, 237}, {341, 242});
    // The pixels stay as they were pressed and released, so that opening the address repeats the
    // same input; the snapped start point, which differs, must not get into it.
    EXPECT_EQ(page.address, "#alg=midpoint-circle&from=263,237&to=341,242&step=0&colour=ee9c30");
    EXPECT_NE(session.Logic().startPoint(), (BoardPoint{263, 237})) << "snapped for the drawing";
}

TEST_F(WebSessionTest, PreviousStepDrawsNoPointerMarkerInTheCorner) {
    // Taking a step back picks the figure again, which puts the pointer's point in the
    // board's corner; with the pointer still over the board, no marker may show there.
    Drag({130, 370}, {290, 220});
    Next();
    Next();
    // Counted before the step back and compared after it, so that the test asks for no new label
    // rather than for none.
    const auto corner = std::count(page.labels.begin(), page.labels.end(), "(0,23) ");
    Previous();
    EXPECT_EQ(std::count(page.labels.begin(), page.labels.end(), "(0,23) "), corner);
    Move(0, {200, 300});
    EXPECT_EQ(std::count(page.labels.begin(), page.labels.end(), "(9,9) "), 1)
        << "the marker is back with the next move";
}

// Three steps by hand are recorded, the board is reset, and the address taken from the page must
// bring back the same status, lines, cells and buttons.
TEST_F(WebSessionTest, OpeningAnAddressGivesWhatDoingItByHandGives) {
    for (int algorithm = 0; algorithm < static_cast<int>(kWindowAlgorithms.size()); ++algorithm) {
        SCOPED_TRACE(algorithm);
        Choose(algorithm);
        Drag({130, 370}, {290, 220});
        Next();
        Next();
        Next();
        const Expected byHand{page.status, page.parameters, session.Logic().grid()};
        const std::string address = page.address;
        const std::string coordinates = page.coordinates;
        // Choosing an algorithm drops the figure, so that what is compared below comes from the
        // address and not from what was already there.
        Choose(0);
        ASSERT_TRUE(Open(address));
        ExpectShows(byHand);
        EXPECT_EQ(page.algorithm, algorithm);
        EXPECT_EQ(page.address, address);
        // Step 3 is neither the first nor the last step of these figures, so all three buttons are
        // on.
        EXPECT_EQ(page.buttons, (std::array<bool, 3>{true, true, true}));
        EXPECT_EQ(page.coordinates, coordinates) << "only pointer moves write it";
    }
}

TEST_F(WebSessionTest, AnAddressSetsTheColourAndAStepBeyondTheLastGivesTheLast) {
    // The step is far beyond the end and is cut to the last one. The colour's digits are
    // hexadecimal, red first: 0a, 0b and 0c are 10, 11 and 12.
    ASSERT_TRUE(Open("#alg=bresenham-line&from=60,420&to=200,360&step=999999&colour=0a0b0c"));
    const COLORREF colour = MakeColour(10, 11, 12);
    const int last = LastStep(1, {60, 420}, {200, 360});
    ExpectShows(Oracle(1, {60, 420}, {200, 360}, last, colour));
    EXPECT_EQ(page.swatch, 0x0A0B0Cu);
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(page.address, "#alg=bresenham-line&from=60,420&to=200,360&step=" +
                                std::to_string(last) + "&colour=0a0b0c");
    // Colours belong to the drawers one by one, so the DDA's, at index 0, is still the default.
    EXPECT_EQ(kAlgorithms[0].drawer.color, kOrange) << "only the chosen drawer takes the colour";
}

// An address written otherwise than the board's own, with a step beyond the last or the
// colour in capitals, gives way to the board's own also when the board shows its figure.
TEST_F(WebSessionTest, AnAddressOfTheFigureShownGivesWayToTheBoardsOwn) {
    // Eight is this line's last step, so the step 99 of the first fragment names the same figure
    // as this address does.
    const std::string own = "#alg=dda&from=60,420&to=200,360&step=8&colour=ee9c30";
    for (const char* fragment : {"#alg=dda&from=60,420&to=200,360&step=99&colour=ee9c30",
                                 "#alg=dda&from=60,420&to=200,360&step=8&colour=EE9C30"}) {
        SCOPED_TRACE(fragment);
        ASSERT_TRUE(Open(own));
        // The session's own address is the same before and after, so comparing texts couldn't tell
        // whether it was sent again. The count can: the page must get it once more to replace what
        // was typed.
        const int addresses = page.addresses;
        ASSERT_TRUE(Open(fragment));
        EXPECT_EQ(page.addresses, addresses + 1);
        EXPECT_EQ(page.address, own);
    }
}

TEST_F(WebSessionTest, AnAddressWithEqualPointsGivesNoFigure) {
    // The address is well formed and therefore accepted, but two equal points make no figure, just
    // as a click without a drag makes none.
    ASSERT_TRUE(Open("#alg=dda&from=100,100&to=100,100&step=5&colour=ee9c30"));
    EXPECT_EQ(session.Logic().state(), BoardState::Idle);
    EXPECT_EQ(page.status, "Ready.\n");
    EXPECT_TRUE(page.parameters.empty());
    EXPECT_TRUE(page.cells.empty());
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, false}));
}

// A fragment that names no figure leaves the board as it is; the page is told why and gets
// the board's own address back.
TEST_F(WebSessionTest, ANonAddressTouchesNothingAndTheAddressGoesBack) {
    Drag({60, 420}, {200, 360});
    Next();
    const int boards = page.boards;
    const std::string address = page.address;
    const Shown before = ShownNow();
    // One fragment has a colour of five digits, one names an unknown algorithm, and one gives its
    // points twice, as cells and as pixels.
    for (const char* fragment : {"#alg=dda&from=60,420&to=200,360&step=1&colour=ee9c3",
                                 "#alg=nope&from=60,420&to=200,360&step=1&colour=ee9c30",
                                 "#alg=dda&cells=1,2,3,4&from=1,2&to=3,4&step=0&colour=000000"}) {
        SCOPED_TRACE(fragment);
        const int addresses = page.addresses;
        EXPECT_FALSE(Open(fragment));
        // The address goes out again although the board's own hasn't changed, because the page is
        // showing the refused one.
        EXPECT_EQ(page.addresses, addresses + 1);
        EXPECT_EQ(page.address, address);
        EXPECT_EQ(ShownNow(), before);
        EXPECT_EQ(page.boards, boards);
        EXPECT_EQ(session.Logic().state(), BoardState::Running);
        EXPECT_EQ(page.notice.rfind("This address names no figure", 0), 0u) << page.notice;
    }
    // The last fragment's notice is still there after the loop; the next address that opens takes
    // it away.
    EXPECT_EQ(page.notice, "This address names no figure: it gives both cells and from.");
    EXPECT_TRUE(Open(address));
    EXPECT_EQ(page.notice, "");
}

TEST_F(WebSessionTest, OkInTheColourDialogRepaintsTheSwatchAndCancelChangesNothing) {
    Do([&] { session.OpenColourDialog({{6, 9, 234, 237}, {247, 9, 262, 237}, {275, 26, 428, 80}, {482, 42, 523, 62}}); });
    // The dialog opens on the current drawer's colour, whose red is 238.
    EXPECT_EQ(page.fields[0], "238");
    const int boards = page.boards;
    // Changes the colour inside the dialog, which has to stay there: the drawer takes it on OK and
    // not while it is being typed.
    Do([&] { session.ColourDialog()->FieldTyped(ChannelR, "10"); });
    Do([&] { session.CloseColourDialog(false); });
    EXPECT_EQ(session.Logic().currentDrawer().color, kOrange);
    EXPECT_EQ(page.boards, boards);
    // The session has no dialog once it is closed, so ColourDialog may be used only between
    // opening and closing.
    EXPECT_EQ(session.ColourDialog(), nullptr);
    ChooseColour(MakeColour(1, 2, 3));
    EXPECT_EQ(session.Logic().currentDrawer().color, MakeColour(1, 2, 3));
    EXPECT_EQ(page.swatch, 0x010203u);
    // OK draws the board once more, while Cancel above left the count alone.
    EXPECT_EQ(page.boards, boards + 1);
}

// The new colour belongs to the DDA's drawer, and the circle's drawer is still orange; the swatch
// shows the former until something repaints it.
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
    // Counts the board pictures that said their cells were those of the picture before. A pointer
    // move adds one, as it lights nothing; a step adds none, as it brings a third cell.
    const int same = page.boardsWithTheSameCells;
    Move(0, {300, 300});
    EXPECT_EQ(page.boardsWithTheSameCells, same + 1);
    // The page has to keep the cells it already holds when a picture comes without them.
    EXPECT_EQ(page.cells, cells);
    Next();
    EXPECT_EQ(page.boardsWithTheSameCells, same + 1);
    EXPECT_EQ(page.cells.size(), 3u);
}

TEST_F(WebSessionTest, TheHoverMarkerShowsOnlyWhileThePointerIsOnTheBoard) {
    Move(0, {250, 250});
    EXPECT_EQ(page.labels, (std::vector<std::string>{"(12,12) "}));
    // Moving without a button sets the current and the start place together; the end keeps its
    // opening value until a pick.
    EXPECT_EQ(page.coordinates, "Current:(12,12) Start:(12,12) End:(0,23)");
    // Off the board the first move redraws once, without the marker.
    Do([&] { session.PointerMoved(PointerKeys(), kLeft + 600, kTop + 100, false); });
    EXPECT_TRUE(page.labels.empty());
}

// ---- The teaching tools.

// Typed figures are exactly the trace tool's for the same numbers, step by step.
TEST_F(WebSessionTest, ATypedFigureStepsAsTheTraceToolRunsTheSameNumbers) {
    // A fixed seed, so that a failing round comes up again when the test is run again with the
    // same library.
    std::mt19937 random(7);
    // From -2.00 to 26.00 cells, so some points fall outside the 25 by 25 board on either side.
    std::uniform_int_distribution<int> hundredths(-200, 2600);
    for (int round = 0; round < 20; ++round) {
        const int algorithm = round % static_cast<int>(kWindowAlgorithms.size());
        SCOPED_TRACE(testing::Message() << "round " << round);
        TypedFields fields;
        float values[4];
        for (int i = 0; i < 4; ++i) {
            const int v = hundredths(random);
            // The text is put together from whole hundredths, so it has exactly two decimals. The
            // sign is written apart because -5 / 100 is 0 and would lose it: -5 becomes "-0.05"
            // and -205 becomes "-2.05".
            fields[i] = (v < 0 ? "-" : "") + std::to_string(std::abs(v) / 100) + "." +
                        std::to_string(std::abs(v) % 100 / 10) + std::to_string(std::abs(v) % 10);
            // Reads the text back, so that the trace tool gets the float nearest to the typed
            // number and not one worked out by another route.
            values[i] = std::stof(fields[i]);
        }
        Choose(algorithm);
        Typed(fields);
        const CellPoint first{values[0], values[1]}, second{values[2], values[3]};
        ExpectShows(OracleOfCells(algorithm, first, second, 0, kOrange));
        const int last = static_cast<int>(trace::RunFigure({kAlgorithms[algorithm].name, first, second}).steps.size());
        // These have to rise, since the loop below can only step forward: the first step, one half
        // way and the last.
        for (int step : {1, last / 2, last}) {
            while (session.StepsTaken() < step) Next();
            ExpectShows(OracleOfCells(algorithm, first, second, step, kOrange));
        }
        EXPECT_EQ(page.typedRefused, 0u);
    }
}

TEST_F(WebSessionTest, ARefusedTypedValueMarksItsFieldAndChangesNothingElse) {
    const struct {
        TypedFields fields;
        // Bit 0 stands for the first field, bit 1 for the second and so on: 0b1011 marks the
        // first, the second and the fourth. The problem text names just the first refused value,
        // even when several are marked.
        unsigned refused;
        std::string problem;
    } cases[] = {
        {{"1", "2", "3e1", "4"}, 0b0100u,
         "cell coordinate 3e1 is not a decimal number from -1000000 to 1000000 (0, or 1e-37 or "
         "more away from it)"},
        {{"", "x", "3", "1000001"}, 0b1011u,
         "cell coordinate  is not a decimal number from -1000000 to 1000000 (0, or 1e-37 or more "
         "away from it)"},
        {{"1\n", " 2", "0x3", "4"}, 0b0111u,
         "cell coordinate 1? is not a decimal number from -1000000 to 1000000 (0, or 1e-37 or "
         "more away from it)"},
        // A circle of a million cells would take more steps than the trace tool takes.
        {{"0", "0", "1000000", "0"}, 0b1111u, "the figure did not finish within 100000 steps"},
    };
    Drag({60, 420}, {200, 360});
    Next();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // Here each number is fine by itself and the figure as a whole is refused, so all four
        // fields are marked. It takes a circle to get there, hence the change of algorithm.
        if (c.refused == 0b1111u) {
            Choose(2);
            Drag({60, 420}, {200, 360});
            Next();
        }
        const Shown now = ShownNow();
        const std::string here = page.address;
        Typed(c.fields);
        EXPECT_EQ(page.typedRefused, c.refused);
        EXPECT_EQ(page.typedProblem, c.problem);
        // The figure that was running stays as it was, with its step and its lines.
        EXPECT_EQ(ShownNow(), now);
        EXPECT_EQ(page.address, here);
    }
    // Good values take away both the marks and the message of the refusal before.
    Typed({"2.3", "4.1", "10.7", "7.9"});
    EXPECT_EQ(page.typedRefused, 0u);
    EXPECT_EQ(page.typedProblem, "");
}

TEST_F(WebSessionTest, AfterAPickTheFieldsGiveTheSameFigureBack) {
    Choose(3);
    Drag({263, 237}, {341, 242});
    // The picked pixels in cells, such as (263 - 20) / 20 = 12.15 across and (480 - 237) / 20 =
    // 12.15 up. The fifth field is for a polygon's vertices and stays empty for a circle.
    EXPECT_EQ(page.typedFields, (TypedFields{"12.15", "12.15", "16.05", "11.9", ""}));
    Next();
    const Expected picked{page.status, page.parameters, session.Logic().grid()};
    // Feeds the page's own fields back while the picked figure is still running; a typed figure
    // replaces it without a Clear, unlike a press on the board.
    Typed(page.typedFields);
    Next();
    ExpectShows(picked);
    // A typed figure is written with its cells rather than with from and to, so numbers that match
    // no whole pixel survive in the address.
    EXPECT_EQ(page.address, "#alg=midpoint-circle&cells=12.15,12.15,16.05,11.9&step=1&colour=ee9c30");
    const std::string typedAddress = page.address;
    Choose(0);
    ASSERT_TRUE(Open(typedAddress));
    ExpectShows(picked);
    EXPECT_EQ(page.address, typedAddress);
}

TEST_F(WebSessionTest, TheStepTableHoldsTheTraceToolsRowsUpToTheStep) {
    Choose(4);
    Drag({120, 360}, {320, 250});
    Next();
    Next();
    // Turned on after two steps, the table must already contain the steps taken before it was
    // shown.
    Do([&] { session.ShowSteps(true); });
    const trace::Run run = trace::RunFigure({"midpoint-ellipse", CellsOf({120, 360}), CellsOf({320, 250})});
    const std::vector<trace::StepRow> rows = trace::StepRows(run);
    // Row 0 is the initialisation, so after n steps the table has n + 1 rows and the current one
    // is the last.
    const auto expectRows = [&](int count) {
        ASSERT_EQ(page.stepRows.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(page.stepRows[i].step, rows[i].step);
            EXPECT_EQ(page.stepRows[i].cells, CellsText(rows[i].cells));
            EXPECT_EQ(page.stepRows[i].explanation, rows[i].explanation);
            EXPECT_EQ(page.stepRows[i].parameters, rows[i].parameters);
        }
        EXPECT_EQ(page.currentRow, count - 1);
    };
    expectRows(3);
    Next();
    expectRows(4);
    Previous();
    Previous();
    // Three steps less two leaves step 1, which is two rows; a step back has to take rows away
    // again.
    expectRows(2);
    FastForward();
    expectRows(static_cast<int>(rows.size()));
    Do([&] { session.ShowSteps(false); });
    EXPECT_TRUE(page.stepRows.empty());
    // With the table hidden there is no current row, which is written as -1.
    EXPECT_EQ(page.currentRow, -1);
}

TEST_F(WebSessionTest, ALongFiguresListAndTableShowTheirLastLinesAndMoveThemOnInHundreds) {
    Choose(0);
    Typed({"0", "0", "1000", "0"});  // a step a cell: 1001 steps
    Do([&] { session.ShowSteps(true); });
    const trace::Run run = trace::RunFigure({"dda", {0, 0}, {1000, 0}});
    const std::vector<trace::StepRow> rows = trace::StepRows(run);
    ASSERT_EQ(rows.size(), 1002u);
    // Checks a table that begins at row first and ends at the current step. It looks at both ends,
    // because an error in moving the rows along would shift one of them.
    const auto expectShown = [&](int first, int current) {
        EXPECT_EQ(page.firstRow, first);
        ASSERT_EQ(page.stepRows.size(), static_cast<std::size_t>(current - first + 1));
        EXPECT_EQ(page.stepRows.front().explanation, rows[first].explanation);
        EXPECT_EQ(page.stepRows.back().step, current);
        EXPECT_EQ(page.stepRows.back().cells, CellsText(rows[current].cells));
        EXPECT_EQ(page.currentRow, current);
    };
    const auto backTo = [&](int step) {
        while (session.StepsTaken() > step) Previous();
    };
    // Up to here rows 0 to 199 are shown, 200 in number, and nothing is left out yet.
    for (int step = 1; step <= 199; ++step) Next();
    expectShown(0, 199);
    EXPECT_EQ(page.rowsLeftOut, "");
    Next();
    // Row 200 would be the 201st, so the table drops its beginning and keeps the last hundred, 101
    // to 200.
    expectShown(101, 200);
    EXPECT_EQ(page.rowsLeftOut, "The table shows steps 101 to 200; Save CSV or Save Markdown for every step.");
    page.ops.clear();
    Previous();
    // One step back doesn't fill up the front again: the table still begins at row 101 and is
    // merely shorter by its last row.
    expectShown(101, 199);
    // The operations were cleared just before, so this is the cost of one step back: a single
    // operation for the rows.
    EXPECT_EQ(std::count(page.ops.begin(), page.ops.end(), Op::StepRows), 1);
    FastForward();
    // Jumping to the end shows a last hundred as well, 902 to 1001, with no trace of the hundreds
    // passed on the way.
    expectShown(902, 1001);
    // The Parameters list likewise: the initialisation's line and a line a step.
    const std::vector<std::string> lines = OracleOfCells(0, {0, 0}, {1000, 0}, 1001, kOrange).parameters;
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(page.parameters, std::vector<std::string>(lines.begin() + 902, lines.end()));
    EXPECT_EQ(page.linesLeftOut, "The list leaves out its first 902 lines; Save CSV or Save Markdown for every step.");
    page.ops.clear();
    Previous();
    EXPECT_EQ(page.parameters, std::vector<std::string>(lines.begin() + 902, lines.end() - 1));
    // Taking the last line off must not send the other 99 again.
    EXPECT_EQ(std::count(page.ops.begin(), page.ops.end(), Op::AddParameter), 0);
    Next();
    // Going back, the shown entries move back a hundred at a time, once they run out.
    backTo(601);
    // The table began at row 902, so it ran out at step 901 and moved to 802 to 901, and so on
    // down by hundreds until 502 to 601.
    expectShown(502, 601);
    backTo(150);
    expectShown(102, 150);
    backTo(101);
    // Step 101 falls below the table's first row, 102. A hundred rows back from there would begin
    // at row 2, but the expected table begins at 0 and so leaves nothing out.
    expectShown(0, 101);
    EXPECT_EQ(page.parameters, std::vector<std::string>(lines.begin(), lines.begin() + 102));
    EXPECT_EQ(page.linesLeftOut, "");
    EXPECT_EQ(page.rowsLeftOut, "");
}

TEST_F(WebSessionTest, SavedFilesAreTheTraceToolsBytes) {
    Choose(2);
    Drag({260, 240}, {340, 240});
    Next();
    Next();
    const trace::Run run = trace::RunFigure({"bresenham-circle", CellsOf({260, 240}), CellsOf({340, 240})});
    // The SVG shows the board at the step reached, while CSV and Markdown hold the whole run,
    // although the step is part of all four names. For the PNG the session sends a name and a type
    // but no text.
    const struct {
        SaveKind kind;
        const char* name;
        const char* type;
        std::string text;
    } cases[] = {
        {SaveKind::Svg, "gridwell-bresenham-circle-step2.svg", "image/svg+xml", trace::ToSvg(run, 2, true)},
        {SaveKind::Csv, "gridwell-bresenham-circle-step2.csv", "text/csv", trace::ToCsv(run)},
        {SaveKind::Markdown, "gridwell-bresenham-circle-step2.md", "text/markdown",
         trace::ToMarkdown(run)},
        {SaveKind::Png, "gridwell-bresenham-circle-step2.png", "image/png", ""},
    };
    for (const auto& c : cases) {
        Do([&] { session.Save(c.kind); });
        EXPECT_EQ(page.savedName, c.name);
        EXPECT_EQ(page.savedType, c.type);
        EXPECT_EQ(page.savedText, c.text);
    }
}

TEST_F(WebSessionTest, TheComparisonCountsAndRingsTheSecondAlgorithmsCells) {
    Choose(2);
    Drag({260, 240}, {340, 240});
    Do([&] { session.CompareWith(3); });
    const CellPoint first = CellsOf({260, 240}), second = CellsOf({340, 240});
    // Both runs are made from the same two points, so the difference counted is that of the
    // algorithms alone.
    const trace::Comparison c =
        trace::Compare(trace::RunFigure({"bresenham-circle", first, second}),
                       trace::RunFigure({"midpoint-circle", first, second}));
    EXPECT_EQ(page.comparison, "both " + std::to_string(c.both.size()) +
                                   ", only Circule:Bresenham " + std::to_string(c.onlyFirst.size()) +
                                   ", only Circule:Mid-Point " + std::to_string(c.onlySecond.size()));
    // A ring goes round each cell of the second algorithm, whether the first one lights it too or
    // not, hence the sum of these two counts.
    EXPECT_EQ(page.rings.size(), c.both.size() + c.onlySecond.size());
    Next();  // stays with the figure
    EXPECT_EQ(page.rings.size(), c.both.size() + c.onlySecond.size());
    Choose(1);  // no figure: nothing to compare
    EXPECT_EQ(page.comparison, "");
    EXPECT_TRUE(page.rings.empty());
    // The algorithm to compare with stays chosen while there is no figure, so a new figure is
    // compared without asking again.
    Drag({60, 420}, {200, 360});
    EXPECT_NE(page.comparison, "");
    // -1 stands for no second algorithm and takes the counts and the rings away.
    Do([&] { session.CompareWith(-1); });
    EXPECT_EQ(page.comparison, "");
    EXPECT_TRUE(page.rings.empty());
}

TEST_F(WebSessionTest, AGuessTakesTheStepAndScoresWhetherItLitTheCell) {
    Do([&] { session.Predict(true); });
    EXPECT_EQ(page.score, "0 of 0 right");
    Drag({60, 420}, {200, 360});  // DDA from (2, 3): its first cell is (2, 3)
    // Presses on the middle of a cell; while guessing, the press alone counts and no release is
    // needed.
    const auto guess = [&](int x, int y) {
        const BoardMapping mapping;
        Do([&] { session.LeftButtonPressed(kLeft + mapping.CellPixelX(x), kTop + mapping.CellPixelY(y), true); });
    };
    guess(2, 3);
    EXPECT_EQ(page.score, "1 of 1 right");
    EXPECT_EQ(page.status, "Flag==1\r\nix+=idx\r\nY+=dy,X=ix");
    EXPECT_EQ(session.StepsTaken(), 1);
    // The second step lights (3,3), so this guess is wrong, yet the step is taken all the same and
    // the total rises.
    guess(20, 20);
    EXPECT_EQ(page.score, "1 of 2 right");
    FastForward();
    guess(10, 6);  // no step left: nothing
    EXPECT_EQ(page.score, "1 of 2 right");
    // The score starts again with the board, but guessing stays on: the text is "0 of 0 right" and
    // not empty.
    Do([&] { session.Clear(); });
    EXPECT_EQ(page.score, "0 of 0 right");
    Drag({60, 420}, {200, 360});
    guess(2, 3);
    Drag({60, 420}, {200, 360});  // refused while it runs: a press is a guess, not a pick
    // The drag's press lands on (2,3) while the second step lights (3,3), so it counts as one more
    // guess, a wrong one.
    EXPECT_EQ(page.score, "1 of 2 right");
    Do([&] { session.Predict(false); });
    // Off, there is no score at all; on again, it begins from nothing.
    EXPECT_EQ(page.score, "");
    Do([&] { session.Predict(true); });
    EXPECT_EQ(page.score, "0 of 0 right");
}

TEST_F(WebSessionTest, PlayStepsOnEachTickUntilTheFigureEnds) {
    EXPECT_FALSE(page.playable);
    EXPECT_EQ(page.speed, "2 steps/s");
    // Two steps a second are 500 milliseconds apart.
    EXPECT_EQ(page.playInterval, 500);
    Do([&] { session.Play(); });
    EXPECT_FALSE(page.playing) << "nothing to play";
    Drag({60, 420}, {200, 360});
    EXPECT_TRUE(page.playable);
    Do([&] { session.Play(); });
    EXPECT_TRUE(page.playing);
    Do([&] { session.PlayTick(); });
    Do([&] { session.PlayTick(); });
    EXPECT_EQ(session.StepsTaken(), 2);
    // A step by hand ends the playing first, so a tick that was already on its way can't add a
    // step of its own.
    Next();  // pauses, then steps
    EXPECT_FALSE(page.playing);
    EXPECT_EQ(session.StepsTaken(), 3);
    Do([&] { session.PlayTick(); });
    EXPECT_EQ(session.StepsTaken(), 3) << "a tick after the pause does nothing";
    // The loop below ends because the tick that takes the last step also turns playing off.
    Do([&] { session.Play(); });
    while (page.playing) Do([&] { session.PlayTick(); });
    EXPECT_EQ(page.status, "Finished\r\n");
    EXPECT_FALSE(page.playable);
    // The speed is given in tenths of a step a second, so the interval is 10000 / tenths: 25 gives
    // 400 milliseconds. Values are held between 5 and 200, which is why 1 acts like 5 and 999 like
    // 200.
    for (const auto& [tenths, text, interval] :
         {std::tuple{5, "0.5 steps/s", 2000}, {200, "20 steps/s", 50}, {1, "0.5 steps/s", 2000},
          {999, "20 steps/s", 50}, {25, "2.5 steps/s", 400}}) {
        Do([&] { session.SetSpeed(tenths); });
        EXPECT_EQ(page.speed, text);
        EXPECT_EQ(page.playInterval, interval);
    }
}

TEST_F(WebSessionTest, TheBoardByKeyboardPicksAndSteps) {
    // The mouse hasn't been on the board yet, so the keyboard pointer starts in the middle, at
    // (12,12).
    Do([&] { session.BoardFocused(); });
    EXPECT_EQ(page.coordinates, "Current:(12,12) Start:(12,12) End:(0,23)");
    Key(BoardKey::Press);
    Key(BoardKey::Right);
    // One cell and then five: column 12, 13, 18.
    Key(BoardKey::Right, true);
    EXPECT_EQ(page.coordinates, "Current:(18,12) Start:(12,12) End:(18,12)");
    // The first press began the pick and this one ends it, as a mouse button's press and release
    // do.
    Key(BoardKey::Press);
    EXPECT_EQ(session.Logic().state(), BoardState::Running);
    EXPECT_EQ(page.address, "#alg=dda&from=260,240&to=380,240&step=0&colour=ee9c30");
    Key(BoardKey::Press);  // a step while it runs
    EXPECT_EQ(session.StepsTaken(), 1);
    Do([&] { session.Clear(); });
    // Escape lets go where the pick began: no figure. The edges hold the pointer.
    Key(BoardKey::Press);
    // Nine times five rows would go far beyond the board; the pointer stops at row 24.
    for (int i = 0; i < 9; ++i) Key(BoardKey::Up, true);
    EXPECT_EQ(page.coordinates, "Current:(18,24) Start:(18,12) End:(18,24)");
    Key(BoardKey::Cancel);
    EXPECT_EQ(session.Logic().state(), BoardState::Idle);
    EXPECT_EQ(page.address, "");
    // The mouse's last place on the board is where the keyboard pointer starts.
    Move(0, {100, 200});
    Do([&] { session.BoardFocused(); });
    Key(BoardKey::Left);
    Key(BoardKey::Down);
    // The mouse was at cell (4,14), and one left and one down gives (3,13). The end still reads
    // (18,12), because Cancel let go where that pick had begun.
    EXPECT_EQ(page.coordinates, "Current:(3,13) Start:(3,13) End:(18,12)");
}

TEST_F(WebSessionTest, TheBoardsTextTellsTheFigureTheStepAndTheLastCells) {
    EXPECT_EQ(page.description, "Board of 25 by 25 cells, no figure");
    // The list of lit cells has a sentence of its own for an empty board, so the text is not left
    // blank.
    EXPECT_EQ(page.litCells, "No cell is lit.");
    Drag({60, 420}, {200, 360});
    EXPECT_EQ(page.description, "Line:DDA from (2,3) to (9,6), step 0 of 8");
    Next();
    Next();
    // The description names what the last step lit, while the list below goes over the whole
    // board.
    EXPECT_EQ(page.description, "Line:DDA from (2,3) to (9,6), step 2 of 8; last step lit (3,3)");
    EXPECT_EQ(page.litCells, "Lit cells: (2,3), (3,3)");
}

TEST_F(WebSessionTest, LabelsAreBlackOrWhiteWhicheverReadsBetter) {
    Drag({60, 420}, {200, 360});
    ASSERT_EQ(page.labels.size(), 3u);
    // The session picks the text's colour for each label from what lies behind it, so two labels
    // of one picture can differ.
    EXPECT_EQ(page.labelTextColours[0], 0x000000u) << "on the start label's orange";
    EXPECT_EQ(page.labelTextColours[1], 0xFFFFFFu) << "on the plain label";
}

}  // namespace
}  // namespace gridwell::web

namespace gridwell::web {
namespace {

// The core places each label for the page, from the page's own measure of its text.
TEST_F(WebSessionTest, LabelsSitCentredAboveTheirPointsAsWideAsTheirText) {
    // The first number is the text's height, which the box takes over at the end of the test; the
    // widths are filled in below.
    LabelMetrics metrics{11, 8, {}};
    // Gives the characters different widths, so that a width looked up for the wrong character
    // would change the sum.
    for (int i = 0; kLabelCharacters[i]; ++i) metrics.advances[i] = 550 + 10 * i;
    Do([&] { session.SetLabelMetrics(metrics); });
    Move(0, {250, 250});
    ASSERT_EQ(page.labels, (std::vector<std::string>{"(12,12) "}));
    // "(12,12) ": the advances of '(', '1', '2', ',', '1', '2', ')' and ' '.
    const auto advance = [&](char c) {
        return metrics.advances[std::string_view(kLabelCharacters).find(c)];
    };
    int hundredths = 0;
    for (char c : std::string("(12,12) ")) hundredths += advance(c);
    // The widths are in hundredths of a pixel, and the sum is rounded up so that the box isn't
    // narrower than its text: 1201 gives 13.
    const int width = (hundredths + 99) / 100;
    const test::PageModel::Cell& box = page.labelBoxes.at(0);
    EXPECT_EQ(box.right - box.left, width);
    // The half is cut to whole pixels, so a label of odd width reaches one pixel further to the
    // right of its point than to the left.
    EXPECT_EQ(box.left, 250 - width / 2);
    EXPECT_EQ(box.bottom, 250 - kLabelGap);
    EXPECT_EQ(box.bottom - box.top, 11);
}

// ---- The four algorithms the desktop program does not have.

constexpr int kWu = 5, kPolygon = 6, kFill4 = 7, kFill8 = 8;

// What the trace tool shows of a figure after some steps, from the board it starts on.
Expected OracleOf(const trace::Request& request, int steps) {
    const trace::Run run = trace::RunFigure(request);
    // GridAfter gets a step the run has, so a caller may ask for more steps than there are, such
    // as 1000, and get the finished figure.
    Expected expected{"", {}, trace::GridAfter(run, std::min(steps, static_cast<int>(run.steps.size())))};
    std::vector<const trace::CallGroup*> groups{&run.init};
    for (int i = 0; i < steps && i < static_cast<int>(run.steps.size()); ++i) groups.push_back(&run.steps[i]);
    for (const trace::CallGroup* group : groups)
        for (const trace::HostCall& call : group->calls) {
            if (call.kind == trace::HostCall::SetStatusText) expected.status = Narrow(call.text);
            if (call.kind == trace::HostCall::AddParameter) expected.parameters.push_back(Narrow(call.text));
        }
    return expected;
}

// Board pixels of a polygon with a dent: in cells (2,2), (12,2), (12.1,10.1), (7,5) and
// (1.9,9.95). The dent at (7,5) gives some rows two separate stretches to fill, and the fractions
// show whether the points are kept as clicked.
const std::vector<BoardPoint> kNotch{{60, 440}, {260, 440}, {262, 278}, {160, 380}, {58, 281}};

// The request wants two points as well as the vertices, so the first two vertices are given twice.
trace::Request NotchRequest() {
    trace::Request request{"scanline-fill", CellsOf(kNotch[0]), CellsOf(kNotch[1])};
    for (const BoardPoint& p : kNotch) request.vertices.push_back(CellsOf(p));
    return request;
}

// The seed cell stands for both points. The figure beneath comes with its points and no step, so
// the fill starts over the complete circle, whose centre is (12,12) and whose second point is
// (19,13).
trace::Request FillOverCircle(const char* fill) {
    trace::Request request{fill, {12, 12}, {12, 12}};
    request.over.push_back({"bresenham-circle", CellsOf({260, 240}), CellsOf({400, 220})});
    return request;
}

class MoreAlgorithms : public WebSessionTest {
protected:
    // A click is a move, a press and a release on one spot, which for a polygon adds a vertex and
    // for a fill sets the seed.
    void Click(BoardPoint p) {
        Move(0, p);
        Do([&] { session.LeftButtonPressed(kLeft + p.x, kTop + p.y, true); });
        Do([&] { session.LeftButtonReleased(kLeft + p.x, kTop + p.y, true); });
    }
    void Notch() {
        Choose(kPolygon);
        for (const BoardPoint& p : kNotch) Click(p);
        // A click on the first vertex closes the polygon and begins the figure; it adds no sixth
        // vertex.
        Click(kNotch[0]);
    }
    void CircleThenFill(int fill) {
        Choose(2);
        // The circle is left at step 0 here, yet the fill works on the whole of it, as the
        // comparison with FillOverCircle requires.
        Drag({260, 240}, {400, 220});
        Choose(fill);
        // Slightly off the centre, at (12.1, 12.1), which still gives the whole cell (12,12) as
        // the seed.
        Click({262, 238});
    }
    // Going there step by step: the texts, the cells, and the Parameters lines the page
    // shows of a long figure's, its last.
    void ExpectEachStep(const trace::Request& request) {
        // Run once for all steps, so that whys and the number of steps come from the same run.
        const trace::Run run = trace::RunFigure(request);
        const int last = static_cast<int>(run.steps.size());
        // Its whys are the trace tool's; a fill, with no ideal figure, has no error chart.
        const bool charted = HasIdealFigure(trace::ShapeOf(request.algorithm));
        for (int step : {0, 1, last / 2, last - 1, last}) {
            SCOPED_TRACE(step);
            while (session.StepsTaken() < step) Next();
            // Entry 0 belongs to step 1, and step 0 has no reason to give.
            EXPECT_EQ(page.why, step ? run.whys[step - 1] : "");
            EXPECT_EQ(page.chartSteps, charted ? last : 0);
            const Expected expected = OracleOf(request, step);
            EXPECT_EQ(page.status, expected.status);
            // Keeps the comparison below within bounds: it walks the page's lines from the end and
            // reads as many of the expected ones.
            ASSERT_LE(page.parameters.size(), expected.parameters.size());
            EXPECT_TRUE(std::equal(page.parameters.rbegin(), page.parameters.rend(),
                                   expected.parameters.rbegin()));
            EXPECT_EQ(session.Logic().grid(), expected.grid);
            EXPECT_EQ(page.cells.size(), static_cast<std::size_t>(expected.grid.LitCount()));
        }
        while (session.StepsTaken() > 0) Previous();
        // Back at step 0 the list is short again, so it can be compared in full.
        ExpectShows(OracleOf(request, 0));
    }
};

TEST_F(MoreAlgorithms, EachByThePointerIsTheTraceToolsFigureAndItsAddressOpensIt) {
    const struct {
        const char* name;
        // The picks are kept as functions because each needs the fixture and must run inside the
        // loop, not while the table is being built.
        std::function<void()> pick;
        trace::Request request;
        std::string address;  // at step 3
    } cases[] = {
        {"wu-line", [this] { Choose(kWu); Drag({66, 398}, {180, 90}); },
         {"wu-line", CellsOf({66, 398}), CellsOf({180, 90})},
         "#alg=wu-line&from=66,398&to=180,90&step=3&colour=ee9c30"},
        {"scanline-fill", [this] { Notch(); }, NotchRequest(),
         "#alg=scanline-fill&cells=2,2,12,2,12.1,10.1,7,5,1.9,9.95&step=3&colour=ee9c30"},
        {"flood-fill-4", [this] { CircleThenFill(kFill4); },
         FillOverCircle("flood-fill-4"),
         "#alg=bresenham-circle&from=260,240&to=400,220&colour=ee9c30&then=flood-fill-4"
         "&seed=12,12&step=3"},
        {"flood-fill-8", [this] { CircleThenFill(kFill8); },
         FillOverCircle("flood-fill-8"),
         "#alg=bresenham-circle&from=260,240&to=400,220&colour=ee9c30&then=flood-fill-8"
         "&seed=12,12&step=3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.pick();
        // A finished pick stands at step 0, with steps ahead and none to take back.
        ASSERT_EQ(page.buttons, (std::array<bool, 3>{true, true, false}));
        ExpectEachStep(c.request);
        while (session.StepsTaken() < 3) Next();
        EXPECT_EQ(page.address, c.address);
        const Expected shown{page.status, page.parameters, session.Logic().grid()};
        // Empties the board first, so that the address of a fill has to bring back the circle
        // beneath it as well.
        Do([&] { session.Clear(); });
        ASSERT_TRUE(Open(c.address));
        ExpectShows(shown);
        EXPECT_EQ(page.address, c.address);
    }
}

TEST_F(MoreAlgorithms, ChoosingAFillKeepsTheBoardTheOthersClearIt) {
    Choose(2);
    Drag({260, 240}, {400, 220});
    Next();
    Choose(kFill4);
    // One step of the circle was taken, and still the fill's board holds as many cells as the
    // complete circle.
    EXPECT_EQ(page.cells.size(), trace::RunFigure(FillOverCircle("flood-fill-4")).board.LitCount());
    EXPECT_EQ(page.address, "") << "no figure until the seed";
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, false}));
    Choose(kWu);
    EXPECT_TRUE(page.cells.empty());
}

TEST_F(MoreAlgorithms, ThePolygonClosesByEnterAndGoesByEscapeAndByTheKeyboard) {
    Choose(kPolygon);
    for (const BoardPoint& p : {BoardPoint{60, 440}, {260, 440}, {160, 300}}) Click(p);
    EXPECT_EQ(page.address, "");
    // Drops the three vertices, so the request to finish right after it finds nothing to close.
    Do([&] { session.CancelPick(); });
    Do([&] { session.FinishPick(); });
    EXPECT_EQ(page.address, "") << "dropped, nothing to close";
    for (const BoardPoint& p : {BoardPoint{60, 440}, {260, 440}, {160, 300}}) Click(p);
    // Closes the polygon from its last vertex without a click on the first one.
    Do([&] { session.FinishPick(); });
    // Enter gives the three clicked vertices as cells, with no fourth for the way back.
    EXPECT_EQ(page.address, "#alg=scanline-fill&cells=2,2,12,2,7,9&step=0&colour=ee9c30");

    // By keyboard: a vertex a press, the first vertex again closes; a fill's seed at once.
    Do([&] { session.Clear(); });
    Do([&] { session.BoardFocused(); });  // where the mouse last was: cell (7, 9)
    Key(BoardKey::Press);
    Key(BoardKey::Right, true);
    Key(BoardKey::Press);
    Key(BoardKey::Up, true);
    Key(BoardKey::Press);
    // From (12,14), five left and five down leads back to the first vertex at (7,9), so the press
    // that follows closes the polygon.
    Key(BoardKey::Left, true);
    Key(BoardKey::Down, true);
    Key(BoardKey::Press);
    EXPECT_EQ(page.address, "#alg=scanline-fill&cells=7,9,12,9,12,14&step=0&colour=ee9c30");
    Key(BoardKey::Press);  // a step while it runs
    EXPECT_EQ(session.StepsTaken(), 1);
    Choose(kFill8);
    Key(BoardKey::Press);
    // The polygon comes first in the address, without a step, and the fill after it with its seed
    // and a step of its own.
    EXPECT_EQ(page.address, "#alg=scanline-fill&cells=7,9,12,9,12,14&colour=ee9c30"
                            "&then=flood-fill-8&seed=7,9&step=0");
    Choose(kPolygon);
    Key(BoardKey::Press);
    // Drops the vertex just set, so the presses below begin again at (7,9); the description then
    // names two vertices and not three.
    Key(BoardKey::Cancel);
    Key(BoardKey::Press);
    Key(BoardKey::Right);
    Key(BoardKey::Press);
    EXPECT_EQ(page.description, "Board of 25 by 25 cells, picking Polygon:Scan-Line through "
                                "(7,9), (8,9)");
}

TEST_F(MoreAlgorithms, TypedPolygonsAndSeeds) {
    Choose(kPolygon);
    // The first four fields stay empty, as a polygon is read from the fifth alone. Commas between
    // the vertices are accepted, but the field comes back with blanks only.
    Typed({"", "", "", "", "2 2, 12 2, 12.1 10.1, 7 5, 1.9 9.95"});
    EXPECT_EQ(page.typedRefused, 0u);
    ExpectShows(OracleOf(NotchRequest(), 0));
    EXPECT_EQ(page.typedFields[kVerticesField], "2 2 12 2 12.1 10.1 7 5 1.9 9.95");
    // In turn: two vertices, an odd count of numbers, a value that is no number, and a triangle so
    // tall that its run would not end within the limit.
    for (const auto& [vertices, problem] : std::vector<std::pair<std::string, std::string>>{
             {"1 2 3 4", "a polygon takes 3 to 32 vertices, an x and a y each"},
             {"1 2 3 4 5", "a polygon takes 3 to 32 vertices, an x and a y each"},
             {"1 2 3 4 5 x", "cell coordinate x is not a decimal number from -1000000 to 1000000 "
                             "(0, or 1e-37 or more away from it)"},
             {"0 0 1 0 0 200000", "the figure did not finish within 100000 steps"}}) {
        SCOPED_TRACE(vertices);
        const Shown now = ShownNow();
        Typed({"", "", "", "", vertices});
        EXPECT_EQ(page.typedRefused, 1u << kVerticesField);
        EXPECT_EQ(page.typedProblem, problem);
        EXPECT_EQ(ShownNow(), now);
    }
    // A fill's seed is the first two fields, on the board the figure before left.
    Choose(2);
    Drag({260, 240}, {400, 220});
    Choose(kFill4);
    // A fill reads two fields and must not complain about the words in the next two. The row 12.4
    // counts as 12 for the seed.
    Typed({"12", "12.4", "not", "used", ""});
    EXPECT_EQ(page.typedRefused, 0u);
    Do([&] { session.FastForward(); });
    // More steps than this fill has; OracleOf cuts the number to the last step, which is where
    // fast forward ends.
    ExpectShows(OracleOf(FillOverCircle("flood-fill-4"), 1000));
}

TEST_F(MoreAlgorithms, TheTwoFillsCompareAsTheTraceToolComparesThem) {
    CircleThenFill(kFill4);
    Do([&] { session.CompareWith(kFill8); });
    const trace::Comparison c = trace::Compare(trace::RunFigure(FillOverCircle("flood-fill-4")),
                                               trace::RunFigure(FillOverCircle("flood-fill-8")));
    // Steps to the four neighbours are among the steps to the eight, so from one seed the
    // 4-connected fill reaches no cell that the other misses, and its own count is 0.
    EXPECT_EQ(page.comparison, "both " + std::to_string(c.both.size()) +
                                   ", only Fill:4-Connected 0, only Fill:8-Connected " +
                                   std::to_string(c.onlySecond.size()));
    EXPECT_EQ(page.rings.size(), c.both.size() + c.onlySecond.size());
    Do([&] { session.CompareWith(0); });
    // A seed on a drawn board and the two ends of a line are different input, so there are no
    // counts, just this sentence, and no rings.
    EXPECT_EQ(page.comparison, "Fill:4-Connected and Line:DDA take other points");
    EXPECT_TRUE(page.rings.empty());
}

TEST_F(MoreAlgorithms, SavedFilesAreTheTraceToolsBytes) {
    CircleThenFill(kFill8);
    Next();
    const trace::Run run = trace::RunFigure(FillOverCircle("flood-fill-8"));
    Do([&] { session.Save(SaveKind::Csv); });
    EXPECT_EQ(page.savedName, "gridwell-flood-fill-8-step1.csv");
    // The file's name carries step 1, but the text is that of the whole run.
    EXPECT_EQ(page.savedText, trace::ToCsv(run));
    Do([&] { session.Save(SaveKind::Svg); });
    EXPECT_EQ(page.savedText, trace::ToSvg(run, 1, true));
    Notch();
    Do([&] { session.Save(SaveKind::Svg); });
    // The polygon has just been closed, so its picture is the one at step 0.
    EXPECT_EQ(page.savedText, trace::ToSvg(trace::RunFigure(NotchRequest()), 0));
}

}  // namespace
}  // namespace gridwell::web

namespace gridwell::web {
namespace {

// Plot it yourself: the figure of the worksheet, its run hidden until the marks are checked.
class ExerciseTest : public WebSessionTest {
protected:
    // Presses the middle of a cell; in an exercise a press marks the cell, and there is no release
    // to wait for.
    void Press(GridCell cell) {
        const BoardMapping mapping;
        Do([&] {
            session.LeftButtonPressed(kLeft + mapping.CellPixelX(cell.x),
                                      kTop + mapping.CellPixelY(cell.y), true);
        });
    }
    // The board cells the exercise's figure lights, as the trace tool runs it.
    std::vector<GridCell> Answer(int algorithm, std::uint32_t seed, int n) {
        // Asks for the first n exercises of the seed and takes the last, which is the one that the
        // page calls n.
        const trace::Run run = trace::ChooseExercises(kAlgorithms[algorithm].name, n, seed).back();
        std::vector<GridCell> cells;
        run.grid.ForEachLit([&](int x, int y, COLORREF) { cells.push_back({x, y}); });
        return cells;
    }
};

TEST_F(ExerciseTest, ShowsTheFigureButNothingOfItsRunUntilChecked) {
    Choose(1);
    Do([&] { session.ExerciseMode(true, 7); });
    // The three numbers are the algorithm, the seed and the exercise's number. The same three give
    // the same points, which is why the address needs no coordinates.
    const auto [first, second] = ExercisePoints({1, 7, 1});
    EXPECT_EQ(session.Logic().CurrentFigure()->first, first);
    EXPECT_EQ(session.Logic().CurrentFigure()->second, second);
    EXPECT_EQ(page.address, "#exercise=plot&alg=bresenham-line&seed=7&n=1");
    EXPECT_TRUE(page.exerciseOn);
    // The states seen in these tests are 0 for no exercise, 1 for a figure to be marked and 2 for
    // one that has been checked.
    EXPECT_EQ(page.exerciseState, 1);
    EXPECT_EQ(page.exerciseFigure.rfind("Exercise 1 of seed 7: Line:Bresenham from (", 0), 0u);
    // The figure exists and has been initialised, but its status text and its first line would
    // give the run away.
    EXPECT_EQ(page.status, "");
    EXPECT_TRUE(page.parameters.empty());
    EXPECT_TRUE(page.cells.empty());
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(page.playable);
    EXPECT_EQ(page.why, "");
    EXPECT_TRUE(page.chart.empty());
    EXPECT_NE(std::find(page.overlayCodes.begin(), page.overlayCodes.end(), 1u),
              page.overlayCodes.end()) << "the ideal line";
    // The step commands wait; nothing saves the answer.
    Next();
    FastForward();
    Do([&] { session.Play(); });
    Do([&] { session.Save(SaveKind::Csv); });
    // Asking for the table is allowed, but it stays empty while the figure is unchecked.
    Do([&] { session.ShowSteps(true); });
    EXPECT_EQ(session.StepsTaken(), 0);
    EXPECT_TRUE(page.savedName.empty());
    EXPECT_TRUE(page.stepRows.empty());
    // The board's text begins with the exercise and counts the marks, where it would otherwise
    // name the step and the cells it lit.
    EXPECT_EQ(page.description.rfind(page.exerciseFigure + "; 0 cells marked", 0), 0u);
    EXPECT_EQ(page.litCells, "No cell is marked.");
}

TEST_F(ExerciseTest, MarksByPointerAndKeyboardAreGradedAgainstTheRunsCells) {
    Do([&] { session.ExerciseMode(true, 12345); });
    const std::vector<GridCell> answer = Answer(0, 12345, 1);
    ASSERT_GE(answer.size(), 4u);
    // All but one of the answer's cells by pointer, one wrong cell, one taken back.
    for (std::size_t i = 1; i < answer.size(); ++i) Press(answer[i]);
    // A cell on the top row, in the column opposite if the answer starts at column 24. The counts
    // below rely on its not being one of the answer's cells, so a new seed has to be checked for
    // that.
    const GridCell wrong{answer[0].x == 24 ? 0 : 24, 24};
    Press(wrong);
    // The first press marks the cell and the second takes the mark away, so the pair leaves
    // nothing behind.
    Press({wrong.x, 0});
    Press({wrong.x, 0});
    // One mark fewer for the missing cell and one more for the wrong one gives the answer's size
    // again.
    EXPECT_EQ(page.marks.size(), answer.size());
    EXPECT_EQ(page.litCells.rfind("Marked cells: ", 0), 0u);
    // A right click takes every mark away; the keyboard marks where its pointer is, which
    // starts where the mouse last was on the board.
    Do([&] { session.RightButtonPressed(true); });
    EXPECT_TRUE(page.marks.empty());
    // A right click takes the marks but not the figure, although it drops an ordinary one.
    EXPECT_EQ(session.Logic().CurrentFigure()->first, ExercisePoints({0, 12345, 1}).first);
    // Leaves out the first two cells: the keyboard marks the first one below, and the second stays
    // missing until the check.
    for (std::size_t i = 2; i < answer.size(); ++i) Press(answer[i]);
    Press(wrong);
    const BoardMapping mapping;
    Move(0, {mapping.CellPixelX(answer[0].x), mapping.CellPixelY(answer[0].y)});
    Do([&] { session.BoardFocused(); });
    Key(BoardKey::Press);
    EXPECT_EQ(page.marks.size(), answer.size());
    Do([&] { session.CheckExercise(); });
    EXPECT_EQ(page.exerciseState, 2);
    // The right cells are counted against the size of the answer, and the wrong ones are told
    // apart from them instead of being taken off.
    EXPECT_EQ(page.grade, std::to_string(answer.size() - 1) + " of " +
                              std::to_string(answer.size()) + " cells right, 1 wrong");
    EXPECT_EQ(page.total, "1 figure: " + page.grade);
    // Counts the marks by kind. The check adds one for the missed cell, so the page then holds
    // more marks than were set.
    int kinds[5] = {};
    for (const auto& mark : page.marks) ++kinds[static_cast<int>(mark.kind)];
    EXPECT_EQ(kinds[static_cast<int>(MarkKind::Right)], static_cast<int>(answer.size()) - 1);
    EXPECT_EQ(kinds[static_cast<int>(MarkKind::Wrong)], 1);
    EXPECT_EQ(kinds[static_cast<int>(MarkKind::Missed)], 1);
    // Then the run shows and steps as usual; the address stays the exercise's.
    const trace::Run run = trace::ChooseExercises("dda", 1, 12345).back();
    // The second call of the initialisation sets the status text that was held back until now.
    EXPECT_EQ(page.status, trace::Narrow(run.init.calls[1].text));
    EXPECT_EQ(page.buttons, (std::array<bool, 3>{true, true, false}));
    Next();
    EXPECT_EQ(page.why, run.whys[0]);
    EXPECT_EQ(page.address, "#exercise=plot&alg=dda&seed=12345&n=1");
    Press(answer[0]);  // refused while it runs, as ever
    EXPECT_EQ(page.status, kRefusal);
    // The next figure, unchecked; a Clear starts the total again.
    Do([&] { session.NextExerciseFigure(); });
    EXPECT_EQ(page.address, "#exercise=plot&alg=dda&seed=12345&n=2");
    EXPECT_EQ(page.exerciseState, 1);
    EXPECT_EQ(page.grade, "");
    EXPECT_TRUE(page.marks.empty());
    // The total outlasts the change of figure, while the grade of the single figure is emptied.
    EXPECT_EQ(page.total, "1 figure: " + std::to_string(answer.size() - 1) + " of " +
                              std::to_string(answer.size()) + " cells right, 1 wrong");
    Do([&] { session.ClearExercises(); });
    EXPECT_EQ(page.total, "");
    // Clearing sets the total back but leaves the second figure where it is.
    EXPECT_EQ(page.address, "#exercise=plot&alg=dda&seed=12345&n=2");
}

// A fill has no exercises: the mode says so and waits, New figure and Clear keep the board,
// and a line chosen again has its exercise.
TEST_F(ExerciseTest, AFillChosenHasNoneUntilALineIs) {
    // Gives the mode a seed and a number that have to survive the time without an exercise: the
    // line chosen at the end gets exercise 4 of seed 3.
    EXPECT_TRUE(Open("#exercise=plot&alg=dda&seed=3&n=4"));
    Choose(AlgorithmNamed("flood-fill-8"));
    EXPECT_EQ(page.exerciseState, 0);
    EXPECT_EQ(page.exerciseFigure,
              "Plot it yourself takes a line, a circle or an ellipse: choose one of them.");
    Do([&] { session.NextExerciseFigure(); });
    Do([&] { session.ClearExercises(); });
    EXPECT_EQ(page.algorithm, AlgorithmNamed("flood-fill-8"));
    EXPECT_EQ(page.exerciseState, 0);
    Choose(AlgorithmNamed("wu-line"));
    EXPECT_EQ(page.exerciseState, 1);
    EXPECT_EQ(page.address, "#exercise=plot&alg=wu-line&seed=3&n=4");
}

TEST_F(ExerciseTest, AnAddressOpensItAndAnotherFigureOrOffEndsIt) {
    EXPECT_TRUE(Open("#exercise=plot&alg=midpoint-ellipse&seed=3&n=4"));
    EXPECT_EQ(page.algorithm, 4);
    EXPECT_EQ(page.address, "#exercise=plot&alg=midpoint-ellipse&seed=3&n=4");
    EXPECT_EQ(session.Logic().CurrentFigure()->first, ExercisePoints({4, 3, 4}).first);
    // The number 400 is refused, and the page gets the address of the exercise still on the board.
    EXPECT_FALSE(Open("#exercise=plot&alg=midpoint-ellipse&seed=3&n=400"));
    EXPECT_EQ(page.notice, "This address names no exercise.");
    EXPECT_EQ(page.address, "#exercise=plot&alg=midpoint-ellipse&seed=3&n=4");
    // Another algorithm: its exercise of the same seed and number.
    Choose(2);
    EXPECT_EQ(page.address, "#exercise=plot&alg=bresenham-circle&seed=3&n=4");
    // A typed figure replaces it: its run shows, its address is its own.
    Typed({"1", "2", "5", "2"});
    EXPECT_EQ(page.exerciseState, 0);
    EXPECT_EQ(page.address, "#alg=bresenham-circle&cells=1,2,5,2&step=0&colour=ee9c30");
    EXPECT_EQ(page.status, "Bresenham Initialized.\r\nPlease Click [Next] or [Fast Forward]");
    Do([&] { session.NextExerciseFigure(); });
    EXPECT_EQ(page.exerciseState, 1);
    Do([&] { session.ExerciseMode(false, 0); });
    EXPECT_FALSE(page.exerciseOn);
    // Leaving the mode keeps the exercise's figure and shows what was hidden: its status text, the
    // initialisation's line and an address of its own.
    EXPECT_EQ(page.status, "Bresenham Initialized.\r\nPlease Click [Next] or [Fast Forward]");
    EXPECT_EQ(page.parameters.size(), 1u);
    EXPECT_EQ(page.address.rfind("#alg=bresenham-circle&cells=", 0), 0u);
}

// The why beside the explanation and the chart follow the step, as the trace tool gives them.
TEST_F(WebSessionTest, TheWhyAndTheErrorChartFollowTheStep) {
    Choose(4);
    Typed({"5", "6", "15", "12"});
    const trace::Run run = trace::RunFigure({"midpoint-ellipse", {5, 6}, {15, 12}});
    EXPECT_EQ(page.why, "");
    EXPECT_EQ(page.chartSummary, "Largest error 0.362 cells, at step 4 of 8.");
    // No step has been taken, so no bar is marked, although the chart already shows the whole run.
    EXPECT_EQ(page.markBar, -1);
    // With 8 steps each one has its own bar; runs of steps share a bar only past 200.
    ASSERT_EQ(page.chart.size(), run.steps.size());
    for (std::size_t step = 1; step <= run.steps.size(); ++step) {
        Next();
        EXPECT_EQ(page.why, run.whys[step - 1]);
        const std::string error = trace::ErrorText(run.errors[step - 1]) + " cells";
        EXPECT_EQ(page.markBar, static_cast<int>(step) - 1);
        EXPECT_EQ(page.markText, "Step " + std::to_string(step) + " of 8: " + error + ".");
        // The axis reaches half a cell: the largest error is 0.362.
        EXPECT_EQ(page.chart[step - 1], std::lround(run.errors[step - 1] / 0.5 * 1000));
    }
    Do([&] { session.ShowSteps(true); });
    // One row more than there are steps, for the initialisation; that is why row 5 goes with entry
    // 4 of whys below.
    ASSERT_EQ(page.stepRows.size(), run.steps.size() + 1);
    EXPECT_EQ(page.stepRows[0].why, "");
    EXPECT_EQ(page.stepRows[5].why, run.whys[4]);
    Previous();
    // From step 8 back to step 7, whose reason is entry 6.
    EXPECT_EQ(page.why, run.whys[6]);
    Do([&] { session.Clear(); });
    EXPECT_EQ(page.why, "");
    EXPECT_TRUE(page.chart.empty());
    EXPECT_EQ(page.chartSteps, 0);
}

// Past 200 steps a bar shows a run of steps, its largest error; every step has its bar.
TEST_F(WebSessionTest, ALongFiguresChartHasABarForEachRunOfSteps) {
    Typed({"0", "0", "450", "0.3"});  // 451 steps
    // The 0.3 is a float here, as typed coordinates are, so that both runs work with the same
    // number.
    const trace::Run run = trace::RunFigure({"dda", {0, 0}, {450, 0.3f}});
    // Bar b, counted from 0, ends at step (b + 1) * 451 / 200, cut to a whole number: bar 0 ends
    // at step 2, bar 1 at step 4 and bar 199 at step 451.
    ASSERT_EQ(page.chart.size(), 200u);
    // Bar 1 shows steps 3 and 4, the last bar steps 449 to 451, each its largest error.
    const auto largest = [&](int first, int last) {
        return std::lround(*std::max_element(run.errors.begin() + first - 1,
                                             run.errors.begin() + last) / 0.5 * 1000);
    };
    EXPECT_EQ(page.chart[1], largest(3, 4));
    EXPECT_EQ(page.chart.back(), largest(449, 451));
    Do([&] { session.GoToStep(451); });
    EXPECT_EQ(page.markBar, 199);
    Do([&] { session.GoToStep(4); });
    // Step 4 is the second of the two steps that bar 1 covers, and the bar stands for both.
    EXPECT_EQ(page.markBar, 1);
}

// Every step reached is said once, however it was reached; while Play is too fast to say
// each, only where it stops. A refusal, which takes no step, is said too.
TEST_F(WebSessionTest, EveryStepIsAnnouncedWithItsCellsAndItsLine) {
    Drag({60, 420}, {200, 360});  // the DDA line from (2,3) to (9,6): 8 steps
    EXPECT_EQ(page.progress, "Step 0 of 8");
    // The initialisation is called step 0 and is announced with the line it adds to the list.
    EXPECT_EQ(page.announcements.back(), "Step 0 of 8: initialised. [Init]:dx:7.00, dy:0.43, Length:07");
    Next();
    EXPECT_EQ(page.announcements.back(), "Step 1 of 8: lit (2,3). [01]:x:03, y:03, Flag:1");
    EXPECT_EQ(page.stepsTaken, 1);
    EXPECT_EQ(page.totalSteps, 8);
    // Counting tells more than comparing texts here, since the step back repeats a sentence that
    // was said before.
    const std::size_t said = page.announcements.size();
    Next();
    Previous();
    EXPECT_EQ(page.announcements.size(), said + 2) << "the same step again is said again";
    EXPECT_EQ(page.announcements.back(), "Step 1 of 8: lit (2,3). [01]:x:03, y:03, Flag:1");
    FastForward();
    EXPECT_EQ(page.announcements.back(), "Step 8 of 8: lit (9,6). [08]:x:10, y:06, Flag:1. Finished");
    Do([&] { session.LeftButtonPressed(kLeft + 250, kTop + 250, true); });
    EXPECT_EQ(page.announcements.back(), kRefusal);
    // Play at 20 steps a second says only where it pauses.
    Do([&] { session.GoToStep(0); });
    Do([&] { session.SetSpeed(200); });
    Do([&] { session.Play(); });
    // Taken after Play has begun, so that whatever starting it may say is not counted against the
    // ticks.
    const std::size_t playing = page.announcements.size();
    Do([&] { session.PlayTick(); });
    Do([&] { session.PlayTick(); });
    EXPECT_EQ(page.announcements.size(), playing);
    // Asking to play while playing pauses, and the pause says where the figure stands: at step 2,
    // after two silent ticks.
    Do([&] { session.Play(); });  // pause
    EXPECT_EQ(page.announcements.back(), "Step 2 of 8: lit (3,3). [02]:x:04, y:04, Flag:1");
    Do([&] { session.Clear(); });
    EXPECT_EQ(page.progress, "");
}

TEST_F(WebSessionTest, AStepGoesAnywhereAndTheLastStepsCellsAreDrawnApart) {
    Choose(2);
    Drag({260, 240}, {340, 240});
    Do([&] { session.GoToStep(3); });
    EXPECT_EQ(session.StepsTaken(), 3);
    ExpectShows(Oracle(2, {260, 240}, {340, 240}, 3, kOrange));
    EXPECT_EQ(page.lastStepCells.size(), session.Logic().LastStepCells().size());
    EXPECT_FALSE(page.lastStepCells.empty());
    // A Parameters line goes to the step that added it: line 0 is the initialisation's.
    Do([&] { session.GoToLine(page.firstLine + 1); });
    EXPECT_EQ(session.StepsTaken(), 1);
    Do([&] { session.GoToLine(0); });
    EXPECT_EQ(session.StepsTaken(), 0);
    // The initialisation lights no cell here, so there is nothing to draw apart at step 0.
    EXPECT_TRUE(page.lastStepCells.empty());
    Do([&] { session.GoToLine(99); });  // no such line: nothing
    EXPECT_EQ(session.StepsTaken(), 0);
}

TEST_F(WebSessionTest, AGuessIsMarkedOnTheBoardUntilTheFigureMovesOn) {
    Do([&] { session.Predict(true); });
    Drag({60, 420}, {200, 360});
    const BoardMapping mapping;
    const auto guess = [&](int x, int y) {
        Do([&] { session.LeftButtonPressed(kLeft + mapping.CellPixelX(x), kTop + mapping.CellPixelY(y), true); });
    };
    guess(2, 3);
    ASSERT_TRUE(page.guess);
    // The mark holds the guessed cell's box and whether the guess was right.
    EXPECT_TRUE(page.guess->second);
    EXPECT_EQ(page.announcements.back(),
              "Step 1 of 8: lit (2,3). [01]:x:03, y:03, Flag:1. Guess (2,3): right, 1 of 1 right");
    guess(20, 20);
    ASSERT_TRUE(page.guess);
    EXPECT_FALSE(page.guess->second);
    // The box begins 10 pixels left of the cell's middle, half of its 20 pixels.
    EXPECT_EQ(page.guess->first.left, mapping.CellPixelX(20) - 10);
    Previous();
    // A step back makes the guess meaningless, so its mark goes even though the score isn't asked
    // about here.
    EXPECT_FALSE(page.guess);
}

TEST_F(WebSessionTest, AnAddressCarriesTheToolsAndMayLeaveTheColourOut) {
    ChooseColour(MakeColour(1, 2, 3));  // the DDA's own colour from now on
    // Without a colour the figure takes that of its drawer, set just above, and the session's own
    // address then spells it out.
    ASSERT_TRUE(Open("#alg=dda&from=60,420&to=200,360&step=2&compare=bresenham-line&predict=1&steps=1"));
    EXPECT_EQ(page.swatch, 0x010203u);
    EXPECT_EQ(page.compareWith, 1);
    EXPECT_TRUE(page.predicting);
    EXPECT_TRUE(page.stepsShown);
    EXPECT_EQ(page.stepRows.size(), 3u);
    EXPECT_NE(page.comparison, "");
    // The two steps taken to get to the address's step are no guesses, so the score begins at
    // nothing.
    EXPECT_EQ(page.score, "0 of 0 right");
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=2&colour=010203"
                            "&compare=bresenham-line&predict=1&steps=1");
    Do([&] { session.CompareWith(-1); });
    // Only the key of the tool that was turned off goes; the others stay in their places.
    EXPECT_EQ(page.address, "#alg=dda&from=60,420&to=200,360&step=2&colour=010203&predict=1&steps=1");
    EXPECT_FALSE(Open("#alg=dda&from=60,420&to=200,360&step=x"));
    EXPECT_EQ(page.notice, "This address names no figure: step must be a whole number, 0 or more.");
}

}  // namespace
}  // namespace gridwell::web
