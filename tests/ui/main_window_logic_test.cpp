/*
 * Drives MainWindowLogic the way a window would and checks its points, state, board cells and the
 * exact order of the calls it makes on its view. A test builds a Window, sends it pointer events
 * or commands, and compares the logic's getters and the RecordingView's texts and call list with
 * what is expected. Pointer events pass through Apply, which turns board pixels into client
 * positions. The drawers in kWindowAlgorithms are shared by all the windows: the newest Window is
 * their host, so two windows in one test run one after the other, and a test that changes a
 * drawer's colour puts it back. RunAlone gives an independent result to compare with, from a
 * drawer and host of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <typeinfo>

#include "drawers/Algorithms.h"
#include "drawers/BresenhamCir.h"
#include "drawers/BresenhamLine.h"
#include "drawers/CLineDDA.h"
#include "drawers/MidPtCir.h"
#include "drawers/MidPtEllipse.h"
#include "tests/support/RecordingView.h"
#include "ui/MainWindowLogic.h"

namespace gridwell {

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in gridwell
// itself. Moved into the unnamed namespace below they would no longer be found, and failures would
// lose these readable values.
void PrintTo(BoardPoint p, std::ostream* os) { *os << '(' << p.x << ',' << p.y << ')'; }
void PrintTo(BoardState s, std::ostream* os) {
    // Indexed by the enum's numeric value, so the names must follow BoardState's order from 0 and
    // a new state needs a name here, or the lookup reads past the array.
    constexpr const char* names[] = {"Idle", "Picking", "Picked", "Running"};
    *os << names[static_cast<int>(s)];
}

namespace {

using Calls = std::vector<std::string>;

// The board sits away from the client area's corner, so a missed conversion shows.
constexpr int kBoardLeft = 13;
constexpr int kBoardTop = 37;

// Plain unsigned copies, so that a table can combine them with | before Apply wraps the result in
// PointerKeys.
constexpr unsigned kLeftButton = PointerKeys::Left;
constexpr unsigned kRightButton = PointerKeys::Right;
constexpr unsigned kShift = PointerKeys::Shift;
constexpr unsigned kControl = PointerKeys::Control;

// Where the three points stand after set-up and after a reset. In cells this is x = 24/20 - 1 =
// 0.2 and y = 24 - 24/20 = 22.8, which the coordinates line shows as (0,23).
constexpr BoardPoint kReset{24, 24};
const std::wstring kRefusal = L"Please Right Click Mouse or Click the [Clear] Button first.";

// A main window after its set-up, drawn by the recording view.
struct Window {
    // The view gets its logic only after Initialise, so a redraw during set-up would be recorded
    // but compose no picture. Set-up itself leaves "coords" and "status" in the call list, which
    // is why many tests clear the list first.
    Window() {
        logic.Initialise(kBoardLeft, kBoardTop);
        view.logic = &logic;
    }
    RecordingView view;
    // Must stay declared after view: members are built in order of declaration, and the logic is
    // bound to the view when it is constructed.
    MainWindowLogic logic{view};
};

// One pointer event, its position in board pixels.
struct Event {
    // For the right button's events x and y mean nothing, as the logic's methods for them take no
    // position. For the others a position may lie outside 0 to 499, which puts the pointer off the
    // board.
    enum Kind { Move, Press, Release, RightPress, RightRelease } kind;
    unsigned keys = 0;
    int x = 0;
    int y = 0;
};
// Only a move carries keys, because Apply hands them to PointerMoved alone; a press or release
// therefore has 0 there.
Event Move(unsigned keys, int x, int y) { return {Event::Move, keys, x, y}; }
Event Press(int x, int y) { return {Event::Press, 0, x, y}; }
Event Release(int x, int y) { return {Event::Release, 0, x, y}; }
const Event kRightPress{Event::RightPress};
const Event kRightRelease{Event::RightRelease};

// Adds the board's corner to the event's position, since the logic expects client coordinates:
// board pixel (100, 200) is sent as (113, 237). Expected points in the tests stay in board pixels,
// so a logic that forgot to subtract the corner would miss them by (13, 37).
void Apply(MainWindowLogic& logic, const Event& e) {
    const int x = e.x + kBoardLeft;
    const int y = e.y + kBoardTop;
    switch (e.kind) {
    case Event::Move: logic.PointerMoved(PointerKeys(e.keys), x, y); break;
    case Event::Press: logic.LeftButtonPressed(x, y); break;
    case Event::Release: logic.LeftButtonReleased(x, y); break;
    case Event::RightPress: logic.RightButtonPressed(); break;
    case Event::RightRelease: logic.RightButtonReleased(); break;
    }
}

void Apply(MainWindowLogic& logic, const std::vector<Event>& events) {
    for (const Event& e : events) Apply(logic, e);
}

// Drags with the left button from one board pixel to the other. The release would set the end
// point by itself; the move is what brings the cursor point and the coordinates line to the end.
// With equal points this is no figure and the logic goes back to Idle.
void Pick(MainWindowLogic& logic, BoardPoint from, BoardPoint to) {
    Apply(logic, {Press(from.x, from.y), Move(kLeftButton, to.x, to.y), Release(to.x, to.y)});
}

bool AllUnlit(const BoardGrid& grid) { return grid.LitCount() == 0; }

// Returns the address so that a test can check which entry of kWindowAlgorithms is in use, not
// merely a drawer of the same class.
const GeneralDrawer* Current(const MainWindowLogic& logic) { return &logic.currentDrawer(); }

TEST(MainWindowLogic, InitialiseLeavesTheStartingState) {
    Window w;
    // Set-up neither redraws nor touches the step buttons; a call added to Initialise shows up
    // here.
    EXPECT_EQ(w.view.calls, (Calls{"coords", "status"}));
    EXPECT_EQ(w.view.coordinates, L"Current:(0,23) Start:(0,23) End:(0,23)");
    EXPECT_EQ(w.view.status, L"Ready.\n");
    EXPECT_EQ(w.logic.state(), BoardState::Idle);
    EXPECT_EQ(w.logic.shapeKind(), ShapeKind::Line);
    EXPECT_EQ(w.logic.startPoint(), kReset);
    EXPECT_EQ(w.logic.endPoint(), kReset);
    EXPECT_EQ(w.logic.cursorPoint(), kReset);
    const BoardRect& r = w.logic.boardRect();
    EXPECT_EQ((std::vector{r.left, r.top, r.right, r.bottom}),
              (std::vector{kBoardLeft, kBoardTop, kBoardLeft + 500, kBoardTop + 500}));
    // The board is 500 pixels wide and high with 25 cells each way, so a cell measures 500 / 25 =
    // 20 pixels.
    EXPECT_EQ(w.logic.mapping().cellWidth, 20u);
    EXPECT_EQ(w.logic.mapping().cellHeight, 20u);
    EXPECT_TRUE(AllUnlit(w.logic.grid()));
    EXPECT_EQ(Current(w.logic), &kWindowAlgorithms[0].drawer);
    EXPECT_EQ(w.logic.algorithm(), 0);
    EXPECT_FALSE(w.logic.CurrentFigure());
}

// Initialises each drawer directly, without the logic's commands, so the calls can reach this view
// only if building the Window made its logic the drawer's host. The drawers are shared, so each
// new Window in the loop has to take them over from the one before.
TEST(MainWindowLogic, InitialiseHostsEveryDrawer) {
    for (const Algorithm& algorithm : kWindowAlgorithms) {
        Window w;
        w.view.calls.clear();
        algorithm.drawer.Initialize({2.0f, 2.0f}, {6.0f, 5.0f});
        EXPECT_EQ(w.view.calls, (Calls{"reset", "status", "param"}));
        EXPECT_THAT(w.view.status, testing::HasSubstr(L"Initialized."));
    }
}

// The events are replayed in a fresh window, then the state and the three points are compared. The
// cursor point is listed apart from the end because presses and releases leave it alone.
struct TransitionCase {
    const char* name;
    std::vector<Event> events;
    BoardState state;
    BoardPoint start;
    BoardPoint end;
    BoardPoint cursor;
};

TEST(MainWindowLogic, PointerEventsMoveTheStateAndPoints) {
    // Short local names that keep the table below readable. Picked is not among them, since a
    // release that completes a pick has already gone on to Running when the call returns.
    const BoardState Idle = BoardState::Idle, Picking = BoardState::Picking,
                     Running = BoardState::Running;
    // Pixels 0 to 499 are on the board on both axes; -1 and 500 are off. In Idle a move without
    // keys takes the start point along. A drag needs the left button alone: with shift, control or
    // the right button held, the cursor point still follows while start and end stay. A release on
    // the board sets the end but not the cursor: after a move to (150, 250) and a release at (300,
    // 310) the end is (300, 310) and the cursor (150, 250).
    const TransitionCase cases[] = {
        {"hover follows the pointer", {Move(0, 100, 200)}, Idle, {100, 200}, kReset, {100, 200}},
        {"hover reaches both board edges", {Move(0, 0, 0), Move(0, 499, 499)}, Idle,
         {499, 499}, kReset, {499, 499}},
        {"moves off the board change nothing", {Move(0, 499, 499), Move(0, 500, 499),
         Move(0, 499, 500), Move(0, -1, 10), Move(0, 10, -1)}, Idle, {499, 499}, kReset,
         {499, 499}},
        {"a drag entering the board starts at the hover point",
         {Move(0, 100, 200), Move(kLeftButton, 150, 220)}, Picking, {100, 200}, {150, 220},
         {150, 220}},
        {"a drag entering a fresh board starts at the reset point",
         {Move(kLeftButton, 150, 220)}, Picking, kReset, {150, 220}, {150, 220}},
        {"a press fixes both points", {Move(0, 50, 60), Press(100, 200)}, Picking, {100, 200},
         {100, 200}, {50, 60}},
        {"a drag moves the end only", {Press(100, 200), Move(kLeftButton, 150, 250)}, Picking,
         {100, 200}, {150, 250}, {150, 250}},
        {"a click without motion ends idle", {Press(100, 200), Release(100, 200)}, Idle,
         {100, 200}, {100, 200}, kReset},
        {"drag and release runs", {Press(100, 200), Move(kLeftButton, 160, 260),
         Release(160, 260)}, Running, {100, 200}, {160, 260}, {160, 260}},
        {"a single-pixel drag runs", {Press(100, 200), Move(kLeftButton, 101, 200),
         Release(101, 200)}, Running, {100, 200}, {101, 200}, {101, 200}},
        {"a release off the board ends at the last end point", {Press(100, 200),
         Move(kLeftButton, 150, 250), Release(-1, 250)}, Running, {100, 200}, {150, 250},
         {150, 250}},
        {"a release away from the last move ends at the release", {Press(100, 200),
         Move(kLeftButton, 150, 250), Release(300, 310)}, Running, {100, 200}, {300, 310},
         {150, 250}},
        {"a click released off the board ends idle", {Press(100, 200), Release(100, 500)}, Idle,
         {100, 200}, {100, 200}, kReset},
        {"a press off the board is ignored", {Move(0, 100, 200), Press(-1, 200)}, Idle,
         {100, 200}, kReset, {100, 200}},
        {"a new press while picking starts again", {Press(100, 200),
         Move(kLeftButton, 150, 250), Press(300, 310)}, Picking, {300, 310}, {300, 310},
         {150, 250}},
        {"shift freezes the hover point", {Move(0, 100, 200), Move(kShift, 300, 310)}, Idle,
         {100, 200}, kReset, {300, 310}},
        {"control with the left button starts no pick", {Move(0, 100, 200),
         Move(kControl | kLeftButton, 300, 310)}, Idle, {100, 200}, kReset, {300, 310}},
        {"shift while dragging stops the end", {Press(100, 200), Move(kLeftButton, 150, 250),
         Move(kShift | kLeftButton, 300, 310)}, Picking, {100, 200}, {150, 250}, {300, 310}},
        {"both buttons held do not drag", {Press(100, 200), Move(kLeftButton | kRightButton,
         150, 250)}, Picking, {100, 200}, {100, 200}, {150, 250}},
        {"the right button held freezes the hover point", {Move(0, 100, 200),
         Move(kRightButton, 150, 250)}, Idle, {100, 200}, kReset, {150, 250}},
        {"a button released outside the window keeps picking", {Press(100, 200),
         Move(kLeftButton, 150, 250), Move(0, 300, 310)}, Picking, {100, 200}, {150, 250},
         {300, 310}},
        {"moves while running keep the figure", {Press(100, 200), Move(kLeftButton, 160, 260),
         Release(160, 260), Move(0, 300, 310), Move(kLeftButton, 320, 330)}, Running,
         {100, 200}, {160, 260}, {320, 330}},
        {"a release with no press seen picks from the hover point", {Move(0, 100, 200),
         Release(120, 200)}, Running, {100, 200}, {120, 200}, {100, 200}},
        {"the right button resets", {Press(100, 200), Move(kLeftButton, 160, 260), kRightPress},
         Idle, kReset, kReset, kReset},
        {"the right button's release does nothing", {Press(100, 200),
         Move(kLeftButton, 160, 260), kRightRelease}, Picking, {100, 200}, {160, 260},
         {160, 260}},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each row, so no row depends on the points or state the one before it
        // left.
        Window w;
        Apply(w.logic, c.events);
        EXPECT_EQ(w.logic.state(), c.state);
        EXPECT_EQ(w.logic.startPoint(), c.start);
        EXPECT_EQ(w.logic.endPoint(), c.end);
        EXPECT_EQ(w.logic.cursorPoint(), c.cursor);
    }
}

// Lights a cell directly through PlotCell, without a run, to tell the two presses apart: the one
// off the board must leave the cell lit, the one on the board must clear it.
TEST(MainWindowLogic, APressStartsFromAnEmptyBoard) {
    Window w;
    w.logic.PlotCell(3, 3, 0x00FF00);
    Apply(w.logic, Press(-1, 200));  // off the board: nothing
    EXPECT_FALSE(AllUnlit(w.logic.grid()));
    Apply(w.logic, Press(100, 200));
    EXPECT_TRUE(AllUnlit(w.logic.grid()));
}

// Holds the complete list of calls the events cause after set-up, so one call too many fails as
// surely as a missing one.
struct CallsCase {
    const char* name;
    std::vector<Event> events;
    Calls calls;
};

TEST(MainWindowLogic, PointerEventsDriveTheWindowInOrder) {
    // Leaving the board costs one redraw and further moves outside cost none, until the pointer
    // has been on the board again. A completed pick first enables the buttons, then lets the
    // drawer write its texts ("reset", "status", "param"), and redraws last so that the picture
    // shows the begun run. A release in a fresh window finds start and end equal and just redraws.
    const CallsCase cases[] = {
        {"a move on the board", {Move(0, 100, 200)}, {"coords", "redraw"}},
        {"a move off a board never entered", {Move(0, -1, 200)}, {}},
        {"leaving the board redraws once", {Move(0, 100, 200), Move(0, 100, 500),
         Move(0, 100, 501)}, {"coords", "redraw", "redraw"}},
        {"each return to the board counts again", {Move(0, 1, 1), Move(0, -1, 1),
         Move(kShift, 2, 2), Move(0, 500, 2)}, {"coords", "redraw", "redraw", "coords",
         "redraw", "redraw"}},
        {"a press", {Press(100, 200)}, {"redraw"}},
        {"a press off the board", {Press(500, 200)}, {}},
        {"a click", {Press(100, 200), Release(100, 200)}, {"redraw", "redraw"}},
        {"a pick begins the run, then draws", {Press(100, 200), Move(kLeftButton, 160, 260),
         Release(160, 260)}, {"redraw", "coords", "redraw", "enable", "reset", "status", "param",
         "redraw"}},
        {"a release in a fresh window", {Release(-1, -1)}, {"redraw"}},
        {"the right button", {kRightPress}, {"disable", "redraw"}},
        {"the right button's release", {kRightRelease}, {}},
    };
    for (const CallsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        // Drops the "coords" and "status" of the set-up, which are no answer to the events.
        w.view.calls.clear();
        Apply(w.logic, c.events);
        EXPECT_EQ(w.view.calls, c.calls);
    }
}

// The drawer gets cells with fractions, not whole ones: one pixel is 1/20 of a cell, hence dx
// 0.05. Both ends round to the same cell, hence length 00. The drag still counts as a figure, as
// its two pixels differ, and beginning the run lights no cell before the first step.
TEST(MainWindowLogic, APickInitialisesTheDrawerWithFractionalCells) {
    Window w;
    Pick(w.logic, {100, 200}, {101, 200});  // a single pixel, both in cell (4, 14)
    EXPECT_EQ(w.view.status, L"DDA Initialized.\r\nPlease Click [Next] or [Fast Forward]");
    ASSERT_EQ(w.view.parameters.size(), 1u);
    EXPECT_EQ(w.view.parameters[0], L"[Init]:dx:0.05, dy:0.00, Length:00");
    EXPECT_EQ(w.view.buttonCalls, (std::vector<bool>{true}));
    EXPECT_TRUE(AllUnlit(w.logic.grid()));
}

// A window system may draw the board from inside any call a run's beginning makes: Wine
// erases a window that waits for a repaint at once when the Parameters list drops its
// scroll bar. Such a drawing only reads, and the run begins once.
TEST(MainWindowLogic, ADrawingWhileTheRunBeginsDoesNotBeginItAgain) {
    for (const char* call : {"enable", "reset", "status", "param"}) {
        SCOPED_TRACE(call);
        Window w;
        w.view.calls.clear();
        // The view calls the hook after it records a call and before it returns to the logic, so
        // the drawing takes place in the middle of the run's beginning. If drawing made the logic
        // begin the run as well, the extra calls would appear in the list compared below.
        w.view.hook = [&](const std::string& made) {
            if (made == call) w.view.Draw();
        };
        Pick(w.logic, {100, 200}, {160, 260});
        EXPECT_EQ(w.view.calls, (Calls{"redraw", "coords", "redraw", "enable", "reset", "status",
                                       "param", "redraw"}));
        EXPECT_EQ(w.logic.state(), BoardState::Running);
        EXPECT_EQ(w.view.parameters.size(), 1u);
    }
}

// Once a run has begun, a press on the board gets a status text and changes nothing else. The two
// steps first light cells and add lines, so that a board or list wrongly cleared by the press
// would show.
TEST(MainWindowLogic, APressWhileRunningIsRefused) {
    Window w;
    Pick(w.logic, {100, 200}, {300, 260});
    w.logic.NextStepCommand();
    w.logic.NextStepCommand();
    // Copies, taken before the press; a reference to the grid or the list would follow later
    // changes and compare equal to itself.
    const BoardGrid grid = w.logic.grid();
    const auto parameters = w.view.parameters;
    const std::wstring coordinates = w.view.coordinates;
    w.view.calls.clear();

    Apply(w.logic, Press(400, 400));
    EXPECT_EQ(w.view.calls, (Calls{"status"}));
    EXPECT_EQ(w.view.status, kRefusal);
    EXPECT_EQ(w.view.coordinates, coordinates);
    EXPECT_EQ(w.view.parameters, parameters);

    // The coordinates are not compared after this, because a move rewrites that line even while a
    // figure runs. Start, end, cells and lines must hold through the whole second drag.
    Apply(w.logic, {Move(kLeftButton, 450, 420), Release(450, 420), Press(-1, 0)});
    EXPECT_EQ(w.logic.state(), BoardState::Running);
    EXPECT_EQ(w.logic.startPoint(), (BoardPoint{100, 200}));
    EXPECT_EQ(w.logic.endPoint(), (BoardPoint{300, 260}));
    EXPECT_EQ(w.logic.grid(), grid);
    EXPECT_EQ(w.view.status, kRefusal);
    EXPECT_EQ(w.view.parameters, parameters);
    EXPECT_EQ(w.view.buttonCalls, (std::vector<bool>{true}));  // the one from the pick
}

// Brings a fresh window into a board state, with lit cells where a drawer ran.
struct StateCase {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing;
    // whatever a state needs has to come from the Window passed in.
    void (*reach)(Window&);
};

// Running appears three times, as begun, partly stepped and finished, since these differ in lit
// cells, lines and buttons. Picked has no entry: it gives way to Running before the release
// returns.
const StateCase kEveryState[] = {
    {"idle", [](Window& w) { Apply(w.logic, Move(0, 100, 200)); }},
    {"picking", [](Window& w) { Apply(w.logic, {Press(100, 200), Move(kLeftButton, 150, 250)}); }},
    {"running", [](Window& w) { Pick(w.logic, {100, 200}, {150, 250}); }},
    {"stepping",
     [](Window& w) {
         Pick(w.logic, {100, 200}, {150, 250});
         w.logic.NextStepCommand();
     }},
    {"finished",
     [](Window& w) {
         Pick(w.logic, {100, 200}, {150, 250});
         w.logic.FastForwardCommand();
     }},
};

// What every reset leaves: an empty board in Idle with the three points at (24, 24), the
// two texts and the Parameters lines as they were before it.
struct TextsBefore {
    // Copies the texts, so it has to be built after the state is reached and before the reset;
    // built later it would compare the reset's result with itself.
    explicit TextsBefore(const RecordingView& view)
        : status(view.status), coordinates(view.coordinates), parameters(view.parameters) {}
    std::wstring status;
    std::wstring coordinates;
    std::vector<std::wstring> parameters;
};

// The coordinates line is expected to go stale: the points are back at (24, 24) while the text
// still names the cells of the last move. The algorithm is left to the callers, because a reset by
// SelectAlgorithm may change it and the others may not.
void ExpectResetKeepingTexts(const Window& w, const TextsBefore& before) {
    EXPECT_EQ(w.logic.state(), BoardState::Idle);
    EXPECT_EQ(w.logic.startPoint(), kReset);
    EXPECT_EQ(w.logic.endPoint(), kReset);
    EXPECT_EQ(w.logic.cursorPoint(), kReset);
    EXPECT_TRUE(AllUnlit(w.logic.grid()));
    EXPECT_EQ(w.view.status, before.status);
    EXPECT_EQ(w.view.coordinates, before.coordinates);
    EXPECT_EQ(w.view.parameters, before.parameters);
}

// The two ways to reset must behave alike from each state: the buttons are disabled and the board
// is drawn once, even in Idle where nothing was running.
TEST(MainWindowLogic, RightButtonAndClearResetFromEveryState) {
    using Reset = void (*)(MainWindowLogic&);
    const Reset resets[] = {[](MainWindowLogic& l) { l.RightButtonPressed(); },
                            [](MainWindowLogic& l) { l.ClearCommand(); }};
    for (Reset reset : resets) {
        for (const StateCase& s : kEveryState) {
            SCOPED_TRACE(s.name);
            Window w;
            s.reach(w);
            const TextsBefore before(w.view);
            w.view.calls.clear();

            reset(w.logic);
            EXPECT_EQ(w.view.calls, (Calls{"disable", "redraw"}));
            ExpectResetKeepingTexts(w, before);
            EXPECT_EQ(Current(w.logic), &kWindowAlgorithms[0].drawer);
        }
    }
}

// The type_info member is a reference, which is sound because objects named by typeid live until
// the program ends; it also means that a row has to set it.
struct AlgorithmCase {
    const wchar_t* label;
    const std::type_info& drawer;
    ShapeKind shape;
    const wchar_t* initMessage;
};

TEST(MainWindowLogic, EachListEntryRunsTheAlgorithmItNames) {
    const AlgorithmCase cases[] = {
        {L"Line:DDA", typeid(CLineDDA), ShapeKind::Line, L"DDA Initialized."},
        {L"Line:Bresenham", typeid(BresenhamLine), ShapeKind::Line, L"Bresenham Initialized."},
        {L"Circule:Bresenham", typeid(BresenhamCir), ShapeKind::Circle, L"Bresenham Initialized."},
        {L"Circule:Mid-Point", typeid(MidPtCir), ShapeKind::Circle, L"Mid-Point Initialized."},
        {L"Ellipse:Mid-Point", typeid(MidPtEllipse), ShapeKind::Ellipse, L"Mid-Point Initialized."},
    };
    // Stops before the loop if the list and the table differ in length, as the loop indexes both
    // with the same number.
    ASSERT_EQ(kWindowAlgorithms.size(), std::size(cases));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const AlgorithmCase& c = cases[i];
        SCOPED_TRACE(i);
        EXPECT_STREQ(kWindowAlgorithms[i].label, c.label);
        Window w;
        w.logic.SelectAlgorithm(i);
        EXPECT_EQ(Current(w.logic), &kWindowAlgorithms[i].drawer);
        // Applied to an object of a polymorphic class, typeid gives its actual class, so this
        // checks the class behind the GeneralDrawer reference and not just its place in the list.
        EXPECT_EQ(typeid(*Current(w.logic)), c.drawer);
        EXPECT_EQ(w.logic.algorithm(), i);
        EXPECT_EQ(w.logic.shapeKind(), c.shape);
        Pick(w.logic, {100, 200}, {180, 260});
        // The drawer's own message is followed by the hint about the buttons, so the text also
        // proves that the chosen drawer, not another, was initialised by the pick.
        EXPECT_EQ(w.view.status,
                  std::wstring(c.initMessage) + L"\r\nPlease Click [Next] or [Fast Forward]");
    }
}

// Tries each state with each index, 5 by 5, including index 0, which is already selected in these
// windows. Selecting the current algorithm again is a full reset too, not a shortcut that returns
// early.
TEST(MainWindowLogic, ChangingTheAlgorithmResetsTheBoardAndKeepsTheTexts) {
    for (const StateCase& s : kEveryState) {
        for (int index = 0; index < static_cast<int>(kWindowAlgorithms.size()); ++index) {
            SCOPED_TRACE(testing::Message() << s.name << " -> " << index);
            Window w;
            s.reach(w);
            const TextsBefore before(w.view);
            w.view.calls.clear();

            w.logic.SelectAlgorithm(index);
            EXPECT_EQ(w.view.calls, (Calls{"disable", "redraw"}));
            EXPECT_EQ(Current(w.logic), &kWindowAlgorithms[index].drawer);
            EXPECT_EQ(w.logic.shapeKind(), kWindowAlgorithms[index].shape);
            ExpectResetKeepingTexts(w, before);
        }
    }
}

TEST(MainWindowLogic, NoSelectionKeepsTheAlgorithmButStillResets) {
    // The two nearest values outside the list: one below the first index and one past the last.
    for (int index : {-1, static_cast<int>(kWindowAlgorithms.size())}) {
        SCOPED_TRACE(index);
        Window w;
        // Chooses the last entry rather than the first, so that a fall back to the default
        // algorithm 0 would be noticed.
        w.logic.SelectAlgorithm(4);
        Pick(w.logic, {100, 200}, {180, 260});
        w.logic.NextStepCommand();
        w.view.calls.clear();

        w.logic.SelectAlgorithm(index);
        EXPECT_EQ(Current(w.logic), &kWindowAlgorithms[4].drawer);
        EXPECT_EQ(w.logic.algorithm(), 4);
        EXPECT_EQ(w.logic.shapeKind(), ShapeKind::Ellipse);
        EXPECT_EQ(w.view.calls, (Calls{"disable", "redraw"}));
        EXPECT_EQ(w.logic.state(), BoardState::Idle);
        EXPECT_EQ(w.logic.endPoint(), kReset);
        EXPECT_TRUE(AllUnlit(w.logic.grid()));
    }
}

// Each row's line is what stands in the view after its last event, which need not be the event
// that wrote it.
struct CoordinatesCase {
    std::vector<Event> events;
    const wchar_t* line;
};

TEST(MainWindowLogic, TheCoordinatesLineNamesNearestCells) {
    // A pixel's cell is x / 20 - 1 and 24 - y / 20, rounded. (29, 10) gives 0.45 and 23.5, shown
    // as (0,24); (30, 11) gives 0.5 and 23.45, shown as (1,23). At the rim the result is held
    // within 0 to 24: pixel (0, 0) would be column -1 and shows 0, and pixel row 499 would be
    // -0.95 and shows 0. The end stays at (0,23) while hovering because only the start follows.
    const CoordinatesCase cases[] = {
        {{Move(0, 0, 0)}, L"Current:(0,24) Start:(0,24) End:(0,23)"},
        {{Move(0, 29, 10)}, L"Current:(0,24) Start:(0,24) End:(0,23)"},
        {{Move(0, 30, 11)}, L"Current:(1,23) Start:(1,23) End:(0,23)"},
        {{Move(0, 489, 470)}, L"Current:(23,1) Start:(23,1) End:(0,23)"},
        {{Move(0, 490, 471)}, L"Current:(24,0) Start:(24,0) End:(0,23)"},
        {{Move(0, 499, 499)}, L"Current:(24,0) Start:(24,0) End:(0,23)"},
        {{Press(100, 200), Move(kLeftButton, 260, 480)}, L"Current:(12,0) Start:(4,14) End:(12,0)"},
        {{Move(kShift, 260, 480)}, L"Current:(12,0) Start:(0,23) End:(0,23)"},
        // Only moves rewrite the line: a press, a release or a reset leave it stale.
        {{Move(0, 100, 200), Press(300, 310)}, L"Current:(4,14) Start:(4,14) End:(0,23)"},
        {{Move(0, 100, 200), kRightPress}, L"Current:(4,14) Start:(4,14) End:(0,23)"},
        {{Press(100, 200), Move(kLeftButton, 260, 480), Release(300, 300)},
         L"Current:(12,0) Start:(4,14) End:(12,0)"},
    };
    for (const CoordinatesCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        Window w;
        Apply(w.logic, c.events);
        EXPECT_EQ(w.view.coordinates, c.line);
    }
}

// The algorithm is an index into kWindowAlgorithms; from and to are the dragged pixels, which for
// circles and ellipses may differ from the points expected afterwards.
struct SnapCase {
    const char* name;
    int algorithm;
    BoardPoint from;
    BoardPoint to;
    BoardPoint start;  // where the points are once the run is drawn
    BoardPoint end;
    const wchar_t* line;  // after the next move, to (300, 300)
};

TEST(MainWindowLogic, RunningCirclesAndEllipsesSitOnTheDrawersPoints) {
    // A cell (x, y) stands at pixel ((x + 1) * 20, (24 - y) * 20), so centre (5, 5) is (120, 380).
    // The first circle's radius is 40 / 20 = 2, its end row 5 + 2 = 7 and its end pixel (120,
    // 340). Near the top 23 + 3 = 26 exceeds row 24, so the end goes to row 20, pixel (220, 80).
    // The ellipse's ends round to (5, 5) and (9, 9).
    const SnapCase cases[] = {
        // Centre (5.25, 4.85) rounds to (5, 5); the radius of 2 cells ends straight above.
        {"circle", 3, {125, 383}, {165, 383}, {120, 380}, {120, 340},
         L"Current:(14,9) Start:(5,5) End:(5,7)"},
        // A radius of 3 cells from row 23 does not fit above, so the end lies below.
        {"circle near the top", 2, {220, 20}, {280, 20}, {220, 20}, {220, 80},
         L"Current:(14,9) Start:(10,23) End:(10,20)"},
        {"ellipse", 4, {125, 383}, {205, 303}, {120, 380}, {200, 300},
         L"Current:(14,9) Start:(5,5) End:(9,9)"},
        {"line, left as dragged", 1, {125, 383}, {205, 303}, {125, 383}, {205, 303},
         L"Current:(14,9) Start:(5,5) End:(9,9)"},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.logic.SelectAlgorithm(c.algorithm);
        Pick(w.logic, c.from, c.to);
        EXPECT_EQ(w.logic.startPoint(), c.start);
        EXPECT_EQ(w.logic.endPoint(), c.end);
        // Beginning the run moves the points but does not rewrite the coordinates line; this move
        // makes the line show them. It lands in cell (300/20 - 1, 24 - 300/20) = (14, 9) and
        // leaves the running figure alone.
        Apply(w.logic, Move(0, 300, 300));
        EXPECT_EQ(w.view.coordinates, c.line);
    }
}

struct FigureCase {
    int algorithm;
    BoardPoint from;
    BoardPoint to;
};

// Runs the same figure twice, step by step and in one command, and expects the same cells, texts
// and points. One figure for each of the five algorithms, the second drawn from right to left.
TEST(MainWindowLogic, FastForwardEndsLikeRepeatedNextStep) {
    const FigureCase cases[] = {
        {0, {100, 200}, {400, 120}}, {1, {400, 120}, {100, 200}}, {2, {250, 250}, {250, 330}},
        {3, {250, 250}, {330, 250}}, {4, {100, 100}, {300, 260}},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.algorithm);
        Window stepped;
        stepped.logic.SelectAlgorithm(c.algorithm);
        Pick(stepped.logic, c.from, c.to);
        // Forgets the "enable" of the pick, so the loop below can take the next button call as the
        // sign that the last step has been taken.
        stepped.view.buttonCalls.clear();
        int steps = 0;
        while (stepped.view.buttonCalls.empty()) {
            stepped.view.calls.clear();
            stepped.logic.NextStepCommand();
            ++steps;
            // Ends the test instead of looping for ever if no step disables the buttons.
            ASSERT_LT(steps, 1000);
        }
        // The step that finishes (explanation, its line, "Finished") disables the buttons
        // before its drawing.
        EXPECT_EQ(stepped.view.calls,
                  (Calls{"status", "param", "status", "disable", "redraw"}));
        EXPECT_EQ(stepped.view.buttonCalls, (std::vector<bool>{false}));
        EXPECT_EQ(stepped.view.status, L"Finished\r\n");

        Window forwarded;  // hosts the drawers from here on
        forwarded.logic.SelectAlgorithm(c.algorithm);
        Pick(forwarded.logic, c.from, c.to);
        forwarded.view.calls.clear();
        forwarded.view.buttonCalls.clear();
        // Fast forward may write many texts but must draw the board once, after the buttons are
        // disabled, however many steps it takes.
        const int redraws = forwarded.view.redraws;
        forwarded.logic.FastForwardCommand();
        EXPECT_EQ(forwarded.view.redraws, redraws + 1);
        ASSERT_GE(forwarded.view.calls.size(), 2u);
        EXPECT_EQ(Calls(forwarded.view.calls.end() - 2, forwarded.view.calls.end()),
                  (Calls{"disable", "redraw"}));
        EXPECT_EQ(forwarded.view.buttonCalls, (std::vector<bool>{false}));

        EXPECT_EQ(forwarded.logic.grid(), stepped.logic.grid());
        EXPECT_EQ(forwarded.view.status, stepped.view.status);
        EXPECT_EQ(forwarded.view.parameters, stepped.view.parameters);
        // Each step adds one line, and the drawer's initialisation added the one before them.
        EXPECT_EQ(forwarded.view.parameters.size(), static_cast<std::size_t>(steps) + 1);
        EXPECT_EQ(forwarded.logic.state(), BoardState::Running);
        EXPECT_EQ(forwarded.logic.startPoint(), stepped.logic.startPoint());
        EXPECT_EQ(forwarded.logic.endPoint(), stepped.logic.endPoint());
    }
}

TEST(MainWindowLogic, StepsLightCellsInTheDrawersColour) {
    Window w;
    Pick(w.logic, {100, 200}, {400, 120});  // cells (4, 14) to (19, 18)
    w.logic.NextStepCommand();
    const COLORREF colour = w.logic.currentDrawer().color;
    const BoardGrid& cells = w.logic.grid();
    // Goes through the whole board, so a cell lit in the wrong place fails as well as one missing:
    // the first step may light the starting cell (4, 14) and no other.
    for (int x = 0; x < kGridCells; ++x)
        for (int y = 0; y < kGridCells; ++y)
            EXPECT_EQ(cells.At(x, y), x == 4 && y == 14 ? colour : kUnlitCell) << x << "," << y;
}

// The texts and cells of a figure run by a drawer of its own, as a window would show them
// after `steps` steps.
struct Shown {
    std::wstring status;
    std::vector<std::wstring> parameters;
    BoardGrid grid;
};

// The least a drawer needs to run: it stores what the drawer writes and has no states, buttons or
// redraws. Results gathered here therefore do not depend on the logic under test.
class ShownHost final : public DrawerHost {
public:
    void PlotCell(int x, int y, COLORREF colour) override { shown.grid.PlotCell(x, y, colour); }
    void SetStatusText(const std::wstring& text) override { shown.status = text; }
    void ResetParameters() override { shown.parameters.clear(); }
    void AddParameter(const std::wstring& text) override { shown.parameters.push_back(text); }
    Shown shown;
};

// Takes one step for each colour given; an empty list gives what stands after Initialize, before
// the first step. The caller must not ask for more steps than the figure has if the result is to
// match a window's.
Shown RunAlone(int algorithm, CellPoint first, CellPoint second,
               const std::vector<COLORREF>& stepColours) {
    ShownHost host;
    // A new drawer from the entry's factory, because stepping the shared one would disturb the
    // window being compared. The host is declared first and so outlives the drawer that refers to
    // it.
    const OwnDrawer drawer = kWindowAlgorithms[algorithm].makeDrawer();
    drawer->SetHost(host);
    drawer->Initialize(first, second);
    for (COLORREF colour : stepColours) {
        // The colour must be set before the step, as a step plots in the colour the drawer has at
        // that moment.
        drawer->SetColor(colour);
        drawer->NextStep();
    }
    return host.shown;
}

void ExpectShows(const Window& w, const Shown& expected) {
    EXPECT_EQ(w.view.status, expected.status);
    EXPECT_EQ(w.view.parameters, expected.parameters);
    EXPECT_EQ(w.logic.grid(), expected.grid);
}

TEST(MainWindowLogic, TheRunBeginsOnceBeforeTheFirstPicture) {
    Window w;
    // The hook runs before the view composes its picture, so this looks at the state each drawing
    // would meet. Picked there would mean that the board is drawn before its run has begun.
    w.view.hook = [&](const std::string& call) {
        if (call == "redraw") {
            EXPECT_NE(w.logic.state(), BoardState::Picked) << "drawn unbegun";
        }
    };
    Pick(w.logic, {66, 398}, {234, 322});
    EXPECT_EQ(w.logic.state(), BoardState::Running);
    EXPECT_EQ(std::count(w.view.calls.begin(), w.view.calls.end(), "enable"), 1);
    // The pixels are the cells (2.3, 4.1) and (10.7, 7.9): dx is 8.40, and 3.8 / 8.4 gives the dy
    // of 0.45 for one unit of x. The ends round to columns 2 and 11, 9 apart, which makes 10 steps
    // with both ends counted.
    EXPECT_EQ(w.view.parameters, (std::vector<std::wstring>{L"[Init]:dx:8.40, dy:0.45, Length:09"}));
    ASSERT_TRUE(w.logic.CurrentFigure());
    EXPECT_EQ(w.logic.TotalSteps(), 10);
    w.view.calls.clear();
    w.view.Draw();
    EXPECT_TRUE(w.view.calls.empty()) << "a drawing asks nothing of the window";
}

TEST(MainWindowLogic, TheFigureKeepsItsPointsAndTheColourOfEachStep) {
    Window w;
    w.logic.SelectAlgorithm(3);
    Pick(w.logic, {125, 383}, {165, 383});  // snapped onto (120, 380) and (120, 340)
    ASSERT_TRUE(w.logic.CurrentFigure());
    // A reference into the logic, so it is used only before ClearCommand below, which drops the
    // figure.
    const Figure& figure = *w.logic.CurrentFigure();
    EXPECT_EQ(figure.algorithm, 3);
    EXPECT_FALSE(figure.typed);
    // The figure remembers the pixels as dragged, although the start and end points have been
    // snapped. Its cells keep the fractions too: 125/20 - 1 = 5.25 and 24 - 383/20 = 4.85.
    EXPECT_EQ(figure.from, (BoardPoint{125, 383}));
    EXPECT_EQ(figure.to, (BoardPoint{165, 383}));
    EXPECT_EQ(figure.first, (CellPoint{5.25f, 4.85f}));
    EXPECT_EQ(figure.second, (CellPoint{7.25f, 4.85f}));
    EXPECT_TRUE(w.logic.StepsLeft());
    EXPECT_FALSE(w.logic.CanStepBack());

    GeneralDrawer& drawer = w.logic.currentDrawer();
    const COLORREF orange = drawer.color;
    w.logic.NextStepCommand();
    drawer.SetColor(0x0000FF);
    w.logic.FastForwardCommand();
    // Put back before the colours are checked, which also shows that StepColour returns what was
    // recorded when the step was taken and not the drawer's present colour.
    drawer.SetColor(orange);
    // The first parameters line comes from initialisation, so the number of steps is one less than
    // the number of lines.
    const int steps = static_cast<int>(w.view.parameters.size()) - 1;
    std::vector<COLORREF> colours(static_cast<std::size_t>(steps), 0x0000FF);
    colours[0] = orange;
    // Steps count from 1 while the vector counts from 0, hence k - 1. Step 1 was taken in the
    // first colour and the rest, by fast forward, in the second.
    for (int k = 1; k <= steps; ++k) EXPECT_EQ(w.logic.Run().StepColour(k), colours[k - 1]) << k;
    EXPECT_EQ(w.logic.StepsTaken(), steps);
    EXPECT_FALSE(w.logic.StepsLeft());
    // Steps past the end (a command the buttons no longer offer) take none.
    w.logic.NextStepCommand();
    EXPECT_EQ(w.logic.StepsTaken(), steps);

    w.logic.ClearCommand();
    EXPECT_FALSE(w.logic.CurrentFigure());
    EXPECT_EQ(w.logic.StepsTaken(), 0);
}

// Takes a figure to its end, then steps back to its beginning, and compares the window after each
// step back with a separate drawer run from the start over the steps that remain.
TEST(MainWindowLogic, StepBackRunsTheFigureAgainToTheStepBefore) {
    const FigureCase cases[] = {
        {0, {100, 200}, {400, 120}}, {1, {400, 120}, {100, 200}}, {2, {250, 250}, {250, 330}},
        {3, {250, 250}, {330, 250}}, {4, {100, 100}, {300, 260}},
    };
    ASSERT_EQ(std::size(cases), kWindowAlgorithms.size());
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.algorithm);
        Window w;
        w.logic.SelectAlgorithm(c.algorithm);
        Pick(w.logic, c.from, c.to);
        // Every other step in another colour; the drawer keeps the colour it has now.
        GeneralDrawer& drawer = w.logic.currentDrawer();
        std::vector<COLORREF> colours;
        while (w.logic.StepsLeft()) {
            // Steps 1, 3, 5 get 0x0000FF and steps 2, 4, 6 get 0x00FF00, so a step drawn again in
            // a neighbour's colour is noticed.
            const COLORREF colour = colours.size() % 2 ? 0x00FF00 : 0x0000FF;
            drawer.SetColor(colour);
            colours.push_back(colour);
            w.logic.NextStepCommand();
        }
        // A third colour, used by no step: it must neither appear in the cells after a step back
        // nor be replaced by a recorded one.
        drawer.SetColor(0xABCDEF);
        const Figure figure = *w.logic.CurrentFigure();
        const BoardPoint start = w.logic.startPoint();
        const BoardPoint end = w.logic.endPoint();
        while (!colours.empty()) {
            // The list always holds the colours of the steps that should remain. With three steps
            // taken, the first pass drops the third colour and expects the picture of two steps;
            // the last pass leaves none and expects the freshly begun run.
            colours.pop_back();
            w.view.calls.clear();
            w.view.buttonCalls.clear();
            w.logic.StepBack();
            SCOPED_TRACE(colours.size());
            ExpectShows(w, RunAlone(c.algorithm, figure.first, figure.second, colours));
            // Each step back reports the buttons as enabled, not just the first one away from the
            // finished figure.
            EXPECT_EQ(w.view.buttonCalls, (std::vector<bool>{true}));
            EXPECT_EQ(w.view.calls.back(), "redraw");
            EXPECT_EQ(w.logic.StepsTaken(), static_cast<int>(colours.size()));
            EXPECT_TRUE(w.logic.StepsLeft());
            EXPECT_EQ(w.logic.CanStepBack(), !colours.empty());
            EXPECT_EQ(drawer.color, 0xABCDEFu);
            EXPECT_EQ(w.logic.state(), BoardState::Running);
            EXPECT_EQ(w.logic.startPoint(), start);
            EXPECT_EQ(w.logic.endPoint(), end);
        }
        w.view.calls.clear();
        w.logic.StepBack();  // at the start: nothing
        EXPECT_EQ(w.view.calls, Calls{});
        drawer.SetColor(kDefaultDrawerColour);  // the drawers outlive the test
    }
}

// Compares PickFigure with the events of a real drag, including the cursor point and coordinates
// line that a drag's move sets, for each algorithm.
TEST(MainWindowLogic, PickFigureIsADragFromOnePointToTheOther) {
    for (int algorithm = 0; algorithm < static_cast<int>(kWindowAlgorithms.size()); ++algorithm) {
        SCOPED_TRACE(algorithm);
        Window dragged;
        dragged.logic.SelectAlgorithm(algorithm);
        Pick(dragged.logic, {125, 383}, {205, 303});
        Window picked;
        picked.logic.SelectAlgorithm(algorithm);
        picked.logic.PickFigure({125, 383}, {205, 303});
        EXPECT_EQ(picked.logic.state(), BoardState::Running);
        EXPECT_EQ(picked.logic.startPoint(), dragged.logic.startPoint());
        EXPECT_EQ(picked.logic.endPoint(), dragged.logic.endPoint());
        EXPECT_EQ(picked.logic.cursorPoint(), dragged.logic.cursorPoint());
        EXPECT_EQ(picked.view.coordinates, dragged.view.coordinates);
        EXPECT_EQ(picked.view.parameters, dragged.view.parameters);
        EXPECT_EQ(picked.view.buttonCalls.back(), true);
        // Picking again while it runs replaces the figure.
        picked.logic.NextStepCommand();
        // Unlike a press, PickFigure is not refused while a figure runs. Two equal pixels are no
        // figure, so what remains is an empty board in Idle with the buttons disabled and the old
        // figure gone.
        picked.logic.PickFigure({300, 300}, {300, 300});
        EXPECT_EQ(picked.logic.state(), BoardState::Idle);
        EXPECT_FALSE(picked.logic.CurrentFigure());
        EXPECT_FALSE(picked.logic.StepsLeft());
        EXPECT_EQ(picked.view.buttonCalls.back(), false);
        EXPECT_TRUE(AllUnlit(picked.logic.grid()));
    }
}

TEST(MainWindowLogic, ATypedFigureGivesTheDrawerItsCellsAsTheyAre) {
    Window w;
    // Between two pixels: no drag could hand the drawer this point.
    w.logic.PickTypedFigure({2.33f, 4.1f}, {10.7f, 7.9f});
    // Asserted rather than expected, because CurrentFigure is dereferenced below.
    ASSERT_EQ(w.logic.state(), BoardState::Running);
    ExpectShows(w, RunAlone(0, {2.33f, 4.1f}, {10.7f, 7.9f}, {}));
    const Figure& figure = *w.logic.CurrentFigure();
    EXPECT_TRUE(figure.typed);
    EXPECT_EQ(figure.first, (CellPoint{2.33f, 4.1f}));
    // x is (2.33 + 1) * 20 = 66.6, rounded to 67, and y is (24 - 4.1) * 20 = 398. The rounding
    // affects these pixels only; the drawer and the figure's first cell keep 2.33.
    EXPECT_EQ(figure.from, (BoardPoint{67, 398}));  // the nearest board pixels
    EXPECT_EQ(figure.to, (BoardPoint{234, 322}));
    EXPECT_EQ(w.view.coordinates, L"Current:(11,8) Start:(2,4) End:(11,8)");

    // One point typed twice is a figure too, as the drawers take it.
    w.logic.PickTypedFigure({3, 3}, {3, 3});
    EXPECT_EQ(w.logic.state(), BoardState::Running);
    w.logic.FastForwardCommand();
    ExpectShows(w, RunAlone(0, {3, 3}, {3, 3}, {w.logic.currentDrawer().color}));
    // Far off the board the points stay whole numbers of pixels.
    EXPECT_TRUE(w.logic.PickTypedFigure({-1.0e6f, 1.0e6f}, {-1.0e6f + 5, 1.0e6f}));
    EXPECT_EQ(w.logic.CurrentFigure()->from, (BoardPoint{-19999980, -19999520}));
    // A figure of more than kMaxSteps steps is refused, and the board keeps its own.
    const std::vector<std::string> calls = w.view.calls;
    // The ends are two million cells apart. The refusal must come before anything is reset, so the
    // call list is unchanged and the previous figure, 5 cells long and thus 6 steps, is still the
    // current one.
    EXPECT_FALSE(w.logic.PickTypedFigure({-1.0e6f, 1.0e6f}, {1.0e6f, -1.0e6f}));
    EXPECT_EQ(w.view.calls, calls);
    EXPECT_EQ(w.logic.CurrentFigure()->from, (BoardPoint{-19999980, -19999520}));
    EXPECT_EQ(w.logic.TotalSteps(), 6);
}

// LastStepCells lists each cell once, however often the step plotted it, and leaves out those off
// the board. It is empty before the first step and after a reset.
TEST(MainWindowLogic, TheLastStepsCellsAreTheBoardCellsItLit) {
    Window w;
    w.logic.SelectAlgorithm(3);
    Pick(w.logic, {260, 40}, {340, 40});  // centre (12, 22), radius 4: the top row is off
    EXPECT_TRUE(w.logic.LastStepCells().empty());
    w.logic.NextStepCommand();
    // x = 0: eight plots on four cells, (12, 26) above the board left out.
    EXPECT_EQ(w.logic.LastStepCells(),
              (std::vector<GridCell>{{12, 18}, {16, 22}, {8, 22}}));
    w.logic.NextStepCommand();
    const std::vector<GridCell> second = w.logic.LastStepCells();
    // The second step is at offset (1, 4), whose eight mirrored cells are all different. Two of
    // them, (11, 26) and (13, 26), lie above the board, which leaves 6.
    EXPECT_EQ(second.size(), 6u);
    w.logic.NextStepCommand();
    w.logic.StepBack();
    // After stepping back from step 3 the list must be that of step 2, not that of the step
    // undone.
    EXPECT_EQ(w.logic.LastStepCells(), second);
    w.logic.ClearCommand();
    EXPECT_TRUE(w.logic.LastStepCells().empty());
}

}  // namespace
}  // namespace gridwell

namespace gridwell {
namespace {

// Going to a step reads the run: a step back drops the lines after it, a jump forward adds
// those it lacks, and either way one status text, one board and the buttons follow.
TEST(MainWindowLogic, GoingToAStepShowsWhatTakingTheStepsShows) {
    Window stepped;
    stepped.logic.SelectAlgorithm(1);
    Pick(stepped.logic, {60, 420}, {480, 100});
    const int last = stepped.logic.TotalSteps();
    // The targets 3, 7 and last - 7 below need a run long enough for a jump from 7 to the end to
    // be a real one.
    ASSERT_GT(last, 10);
    // after[k] holds what the window shows with k steps taken; entry 0 is the run just begun, so
    // there is one entry more than there are steps.
    std::vector<Shown> after{{stepped.view.status, stepped.view.parameters, stepped.logic.grid()}};
    while (stepped.logic.StepsLeft()) {
        stepped.logic.NextStepCommand();
        after.push_back({stepped.view.status, stepped.view.parameters, stepped.logic.grid()});
    }
    ASSERT_EQ(static_cast<int>(after.size()), last + 1);

    // Built once the first window has finished, because it takes over the shared drawers; from
    // here on the first window's results are read from the copies.
    Window w;
    w.logic.SelectAlgorithm(1);
    Pick(w.logic, {60, 420}, {480, 100});
    // The order matters, as each target starts from where the one before ended: from 0 to the end,
    // back to 3, back to 0, on to 7, 7 again with no calls, past the end, and below zero. Going
    // back is one "drop" for any distance, while going forward adds a line for each step: from 7
    // to the end, last - 7 of them.
    for (const auto& [to, calls] : {std::pair{last, Calls(last, "param")}, {3, {"drop"}},
                                   {0, {"drop"}}, {7, Calls(7, "param")}, {7, {}},
                                   {last + 5, Calls(last - 7, "param")}, {-1, {"drop"}}}) {
        SCOPED_TRACE(to);
        // Targets outside the run are held to its ends, so last + 5 means the last step and -1 the
        // beginning.
        const int k = std::clamp(to, 0, last);
        const bool moves = k != w.logic.StepsTaken();
        w.view.calls.clear();
        w.logic.GoToStep(to);
        if (moves) {
            Calls wanted = calls;
            // The buttons are enabled at any step but the last, step 0 included, and are set
            // before the board is drawn.
            wanted.insert(wanted.end(), {"status", k < last ? "enable" : "disable", "redraw"});
            EXPECT_EQ(w.view.calls, wanted);
        } else {
            EXPECT_TRUE(w.view.calls.empty());
        }
        EXPECT_EQ(w.logic.StepsTaken(), k);
        EXPECT_EQ(w.logic.StepsLeft(), k < last);
        EXPECT_EQ(w.view.status, after[k].status);
        EXPECT_EQ(w.view.parameters, after[k].parameters);
        EXPECT_EQ(w.logic.grid(), after[k].grid);
    }
}

TEST(MainWindowLogic, ANewColourDrawsOnlyTheStepsNotYetTaken) {
    Window w;
    Pick(w.logic, {60, 420}, {200, 360});
    w.logic.NextStepCommand();
    w.logic.NextStepCommand();
    // A copy of the board after two steps, compared twice: right after the colour changes and
    // again after running to the end and returning.
    const BoardGrid two = w.logic.grid();
    w.logic.SetDrawingColour(0x00FF00);
    EXPECT_EQ(w.logic.grid(), two) << "cells already lit keep their colour";
    w.logic.FastForwardCommand();
    // Steps 1 and 2 were taken before the change, so step 2 keeps the default colour and step 3 is
    // the first with the new one. Returning to step 2 therefore has to give the old picture
    // exactly.
    EXPECT_EQ(w.logic.Run().StepColour(2), kDefaultDrawerColour);
    EXPECT_EQ(w.logic.Run().StepColour(3), 0x00FF00u);
    w.logic.GoToStep(2);
    EXPECT_EQ(w.logic.grid(), two);
    w.logic.SetDrawingColour(kDefaultDrawerColour);  // the drawers outlive the test
}

TEST(MainWindowLogic, OpeningAFigureIsPickingItAndGoingToItsStep) {
    Window byHand;
    byHand.logic.SelectAlgorithm(4);
    // Also changes the shared drawer, which outlasts both windows; the last line of the test puts
    // its colour back.
    byHand.logic.SetDrawingColour(0x123456);
    Pick(byHand.logic, {120, 360}, {320, 250});
    for (int i = 0; i < 5; ++i) byHand.logic.NextStepCommand();

    // Takes over the shared drawers, so the first window has to have its five steps behind it;
    // afterwards it is only read.
    Window opened;
    // In order: the algorithm, the colour, whether the figure was typed, the two dragged pixels,
    // the two typed cells and the step to go to. The cells stay empty here because the figure was
    // not typed, and in the order below it is the pixels that do.
    FigureOrder order{4, 0x123456, false, {120, 360}, {320, 250}, {}, {}, 5};
    EXPECT_TRUE(opened.logic.OpenFigure(order));
    EXPECT_EQ(opened.logic.algorithm(), 4);
    EXPECT_EQ(opened.logic.StepsTaken(), 5);
    EXPECT_EQ(opened.view.status, byHand.view.status);
    EXPECT_EQ(opened.view.parameters, byHand.view.parameters);
    EXPECT_EQ(opened.logic.grid(), byHand.logic.grid());

    // A typed figure of more steps than a run takes changes nothing, not even the algorithm.
    opened.view.calls.clear();
    // Asks for 200000 cells in a row, with another algorithm and colour than the current ones, so
    // that a setting applied before the length is checked would show in the checks that follow.
    const FigureOrder tooLong{0, 0x00FF00, true, {}, {}, {0, 0}, {200000, 0}, 0};
    EXPECT_FALSE(opened.logic.OpenFigure(tooLong));
    EXPECT_TRUE(opened.view.calls.empty());
    EXPECT_EQ(opened.logic.algorithm(), 4);
    // Drawer 0 must not have received the refused order's colour, even though it is not the one in
    // use.
    EXPECT_EQ(kWindowAlgorithms[0].drawer.color, kDefaultDrawerColour);
    // Later tests compare this shared drawer's output with drawers that start from the default
    // colour, so the order's colour must not stay behind.
    kWindowAlgorithms[4].drawer.SetColor(kDefaultDrawerColour);
}

}  // namespace
}  // namespace gridwell
