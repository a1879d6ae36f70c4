// The main window made for real from template 129, driven with window messages and
// read back from its controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Win32TestSupport.h"
#include "drawers/Algorithms.h"
#include "drawers/BresenhamCir.h"
#include "drawers/BresenhamLine.h"
#include "drawers/CLineDDA.h"
#include "drawers/MidPtCir.h"
#include "drawers/MidPtEllipse.h"
#include "win32/framework/AppModule.h"
#include "win32/framework/MessageLoop.h"
#include "res/resource.h"
#include "win32/CMainDlg.h"

namespace gridwell {
namespace {

using test::DialogUnits;
using test::WindowText;

// Also searched for by MainWindowClosing after the loop has ended, to show that no window with
// this title is left on the thread.
constexpr wchar_t kCaption[] = L"Gridwell By Tovren";
// Current, Start and End read the same before the pointer has moved; the hover test shows End
// keeping (0,23) while the other two follow the pointer.
constexpr wchar_t kStartCoordinates[] = L"Current:(0,23) Start:(0,23) End:(0,23)";
constexpr wchar_t kRefusal[] = L"Please Right Click Mouse or Click the [Clear] Button first.";

// Board pixel of a cell's centre: column c at (c + 1) * 20, row r at (24 - r) * 20.
POINT CellPixel(int column, int row) { return {(column + 1) * 20, (24 - row) * 20}; }

// Drives the window through sent messages. SendMessageW returns only after the window procedure
// has handled the message, so a test can read the controls on its next line without running a
// loop. The tests that need queued input post it and run the loop themselves.
class MainWindow : public test::MainWindowTest {
protected:
    // The base SetUp has to come first, because the board's rectangle is measured from a control
    // of the finished window.
    void SetUp() override {
        test::MainWindowTest::SetUp();
        // Queued input (a pointer move where the window appeared) stays queued: the tests
        // send their own messages, and only those that wait for real input dispatch it.
        board = test::RectInParent(Item(IDC_BOARD));
    }

    std::wstring Text(int id) const { return WindowText(Item(id)); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }

    // Reads the list box line by line as it stands now. An empty list gives an empty vector, which
    // is what the start-up test relies on.
    std::vector<std::wstring> ParameterLines() const {
        std::vector<std::wstring> lines;
        const auto count = SendMessageW(Item(IDC_PARAMETERS), LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::wstring line(
                static_cast<std::size_t>(SendMessageW(Item(IDC_PARAMETERS), LB_GETTEXTLEN, i, 0)),
                L'\0');
            // LB_GETTEXT writes the line and a terminating null. The string was sized from
            // LB_GETTEXTLEN, so the terminator falls on the null that std::wstring already keeps
            // after its last character.
            SendMessageW(Item(IDC_PARAMETERS), LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
            lines.push_back(line);
        }
        return lines;
    }

    // A pointer message at a board pixel, as the window would get it.
    void Pointer(UINT message, POINT boardPixel, WPARAM keys = 0) {
        // Pointer messages carry client coordinates, so the board's corner is added to the board
        // pixel. Cell (2, 3) is board pixel (60, 420) and is sent as (board.left + 60, board.top +
        // 420).
        SendMessageW(window.m_hWnd, message, keys,
                     MAKELPARAM(board.left + boardPixel.x, board.top + boardPixel.y));
    }
    // Repeats the order of a real drag: hover over the first cell, press there, move with the
    // button held, release over the last cell. The release carries no MK_LBUTTON, since the key
    // state describes the buttons after the event.
    void Drag(POINT from, POINT to) {
        Pointer(WM_MOUSEMOVE, from);
        Pointer(WM_LBUTTONDOWN, from, MK_LBUTTON);
        Pointer(WM_MOUSEMOVE, to, MK_LBUTTON);
        Pointer(WM_LBUTTONUP, to);
    }
    // Sends the dialog the notification a pressed button would send. The button itself sees
    // nothing, so the focus does not move and a disabled button is not held back; callers check
    // Enabled() where that matters. PostClick is the way to press the real button.
    void Click(int id) {
        SendMessageW(window.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(id)));
    }
    // CB_SETCURSEL changes the selection without telling the parent, so the CBN_SELCHANGE that a
    // user's choice would cause is sent by hand.
    void Choose(int index) {
        SendMessageW(Item(IDC_ALGORITHM), CB_SETCURSEL, index, 0);
        SendMessageW(window.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ALGORITHM, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(IDC_ALGORITHM)));
    }

    // The board's rectangle in its parent's client coordinates, measured once in SetUp. It stays
    // right when the window moves on the screen, but not if the control is moved inside the
    // window.
    RECT board{};
};

// How much of a control's rectangle the template fixes.
enum class Extent { Full, NoHeight, Board };

// One row of the template as the finished window should show it. In units the RECT's right and
// bottom members hold a width and a height, not edges, and they are passed to DialogUnits that
// way.
struct ControlCase {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    RECT units;  // x, y, width, height
    Extent extent;
    DWORD styles;  // bits that must be set (combo and list boxes manage WS_VSCROLL themselves)
    bool enabled;
};

// The order of the rows matters: the test walks the window's children beside this table.
// IDC_STATIC stands for several labels, so a row cannot be found by its id alone and position is
// what tells the labels apart.
const ControlCase kControls[] = {
    {ID_APP_ABOUT, L"Button", L"&About...", {423, 4, 50, 14}, Extent::Full, WS_TABSTOP, true},
    {IDC_COLOUR_BUTTON, L"Button", L"...", {453, 56, 20, 13}, Extent::Full, WS_TABSTOP, true},
    {IDC_BOARD, L"Static", L"", {8, 22, 342, 312}, Extent::Board, SS_BLACKFRAME, true},
    {IDC_STATIC, L"Static", L"Color:", {355, 58, 23, 11}, Extent::Full, SS_LEFT, true},
    {IDC_COLOUR_SWATCH, L"Static", L"", {414, 56, 34, 13}, Extent::Full, SS_BLACKFRAME, true},
    {IDC_STATIC, L"Static", L"Drawing Algorithm:", {354, 23, 119, 14}, Extent::Full, SS_LEFT, true},
    {IDC_ALGORITHM, L"ComboBox", L"Line:DDA", {354, 37, 119, 30}, Extent::NoHeight,
     CBS_DROPDOWNLIST | WS_TABSTOP, true},
    {IDC_NEXT_STEP, L"Button", L"Next Step", {254, 4, 45, 14}, Extent::Full, WS_TABSTOP, false},
    {IDC_FAST_FORWARD, L"Button", L"Fast Forward", {302, 4, 49, 14}, Extent::Full, WS_TABSTOP,
     false},
    {IDC_PARAMETERS, L"ListBox", L"", {354, 152, 119, 181}, Extent::Full,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_TABSTOP, true},
    {IDC_STATUS, L"Edit", L"Ready.\n", {354, 84, 119, 49}, Extent::Full,
     ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_TABSTOP, true},
    {IDC_STATIC, L"Static", L"Current Status:", {355, 73, 48, 11}, Extent::Full, SS_LEFT, true},
    {IDC_STATIC, L"Static", L"Parameters:", {356, 140, 48, 11}, Extent::Full, SS_LEFT, true},
    {IDC_COORDINATES, L"Edit", kStartCoordinates, {8, 4, 241, 14}, Extent::Full,
     ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, true},
    {IDC_CLEAR, L"Button", L"Clear", {354, 4, 50, 14}, Extent::Full, WS_TABSTOP, true},
};

// A dialog's children are created in template order, and GW_CHILD followed by GW_HWNDNEXT visits
// them in that order. The walk therefore checks tab order along with each control's properties.
TEST_F(MainWindow, HasEveryControlOfItsTemplateInTabOrder) {
    const HWND dialog = window.m_hWnd;
    EXPECT_EQ(WindowText(dialog), kCaption);
    const auto style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    // Neither bit may be set: without a sizing frame or a maximize box the user cannot resize the
    // window, and the fixed layout checked below holds.
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    RECT client{};
    GetClientRect(dialog, &client);
    // Dialog units scale with the dialog's font, so the expected 480 x 334 is converted for this
    // window instead of being written down in pixels.
    EXPECT_EQ(client.right, DialogUnits(dialog, 0, 0, 480, 334).right);
    EXPECT_EQ(client.bottom, DialogUnits(dialog, 0, 0, 480, 334).bottom);

    HWND child = GetWindow(dialog, GW_CHILD);
    for (const ControlCase& control : kControls) {
        SCOPED_TRACE(control.id);
        // An ASSERT, because the rest of the loop body uses the handle. A missing control ends the
        // test here instead of failing every check for the remaining rows.
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetDlgCtrlID(child), control.id);
        EXPECT_EQ(test::ClassName(child), control.className);
        EXPECT_EQ(WindowText(child), control.text);
        const auto childStyle = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        EXPECT_EQ(childStyle & control.styles, control.styles);
        // The class name is a pointer, so it is wrapped in a std::wstring to compare characters
        // and not addresses. A button's type is a number in the low bits, and BS_PUSHBUTTON is
        // zero, so it cannot be tested as a style bit in the table; the masked value is compared
        // instead.
        if (control.className == std::wstring(L"Button")) {
            EXPECT_EQ(childStyle & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
        }
        EXPECT_EQ(IsWindowEnabled(child) != FALSE, control.enabled);
        // The board's placeholder is expected to be hidden: it only marks the place where the
        // board goes. The other controls must be visible.
        EXPECT_EQ(IsWindowVisible(child) != FALSE, control.extent != Extent::Board);

        const RECT actual = test::RectInParent(child);
        const RECT expected = DialogUnits(dialog, control.units.left, control.units.top,
                                          control.units.right, control.units.bottom);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        if (control.extent == Extent::Board) {
            // The placeholder keeps its corner and takes the board's 500 x 500 pixels.
            EXPECT_EQ(actual.right - actual.left, 500);
            EXPECT_EQ(actual.bottom - actual.top, 500);
        } else {
            EXPECT_EQ(actual.right, expected.right);
            // A combo box's template height includes its dropped-down list, while the closed
            // control reports only its own height. That is why the NoHeight row skips the bottom
            // edge but still checks the right one.
            if (control.extent == Extent::Full) {
                EXPECT_EQ(actual.bottom, expected.bottom);
            }
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // Running out of children exactly here shows that the window has no control beyond those in
    // the table.
    EXPECT_EQ(child, nullptr);
}

TEST_F(MainWindow, StartsReadyWithTheDdaLineAndNothingToStep) {
    EXPECT_EQ(Text(IDC_STATUS), L"Ready.\n");
    EXPECT_EQ(Text(IDC_COORDINATES), kStartCoordinates);
    EXPECT_TRUE(ParameterLines().empty());
    EXPECT_FALSE(Enabled(IDC_NEXT_STEP));
    EXPECT_FALSE(Enabled(IDC_FAST_FORWARD));

    HWND algorithms = Item(IDC_ALGORITHM);
    // An ASSERT, since the loop below indexes the array of five labels by the same number.
    ASSERT_EQ(SendMessageW(algorithms, CB_GETCOUNT, 0, 0), 5);
    const wchar_t* labels[] = {L"Line:DDA", L"Line:Bresenham", L"Circule:Bresenham",
                               L"Circule:Mid-Point", L"Ellipse:Mid-Point"};
    for (int i = 0; i < 5; ++i) {
        wchar_t label[64] = {};
        SendMessageW(algorithms, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(label));
        EXPECT_STREQ(label, labels[i]);
    }
    EXPECT_EQ(SendMessageW(algorithms, CB_GETCURSEL, 0, 0), 0);
    // Compares addresses: the window must use the very object held in kWindowAlgorithms, not just
    // another drawer of the same type.
    EXPECT_EQ(&window.Logic().currentDrawer(), &kWindowAlgorithms[0].drawer);
    EXPECT_EQ(window.Logic().state(), BoardState::Idle);
    EXPECT_EQ(window.Logic().shapeKind(), ShapeKind::Line);

    EXPECT_NE(SendMessageW(window.m_hWnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(window.m_hWnd, WM_GETICON, ICON_SMALL, 0), 0);
    // About is the first control of the template with WS_TABSTOP, and a dialog gives its first tab
    // stop the focus when it opens.
    EXPECT_EQ(GetFocus(), Item(ID_APP_ABOUT));
}

// The brush a window returns from WM_CTLCOLORSTATIC comes back as the message's result, so it can
// be compared with the stock white brush. A nonzero result from WM_ERASEBKGND says that the window
// has dealt with the background and the system need not.
TEST_F(MainWindow, PaintsStaticsOnWhiteAndErasesTheBackgroundItself) {
    HDC dc = GetDC(window.m_hWnd);
    // IDC_STATUS and IDC_COORDINATES are edit controls, but read-only ones ask for their colours
    // with WM_CTLCOLORSTATIC, as statics do.
    for (int id : {IDC_STATUS, IDC_COORDINATES, IDC_COLOUR_SWATCH}) {
        EXPECT_EQ(SendMessageW(window.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(Item(id))),
                  reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH)));
    }
    EXPECT_EQ(SendMessageW(window.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ReleaseDC(window.m_hWnd, dc);
}

TEST_F(MainWindow, HoverShowsTheCellUnderTheRealPointer) {
    // Cell (3, 7) is board pixel (80, 340). The board's corner turns it into a client coordinate,
    // and ClientToScreen into the screen pixel that the real pointer needs.
    POINT screen{board.left + CellPixel(3, 7).x, board.top + CellPixel(3, 7).y};
    ClientToScreen(window.m_hWnd, &screen);
    test::PlacePointer(screen.x, screen.y);
    // Start follows Current while no button has been pressed, and End keeps its first value.
    const std::wstring expected = L"Current:(3,7) Start:(3,7) End:(0,23)";
    // The system turns the pointer's move into WM_MOUSEMOVE; wait until it arrives.
    const DWORD deadline = GetTickCount() + 5000;
    // Polls for five seconds at most. The wait returns on new input or after 50 ms, and the pump
    // then dispatches what has arrived; without the pump the move would stay in the queue and the
    // text would never change.
    while (Text(IDC_COORDINATES) != expected && GetTickCount() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        test::PumpPendingMessages();
    }
    EXPECT_EQ(Text(IDC_COORDINATES), expected);
}

TEST_F(MainWindow, ADragStartsTheDrawerAndNextStepWalksItToTheEnd) {
    Drag(CellPixel(2, 3), CellPixel(9, 6));
    EXPECT_EQ(window.Logic().state(), BoardState::Running);
    EXPECT_EQ(Text(IDC_COORDINATES), L"Current:(9,6) Start:(2,3) End:(9,6)");
    EXPECT_TRUE(Enabled(IDC_NEXT_STEP));
    EXPECT_TRUE(Enabled(IDC_FAST_FORWARD));
    std::vector<std::wstring> lines = ParameterLines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can only match at the very start, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind(L"[Init]:", 0), 0u);

    // A DDA line from (2, 3) to (9, 6) lights eight cells, one per step.
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(Enabled(IDC_NEXT_STEP));
        Click(IDC_NEXT_STEP);
        // The [Init] line stays and each step adds one line, so the list holds 2 lines after the
        // first step and 9 after the eighth.
        EXPECT_EQ(ParameterLines().size(), 1u + step);
    }
    EXPECT_FALSE(Enabled(IDC_NEXT_STEP));
    EXPECT_FALSE(Enabled(IDC_FAST_FORWARD));
    // "Finished\r\n" is 10 characters long. Finding its first occurrence at size - 10 means that
    // the status ends with it and that it appeared no earlier.
    EXPECT_EQ(Text(IDC_STATUS).find(L"Finished\r\n"), Text(IDC_STATUS).size() - 10);
    EXPECT_NE(window.Logic().grid().At(2, 3), kUnlitCell);
    EXPECT_NE(window.Logic().grid().At(9, 6), kUnlitCell);
}

// What a finished run leaves behind. The members are values, so clearing the board for the second
// run does not change what the first one recorded.
struct Outcome {
    std::wstring status;
    std::vector<std::wstring> lines;
    BoardGrid grid;
};

// Runs each algorithm twice over the same drag, first by Next Step until the button is disabled,
// then by a single Fast Forward. Both ways must leave the same status, lines and lit cells.
TEST_F(MainWindow, FastForwardEndsWhereNextStepEnds) {
    for (int algorithm = 0; algorithm < 5; ++algorithm) {
        SCOPED_TRACE(algorithm);
        Choose(algorithm);
        Outcome runs[2];
        for (Outcome& run : runs) {
            Drag(CellPixel(5, 5), CellPixel(11, 9));
            if (&run == &runs[0]) {
                while (Enabled(IDC_NEXT_STEP)) Click(IDC_NEXT_STEP);
            } else {
                Click(IDC_FAST_FORWARD);
            }
            EXPECT_FALSE(Enabled(IDC_NEXT_STEP));
            EXPECT_FALSE(Enabled(IDC_FAST_FORWARD));
            // Recorded before Clear, which resets the window for the next run.
            run = {Text(IDC_STATUS), ParameterLines(), window.Logic().grid()};
            Click(IDC_CLEAR);
        }
        EXPECT_EQ(runs[0].status, runs[1].status);
        EXPECT_EQ(runs[0].lines, runs[1].lines);
        EXPECT_EQ(runs[0].grid, runs[1].grid);
        // More than the [Init] line and one step, so the comparisons above cannot pass on two runs
        // that did nothing.
        EXPECT_GT(runs[0].lines.size(), 2u);
    }
}

// When a new pick empties a Parameters list long enough to scroll, the list drops its
// scroll bar, and the window system may erase a window that waits to be repainted (here
// after a whole-window invalidation, as the colour dialog's OK makes) there and then,
// while the run is starting. The drawer is still initialised once.
TEST_F(MainWindow, APickWhileTheWindowWaitsForARepaintInitialisesTheDrawerOnce) {
    Drag(CellPixel(0, 0), CellPixel(23, 20));  // 24 steps: more lines than the list shows
    Click(IDC_FAST_FORWARD);
    // The [Init] line and 24 steps. The list must be this full, or the next pick would have no
    // scroll bar to drop.
    ASSERT_EQ(ParameterLines().size(), 25u);
    Click(IDC_CLEAR);
    InvalidateRect(window.m_hWnd, nullptr, TRUE);
    Drag(CellPixel(5, 5), CellPixel(9, 6));
    // The whole list is compared, so a second [Init] line would fail here. From (5, 5) to (9, 6)
    // is 4 columns and 1 row, which gives the 0.25.
    EXPECT_EQ(ParameterLines(), (std::vector<std::wstring>{L"[Init]:dx:4.00, dy:0.25, Length:04"}));
    EXPECT_EQ(window.Logic().state(), BoardState::Running);
}

// A click gives a button the focus; when that button is disabled the focus must move on,
// or the dialog's keyboard (Esc, Enter, Tab) stops working.
TEST_F(MainWindow, TheFocusLeavesAStepButtonThatIsDisabled) {
    for (int button : {IDC_NEXT_STEP, IDC_FAST_FORWARD}) {
        SCOPED_TRACE(button);
        Drag(CellPixel(5, 5), CellPixel(6, 5));
        // Click() sends only the command and does not move the focus, so the focus a real click
        // would give is set by hand.
        SetFocus(Item(button));
        ASSERT_EQ(GetFocus(), Item(button));
        while (Enabled(button)) Click(button);
        ASSERT_NE(GetFocus(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(GetFocus()));
        EXPECT_TRUE(IsChild(window.m_hWnd, GetFocus()));
        Click(IDC_CLEAR);
    }
}

// Two rules in one run: a left press while Running changes the status text but not the state, and
// the right button then goes back to Idle and unlights the board while the three texts stay as
// they were.
TEST_F(MainWindow, APressWhileRunningIsRefusedAndTheRightButtonResets) {
    Drag(CellPixel(2, 3), CellPixel(9, 6));
    Click(IDC_NEXT_STEP);
    const std::vector<std::wstring> lines = ParameterLines();
    Pointer(WM_LBUTTONDOWN, CellPixel(12, 12), MK_LBUTTON);
    EXPECT_EQ(Text(IDC_STATUS), kRefusal);
    EXPECT_EQ(window.Logic().state(), BoardState::Running);
    // Read after the refused press, so the comparison below covers only what the right button
    // does.
    const std::wstring coordinates = Text(IDC_COORDINATES);

    Pointer(WM_RBUTTONDOWN, CellPixel(12, 12), MK_RBUTTON);
    Pointer(WM_RBUTTONUP, CellPixel(12, 12));
    EXPECT_EQ(window.Logic().state(), BoardState::Idle);
    EXPECT_FALSE(Enabled(IDC_NEXT_STEP));
    EXPECT_FALSE(Enabled(IDC_FAST_FORWARD));
    EXPECT_EQ(Text(IDC_STATUS), kRefusal);
    EXPECT_EQ(ParameterLines(), lines);
    EXPECT_EQ(Text(IDC_COORDINATES), coordinates);
    ASSERT_EQ(window.Logic().grid().LitCount(), 0);
}

struct AlgorithmCase {
    int index;
    // A pointer, because std::type_info cannot be copied. The objects typeid refers to live until
    // the program ends.
    const std::type_info* drawer;
    ShapeKind shape;
};

class MainWindowAlgorithm : public MainWindow, public ::testing::WithParamInterface<AlgorithmCase> {};

TEST_P(MainWindowAlgorithm, ChoosingOneResetsTheBoardAndKeepsTheTexts) {
    Drag(CellPixel(4, 4), CellPixel(10, 8));
    // One step gives the status, the list and the board something to keep or to lose when the
    // algorithm changes.
    Click(IDC_NEXT_STEP);
    const std::wstring status = Text(IDC_STATUS);
    const std::vector<std::wstring> lines = ParameterLines();

    Choose(GetParam().index);
    EXPECT_EQ(&window.Logic().currentDrawer(), &kWindowAlgorithms[GetParam().index].drawer);
    // currentDrawer() gives a base reference, and typeid looks through it to the object's own
    // class.
    EXPECT_EQ(typeid(window.Logic().currentDrawer()), *GetParam().drawer);
    EXPECT_EQ(window.Logic().shapeKind(), GetParam().shape);
    EXPECT_EQ(window.Logic().state(), BoardState::Idle);
    EXPECT_FALSE(Enabled(IDC_NEXT_STEP));
    EXPECT_FALSE(Enabled(IDC_FAST_FORWARD));
    EXPECT_EQ(Text(IDC_STATUS), status);
    EXPECT_EQ(ParameterLines(), lines);
    // The reset replaces the start picked at cell (4, 4) with (24, 24).
    EXPECT_EQ(window.Logic().startPoint(), (BoardPoint{24, 24}));
}

INSTANTIATE_TEST_SUITE_P(
    List, MainWindowAlgorithm,
    ::testing::Values(
        AlgorithmCase{0, &typeid(CLineDDA), ShapeKind::Line},
        AlgorithmCase{1, &typeid(BresenhamLine), ShapeKind::Line},
        AlgorithmCase{2, &typeid(BresenhamCir), ShapeKind::Circle},
        AlgorithmCase{3, &typeid(MidPtCir), ShapeKind::Circle},
        AlgorithmCase{4, &typeid(MidPtEllipse), ShapeKind::Ellipse}));

// The command does not return while About is open, so the checks are queued with RunSoon
// beforehand and run from the dialog's own message loop. They must end by closing About, or the
// click below would never return.
TEST_F(MainWindow, AboutOpensOverTheMainWindowAndBlocksIt) {
    SetForegroundWindow(window.m_hWnd);
    // An ASSERT inside the lambda leaves only the lambda. The flag lets the test itself tell
    // whether the checks were reached.
    bool seen = false;
    test::RunSoon([&] {
        HWND about = test::FindThreadWindow(L"About");
        ASSERT_NE(about, nullptr);
        seen = true;
        EXPECT_EQ(GetWindow(about, GW_OWNER), window.m_hWnd);
        EXPECT_FALSE(IsWindowEnabled(window.m_hWnd));
        SendMessageW(about, WM_COMMAND, IDOK, 0);
    });
    Click(ID_APP_ABOUT);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(IsWindowEnabled(window.m_hWnd));
}

// Keys and clicks posted as the system would queue them, handled by the running loop.
void PostKey(HWND to, WPARAM key) {
    // Posted, not sent: a sent message goes straight to the window procedure and skips the loop,
    // which is where a dialog's keyboard handling takes place.
    PostMessageW(to, WM_KEYDOWN, key, 0);
    PostMessageW(to, WM_KEYUP, key, 0xC0000000);
}
// Gives the button real mouse messages, so that it takes the focus and notifies its parent itself,
// unlike Click(). The point (3, 3) lies just inside the button's corner.
void PostClick(HWND button) {
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}
// Differs from 1 and 2, the results the other tests expect when the window closes, so a window
// that closed by mistake cannot be taken for one that stayed open.
constexpr int kStillOpen = 77;  // the loop's result when the test ends it itself

// Works in stages, each queued by the one before: post Enter, then look for About and close it,
// then end the loop. The quit is posted only after About has been sent its IDOK.
TEST_F(MainWindow, EnterAtStartPressesAboutWhichHasTheFocus) {
    SetForegroundWindow(window.m_hWnd);
    bool aboutOpened = false;
    test::RunSoon([&] {
        ASSERT_EQ(GetFocus(), Item(ID_APP_ABOUT));
        PostKey(GetFocus(), VK_RETURN);
        test::RunSoon([&] {
            const HWND about = test::FindThreadWindow(L"About");
            aboutOpened = about != nullptr;
            if (about) SendMessageW(about, WM_COMMAND, IDOK, 0);
            test::RunSoon([] { PostQuitMessage(kStillOpen); });
        });
    });
    EXPECT_EQ(loop.Run(), kStillOpen);
    EXPECT_TRUE(aboutOpened);
}

struct FocusCase {
    const char* name;
    // Posts what gives "Next Step" the focus.
    std::function<void(HWND nextStep, HWND algorithms)> focusNextStep;
    int stepsTaken;  // by then and by the Enter that follows
};

class EnterOnAFocusedButton : public MainWindow, public ::testing::WithParamInterface<FocusCase> {};

// All in one go, so that no other program's window can take the focus in between.
TEST_P(EnterOnAFocusedButton, PressesItAndKeepsTheWindowOpen) {
    SetForegroundWindow(window.m_hWnd);
    test::RunSoon([&] {
        Drag(CellPixel(2, 3), CellPixel(9, 6));
        ASSERT_EQ(window.Logic().state(), BoardState::Running);
        GetParam().focusNextStep(Item(IDC_NEXT_STEP), Item(IDC_ALGORITHM));
        // Posted after whatever focusNextStep posted, so the queue delivers the click or the Tab
        // first and Enter finds the focus already moved.
        PostKey(Item(IDC_NEXT_STEP), VK_RETURN);
        test::RunSoon([&] {
            EXPECT_EQ(GetFocus(), Item(IDC_NEXT_STEP));
            EXPECT_EQ(window.Logic().StepsTaken(), GetParam().stepsTaken) << "Next Step pressed";
            PostQuitMessage(kStillOpen);
        });
    });
    EXPECT_EQ(loop.Run(), kStillOpen);
}

// After a click the count is 2, one step for the click and one for Enter. Tab only moves the
// focus, so there Enter takes the single step.
INSTANTIATE_TEST_SUITE_P(
    Ways, EnterOnAFocusedButton,
    ::testing::Values(FocusCase{"AfterAClick", [](HWND nextStep, HWND) { PostClick(nextStep); }, 2},
                      FocusCase{"AfterTab",
                                [](HWND, HWND algorithms) {
                                    // Next Step is the tab stop after the algorithm list.
                                    SetFocus(algorithms);
                                    // Tab skips disabled controls, so this works only because the
                                    // drag has already enabled Next Step.
                                    PostKey(algorithms, VK_TAB);
                                },
                                1}),
    [](const auto& info) { return std::string(info.param.name); });

// The real click first gives Clear the focus. Once the focus is on the list, Enter must mean IDOK
// again and not press the button used last.
TEST_F(MainWindow, EnterOnTheParametersListIsStillIdok) {
    SetForegroundWindow(window.m_hWnd);
    test::RunSoon([&] {
        PostClick(Item(IDC_CLEAR));
        test::RunSoon([&] {
            SetFocus(Item(IDC_PARAMETERS));
            PostKey(GetFocus(), VK_RETURN);
        });
    });
    EXPECT_EQ(loop.Run(), 1);
}

// One way to close the window: with key 0 the command is posted to the window, otherwise the key
// goes to the control named by focus.
struct CloseCase {
    const char* name;
    int focus;      // control that has the focus, or 0
    WPARAM key;     // key pressed there, or 0 for a command
    WPARAM command;
    int exitCode;
};

class MainWindowClosing : public MainWindow, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainWindowClosing, DestroysTheWindowAndEndsTheLoopWithTheCommand) {
    const CloseCase& close = GetParam();
    SetForegroundWindow(window.m_hWnd);
    test::RunSoon([&] {
        if (close.key == 0) {
            // The close box reports through WM_SYSCOMMAND, and IDOK and IDCANCEL through
            // WM_COMMAND, so the message is chosen by the command's value.
            PostMessageW(window.m_hWnd, close.command == SC_CLOSE ? WM_SYSCOMMAND : WM_COMMAND,
                         close.command, 0);
            return;
        }
        SetFocus(Item(close.focus));
        PostMessageW(GetFocus(), WM_KEYDOWN, close.key, 0);
        PostMessageW(GetFocus(), WM_KEYUP, close.key, 0xC0000000);
    });
    EXPECT_EQ(loop.Run(), close.exitCode);
    // The window object must have dropped its handle, and the search by caption shows that the
    // window itself is gone too.
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(test::FindThreadWindow(kCaption), nullptr);
}

// The exit code is the id of the command that closed the window: IDOK is 1 and IDCANCEL is 2. A
// dialog turns both Esc and its close box into IDCANCEL, hence the 2 in those rows.
INSTANTIATE_TEST_SUITE_P(
    Ways, MainWindowClosing,
    ::testing::Values(CloseCase{"OkCommand", 0, 0, IDOK, 1},
                      CloseCase{"CancelCommand", 0, 0, IDCANCEL, 2},
                      CloseCase{"CloseBox", 0, 0, SC_CLOSE, 2},
                      CloseCase{"EscapeOnTheBoard", ID_APP_ABOUT, VK_ESCAPE, 0, 2},
                      CloseCase{"EnterOnTheAlgorithmList", IDC_ALGORITHM, VK_RETURN, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridwell
