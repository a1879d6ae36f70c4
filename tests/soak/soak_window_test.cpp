// The real windows under Wine, soaked with random messages. The main window is made as
// the program makes it and the program's own message loop pumps; every message is posted
// to it as the user's input would arrive: pointer messages with any key state and any
// position, clicks of the buttons (a disabled one sends nothing), changes of the algorithm,
// keys. Along the way the colour dialog and the About box are opened, driven from inside
// with their own random messages and closed with OK or Cancel. After every event the window
// must be in a state its rules allow; at the end it must still answer, hold exactly the GDI
// objects it held at the start, not have grown past a small bound, and draw the DDA line's
// worked example exactly.
//   soak_window_test [--count MESSAGES] [--seed SEED] [GoogleTest options]
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <psapi.h>

#include <cstdio>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "colour/ColorSelIds.h"
#include "colour/ColorSelModel.h"
#include "win32/framework/AppModule.h"
#include "win32/framework/Gdi.h"
#include "win32/framework/MessageLoop.h"
#include "res/resource.h"
#include "tests/soak/KnownFigure.h"
#include "tests/soak/Random.h"
#include "tests/soak/SoakOptions.h"
#include "tests/soak/Texts.h"
#include "tests/soak/Verdict.h"
#include "tests/win32/Win32TestSupport.h"
#include "win32/CMainDlg.h"

namespace gridwell::soak {
namespace {

SoakOptions options{20'000, 1};

constexpr wchar_t kColourCaption[] = L"Color Selection";
constexpr wchar_t kAboutCaption[] = L"About";
constexpr int kMaxFigureSteps = 64;  // as in the logic's soak: more than any figure takes
// Memory the process may gain between the end of the warm-up and the end of the soak.
// Nothing the windows hold grows with the number of messages: the Parameters list is
// emptied at every new figure and the dialogs release everything when they close. One
// object or string left behind per message would cost a few megabytes over the soak.
constexpr SIZE_T kGrowthBound = 1 << 20;

// The process's private bytes: the memory it has committed for itself, which a leak of
// any kind (heap, GDI objects, windows kept by Wine in the process) makes grow. Read as the
// commit charge (PagefileUsage), which is the same number on Windows and which Wine fills
// in, while it leaves PrivateUsage at 0.
SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

std::string Hex(unsigned long long v) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << v;
    return out.str();
}

std::string MessageName(UINT message) {
    switch (message) {
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
    case WM_MBUTTONUP: return "WM_MBUTTONUP";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_HSCROLL: return "WM_HSCROLL";
    case CB_SETCURSEL: return "CB_SETCURSEL";
    case TBM_SETPOS: return "TBM_SETPOS";
    default: return Hex(message);
    }
}

std::vector<std::wstring> ListLines(HWND list) {
    std::vector<std::wstring> lines;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring line(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
        lines.push_back(line);
    }
    return lines;
}

// A field's contents as a paste can leave them: numbers in and above the field's range,
// huge ones, nothing, letters.
std::wstring RandomFieldText(Random& random, int limit) {
    const int roll = random.Below(100);
    if (roll < 45) return std::to_wstring(random.Between(0, limit));
    if (roll < 60) return std::to_wstring(random.Between(limit + 1, 99999));
    if (roll < 70) return L"12345678901234567890";
    if (roll < 82) return L"";
    if (roll < 92) return L"abc";
    return std::to_wstring(random.Between(0, limit)) + L"x";
}

class WindowSoak {
public:
    WindowSoak(CMainDlg& window, std::uint64_t seed, long long count)
        : window(window), main(window.m_hWnd), random(seed), seed(seed), count(count) {
        board = test::RectInParent(Item(IDC_BOARD));
    }

    // Runs the soak in the program's message loop; returns when it ended.
    void Run(CMessageLoop& loop) {
        test::RunSoon([this] { Next(); });
        loop.Run();
    }

    HWND Item(int id) const { return GetDlgItem(main, id); }

    Verdict verdict;
    std::string report;
    SIZE_T memoryAfterWarmUp = 0;
    long long mainMessages = 0, dialogMessages = 0, colourDialogs = 0, colourOks = 0,
              aboutBoxes = 0;

private:
    // Checks the state the last event left, then sends the next one.
    void Next() {
        CheckWindow();
        if (!verdict.Holds()) {
            std::ostringstream out;
            out << "window soak FAILED, seed " << seed << ", event " << events << ": " << lastEvent
                << "\n  broken: " << verdict.invariant << "\n  seen: " << verdict.seen
                << "\n  the last messages:";
            for (const std::string& message : recent) out << "\n    " << message;
            out << "\n  again: --count " << mainMessages << " --seed " << seed << "\n";
            report = out.str();
            PostQuitMessage(1);
            return;
        }
        if (mainMessages >= count) {
            PostQuitMessage(0);
            return;
        }
        // The first tenth warms up: fonts, classes and caches are made once.
        if (memoryAfterWarmUp == 0 && mainMessages >= count / 10)
            memoryAfterWarmUp = PrivateBytes();
        ++events;
        lastEvent.clear();
        const int roll = random.Below(1000);
        if (roll < 4) {
            OpenColourDialog();
        } else if (roll < 8) {
            OpenAbout();
        } else {
            MainEvent();
            test::RunSoon([this] { Next(); });
        }
    }

    void Post(HWND to, UINT message, WPARAM wParam, LPARAM lParam) {
        PostMessageW(to, message, wParam, lParam);
        const bool toMain = to == main || IsChild(main, to);
        ++(toMain ? mainMessages : dialogMessages);
        std::string what = MessageName(message) + " wParam=" + Hex(wParam) +
                           " lParam=" + Hex(static_cast<DWORD>(lParam));
        if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
            what += " (x=" + std::to_string(PointerXOf(static_cast<std::uint32_t>(lParam))) +
                    ", y=" + std::to_string(PointerYOf(static_cast<std::uint32_t>(lParam))) + ")";
        Note(what + (toMain ? "" : " to a dialog"));
    }
    // What the present event did, for a report: `lastEvent`, and the last few in `recent`.
    void Note(const std::string& what) {
        lastEvent += (lastEvent.empty() ? "" : ", then ") + what;
        recent.push_back(what);
        if (recent.size() > 8) recent.pop_front();
    }

    void Click(int id) {
        // A disabled button sends nothing.
        if (IsWindowEnabled(Item(id))) {
            Post(main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
        } else {
            Note("click on disabled button " + std::to_string(id));
        }
    }

    // A key pressed and released in the focused control. Enter, Esc and Space are left
    // out: on the main window they close it or press whatever button has the focus.
    void Key(HWND fallback) {
        constexpr WPARAM keys[] = {VK_TAB, VK_LEFT,  VK_RIGHT, VK_UP, VK_DOWN, VK_HOME,
                                   VK_END, VK_PRIOR, VK_NEXT,  '0',   '5',     '9'};
        HWND focus = GetFocus();
        if (!focus) focus = fallback;
        const WPARAM key = keys[random.Below(12)];
        Post(focus, WM_KEYDOWN, key, 1);
        Post(focus, WM_KEYUP, key, 0xC0000001);
    }

    unsigned RandomKeys() {
        const int roll = random.Below(100);
        return roll < 35 ? 0 : roll < 75 ? MK_LBUTTON : static_cast<unsigned>(random.Below(0x80));
    }

    void MainEvent() {
        const auto pointer = [&] {
            return static_cast<LPARAM>(
                RandomPointer(random, board.left, board.top, board.right, board.bottom));
        };
        const int roll = random.Below(100);
        if (roll < 36) {
            Post(main, WM_MOUSEMOVE, RandomKeys(), pointer());
        } else if (roll < 46) {
            Post(main, WM_LBUTTONDOWN, MK_LBUTTON | (random.Percent(20) ? MK_SHIFT : 0), pointer());
        } else if (roll < 56) {
            Post(main, WM_LBUTTONUP, random.Percent(20) ? MK_CONTROL : 0, pointer());
        } else if (roll < 59) {
            Post(main, WM_RBUTTONDOWN, MK_RBUTTON, pointer());
        } else if (roll < 61) {
            Post(main, WM_RBUTTONUP, 0, pointer());
        } else if (roll < 63) {
            constexpr UINT others[] = {WM_LBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP};
            Post(main, others[random.Below(3)], RandomKeys(), pointer());
        } else if (roll < 76) {
            Click(IDC_NEXT_STEP);
        } else if (roll < 80) {
            Click(IDC_FAST_FORWARD);
        } else if (roll < 83) {
            Click(IDC_CLEAR);
        } else if (roll < 89) {
            // The list's selection moves (or none is left), and the list reports it.
            Post(Item(IDC_ALGORITHM), CB_SETCURSEL, static_cast<WPARAM>(random.Between(-1, 4)), 0);
            Post(main, WM_COMMAND, MAKEWPARAM(IDC_ALGORITHM, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(IDC_ALGORITHM)));
        } else if (roll < 97) {
            Key(main);
        } else {
            // Uncovered: the whole window is repainted through its background erase.
            InvalidateRect(main, nullptr, TRUE);
            UpdateWindow(main);
            Note("repaint");
        }
    }

    void OpenColourDialog() {
        ++colourDialogs;
        const COLORREF before = window.Logic().currentDrawer().color;
        Click(IDC_COLOUR_BUTTON);
        const int steps = random.Between(5, 40);
        test::RunSoon([this, before, steps] { DriveColourDialog(before, steps, true); });
    }

    void DriveColourDialog(COLORREF before, int left, bool opening) {
        const HWND dialog = test::FindThreadWindow(kColourCaption);
        verdict.Require(dialog != nullptr, "the colour dialog opens");
        if (!dialog) {
            Next();
            return;
        }
        if (opening) {
            // Its modal loop would show it once the queue runs empty, which it never does here.
            ShowWindow(dialog, SW_SHOWNORMAL);
            UpdateWindow(dialog);
        }
        if (left == 0) {
            // One more turn, so that characters made from posted keys arrive first.
            test::RunSoon([this, before, dialog] { CloseColourDialog(before, dialog); });
            return;
        }
        ColourDialogEvent(dialog);
        test::RunSoon([this, before, left] { DriveColourDialog(before, left - 1, false); });
    }

    void ColourDialogEvent(HWND dialog) {
        const auto item = [&](int id) { return GetDlgItem(dialog, id); };
        const int roll = random.Below(100);
        if (roll < 35) {
            // Over the square, the bar and the gap before it, the palette, "Before:" or anywhere.
            constexpr int areas[] = {IDC_SV_SQUARE, IDC_HUE_BAR, IDC_PALETTE_AREA,
                                     IDC_BEFORE_SWATCH, 0};
            const int area = areas[random.Below(5)];
            RECT r{};
            if (area)
                r = test::RectInParent(item(area));
            else
                GetClientRect(dialog, &r);
            if (area == IDC_HUE_BAR) r.left -= 16;
            const auto lParam =
                static_cast<LPARAM>(RandomPointer(random, r.left, r.top, r.right, r.bottom));
            const int kind = random.Below(10);
            if (kind < 3)
                Post(dialog, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
            else if (kind < 4)
                Post(dialog, WM_LBUTTONUP, 0, lParam);
            else
                Post(dialog, WM_MOUSEMOVE, random.Percent(80) ? MK_LBUTTON : RandomKeys(), lParam);
        } else if (roll < 60) {
            const int channel = random.Below(kChannelCount);
            const HWND trackbar = item(IDC_SLIDER_R + channel);
            Post(trackbar, TBM_SETPOS, TRUE, random.Between(-20, kTrackbarMax[channel] + 20));
            Post(dialog, WM_HSCROLL,
                 MAKEWPARAM(random.Percent(70) ? TB_THUMBTRACK : TB_ENDTRACK, 0),
                 reinterpret_cast<LPARAM>(trackbar));
        } else if (roll < 75) {
            // A paste: the field takes digits only from the keyboard.
            const int channel = random.Below(kChannelCount);
            const std::wstring text = RandomFieldText(random, kFieldLimit[channel]);
            SetWindowTextW(item(IDC_FIELD_R + channel), text.c_str());
            Note("paste \"" + Printable(text) + "\" into field " + std::to_string(channel));
        } else if (roll < 88) {
            const int channel = random.Below(kChannelCount);
            const wchar_t typed =
                random.Percent(80) ? static_cast<wchar_t>(L'0' + random.Below(10)) : L'\b';
            Post(item(IDC_FIELD_R + channel), WM_CHAR, typed, 1);
        } else if (roll < 96) {
            Key(dialog);
        } else {
            InvalidateRect(dialog, nullptr, TRUE);
            UpdateWindow(dialog);
            Note("repaint of the colour dialog");
        }
    }

    void CloseColourDialog(COLORREF before, HWND dialog) {
        // Every slider R, G, B shows its component of the working colour.
        COLORREF shown = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const auto position =
                SendMessageW(GetDlgItem(dialog, IDC_SLIDER_R + channel), TBM_GETPOS, 0, 0);
            shown |= static_cast<COLORREF>(position & 0xFF) << (8 * channel);
        }
        const bool ok = random.Percent(60);
        colourOks += ok;
        lastEvent.clear();
        Post(dialog, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        test::RunSoon([this, ok, before, shown] {
            verdict.Require(test::FindThreadWindow(kColourCaption) == nullptr,
                            "OK and Cancel close the colour dialog");
            const COLORREF now = window.Logic().currentDrawer().color;
            verdict.Require(now == (ok ? shown : before),
                            "OK gives the drawer the colour shown, Cancel keeps its own", [&] {
                                return "before " + Hex(before) + ", shown " + Hex(shown) +
                                       ", now " + Hex(now);
                            });
            Next();
        });
    }

    void OpenAbout() {
        ++aboutBoxes;
        Post(main, WM_COMMAND, MAKEWPARAM(ID_APP_ABOUT, BN_CLICKED),
             reinterpret_cast<LPARAM>(Item(ID_APP_ABOUT)));
        const int steps = random.Between(1, 10);
        test::RunSoon([this, steps] { DriveAbout(steps, true); });
    }

    void DriveAbout(int left, bool opening) {
        const HWND about = test::FindThreadWindow(kAboutCaption);
        verdict.Require(about != nullptr, "the About box opens");
        if (!about) {
            Next();
            return;
        }
        if (opening) {
            ShowWindow(about, SW_SHOWNORMAL);
            UpdateWindow(about);
        }
        if (left == 0) {
            test::RunSoon([this, about] {
                lastEvent.clear();
                Post(about, WM_COMMAND, random.Percent(50) ? IDOK : IDCANCEL, 0);
                test::RunSoon([this] {
                    verdict.Require(test::FindThreadWindow(kAboutCaption) == nullptr,
                                    "OK and Cancel close the About box");
                    Next();
                });
            });
            return;
        }
        if (random.Percent(70)) {
            RECT client{};
            GetClientRect(about, &client);
            constexpr UINT messages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                         WM_RBUTTONDOWN};
            Post(about, messages[random.Below(4)], RandomKeys(),
                 static_cast<LPARAM>(
                     RandomPointer(random, client.left, client.top, client.right, client.bottom)));
        } else {
            Key(about);
        }
        test::RunSoon([this, left] { DriveAbout(left - 1, false); });
    }

    // What must hold whatever the messages were.
    void CheckWindow() {
        verdict.Require(IsWindow(main) && IsWindowEnabled(main),
                        "the main window is there and takes input again");
        const MainWindowLogic& logic = window.Logic();
        const BoardState state = logic.state();
        verdict.Require(state != BoardState::Picked,
                        "a pick starts its run with the drawing it asks for");
        const bool next = IsWindowEnabled(Item(IDC_NEXT_STEP)),
                   forward = IsWindowEnabled(Item(IDC_FAST_FORWARD));
        verdict.Require(next == forward, "the two step buttons are enabled together");
        verdict.Require(!next || state == BoardState::Running,
                        "a step is possible only while a figure runs");
        if (state != BoardState::Running) {
            verdict.Require(logic.grid().LitCount() == 0, "cells are lit only while a figure runs",
                            [&] { return std::to_string(logic.grid().LitCount()) + " lit"; });
        }
        const std::wstring coordinates = test::WindowText(Item(IDC_COORDINATES));
        int cells[6];
        const bool shaped = ReadCoordinates(coordinates, cells);
        verdict.Require(shaped && cells[0] <= 24 && cells[1] <= 24 && cells[0] >= 0 &&
                            cells[1] >= 0 && cells[2] >= 0 && cells[3] >= 0 && cells[4] >= 0 &&
                            cells[5] >= 0,
                        "the coordinates line has its format and names the cursor's cell",
                        [&] { return Printable(coordinates); });
        const std::wstring status = test::WindowText(Item(IDC_STATUS));
        bool known = status == kReady || status == kRefusal || status == kFinished ||
                     IsExplanation(status, true) || IsExplanation(status, false);
        for (int algorithm = 0; algorithm < 5; ++algorithm)
            known = known || status == InitialisationMessage(algorithm);
        verdict.Require(known, "the status text is one of the known forms or an explanation",
                        [&] { return Printable(status); });
        const HWND list = Item(IDC_PARAMETERS);
        const auto lines = SendMessageW(list, LB_GETCOUNT, 0, 0);
        verdict.Require(lines <= 1 + kMaxFigureSteps,
                        "no figure takes more steps than the board allows",
                        [&] { return std::to_string(lines) + " lines"; });
        if (events % 50 == 0 || mainMessages >= count) CheckParameterLines(ListLines(list));
    }

    void CheckParameterLines(const std::vector<std::wstring>& lines) {
        if (lines.empty()) return;
        const int algorithm = AlgorithmOfInitLine(lines[0]);
        verdict.Require(algorithm >= 0, "the first Parameters line is an initialisation line",
                        [&] { return Printable(lines[0]); });
        if (algorithm < 0) return;
        for (std::size_t i = 1; i < lines.size(); ++i)
            verdict.Require(MatchesFormat(lines[i], ParameterFormatsOf(algorithm).step),
                            "every Parameters line has its algorithm's format", [&] {
                                std::string all = "line " + std::to_string(i) + " of:";
                                for (const std::wstring& line : lines)
                                    all += "\n    " + Printable(line);
                                return all;
                            });
    }

    CMainDlg& window;
    HWND main;
    RECT board{};
    Random random;
    std::uint64_t seed;
    long long count;
    long long events = 0;
    std::string lastEvent;
    std::deque<std::string> recent;
};

class WindowSoakTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        // The pointer rests outside every window: no real input joins the posted messages.
        test::PlacePointer(0, 0);
        test::MainWindowTest::SetUp();
        SetForegroundWindow(window.m_hWnd);
        board = test::RectInParent(Item(IDC_BOARD));
    }
    void Send(UINT message, WPARAM wParam, LPARAM lParam) {
        SendMessageW(window.m_hWnd, message, wParam, lParam);
    }
    void Pointer(UINT message, int x, int y, WPARAM keys) {
        Send(message, keys, MAKELPARAM(board.left + x, board.top + y));
    }

    // Draws the worked example on a fresh board, step by step, and checks every text and
    // cell it gives.
    void ExpectKnownFigure() {
        namespace kf = known_figure;
        Send(WM_COMMAND, MAKEWPARAM(IDC_CLEAR, BN_CLICKED),
             reinterpret_cast<LPARAM>(Item(IDC_CLEAR)));
        SendMessageW(Item(IDC_ALGORITHM), CB_SETCURSEL, 0, 0);
        Send(WM_COMMAND, MAKEWPARAM(IDC_ALGORITHM, CBN_SELCHANGE),
             reinterpret_cast<LPARAM>(Item(IDC_ALGORITHM)));
        Pointer(WM_MOUSEMOVE, kf::kFromX, kf::kFromY, 0);
        Pointer(WM_LBUTTONDOWN, kf::kFromX, kf::kFromY, MK_LBUTTON);
        Pointer(WM_MOUSEMOVE, kf::kToX, kf::kToY, MK_LBUTTON);
        Pointer(WM_LBUTTONUP, kf::kToX, kf::kToY, 0);
        EXPECT_EQ(test::WindowText(Item(IDC_STATUS)), kf::kInitMessage);
        for (int step = 1; step <= kf::kSteps; ++step) {
            ASSERT_TRUE(IsWindowEnabled(Item(IDC_NEXT_STEP))) << "step " << step;
            Send(WM_COMMAND, MAKEWPARAM(IDC_NEXT_STEP, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(IDC_NEXT_STEP)));
            EXPECT_EQ(test::WindowText(Item(IDC_STATUS)),
                      step < kf::kSteps ? kf::kExplanation : kFinished)
                << "step " << step;
        }
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_NEXT_STEP)));
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_FAST_FORWARD)));
        EXPECT_EQ(ListLines(Item(IDC_PARAMETERS)),
                  std::vector<std::wstring>(kf::kLines.begin(), kf::kLines.end()));
        BoardGrid cells;
        for (const kf::Cell& c : kf::kCells)
            cells.PlotCell(c.x, c.y, window.Logic().currentDrawer().color);
        EXPECT_EQ(window.Logic().grid(), cells);
    }

    RECT board{};
};

TEST_F(WindowSoakTest, SurvivesRandomMessagesAndStillDrawsAKnownFigure) {
    ExpectKnownFigure();
    const long liveAtStart = gdi::LiveObjects();

    WindowSoak soak(window, options.seed, options.count);
    soak.Run(loop);
    ASSERT_TRUE(soak.verdict.Holds()) << soak.report;

    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(window.m_hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0)
        << "the main window answers";
    EXPECT_EQ(gdi::LiveObjects(), liveAtStart) << "GDI objects held by the windows";
    const SIZE_T memory = PrivateBytes();
    const long long growth =
        static_cast<long long>(memory) - static_cast<long long>(soak.memoryAfterWarmUp);
    EXPECT_LE(growth, static_cast<long long>(kGrowthBound))
        << "private bytes grown since the warm-up";
    ExpectKnownFigure();
    std::printf(
        "window soak: %lld messages to the main window and %lld to its dialogs, seed %llu: "
        "%lld colour dialogs (%lld closed with OK), %lld About boxes; GDI objects %ld at the start "
        "and the end; private bytes %+lld KiB since the warm-up (%llu KiB)\n",
        soak.mainMessages, soak.dialogMessages, static_cast<unsigned long long>(options.seed),
        soak.colourDialogs, soak.colourOks, soak.aboutBoxes, liveAtStart, growth / 1024,
        static_cast<unsigned long long>(memory / 1024));
}

}  // namespace
}  // namespace gridwell::soak

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const auto read = gridwell::soak::ReadSoakOptions(argc, argv, gridwell::soak::options);
    if (!read) return 2;
    gridwell::soak::options = *read;
    return RUN_ALL_TESTS();
}
