// The windows at the screen's resolution. tests/dpi/run-dpi-tests.sh runs these at 96,
// 120, 144 and 192 DPI (GRIDWELL_TEST_DPI names the one set); elsewhere they run at the
// prefix's own 96 DPI. At each the board is 25 cells of MulDiv(20, dpi, 96) pixels, no
// control overlaps another or clips its text, and the same cells give the same texts
// and colours.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "colour/ColorSelIds.h"
#include "colour/ColorSelModel.h"
#include "colour/ColourModel.h"
#include "res/resource.h"
#include "win32/CAboutDlg.h"
#include "win32/CColorSelDlg.h"
#include "win32/CMainDlg.h"
#include "win32/Dpi.h"
#include "win32/PickerScale.h"
#include "win32/framework/AppModule.h"
#include "win32/framework/Gdi.h"
#include "win32/framework/MessageLoop.h"

namespace gridwell {
namespace {

const RECT kOwnerPlacement{60, 40, 1400, 1000};

int ExpectedDpi() {
    wchar_t value[16] = {};
    if (GetEnvironmentVariableW(L"GRIDWELL_TEST_DPI", value, 16) == 0) return kDefaultDpi;
    return _wtoi(value);
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

std::wstring WithoutMnemonic(std::wstring text) {
    std::erase(text, L'&');
    return text;
}

SIZE TextExtent(HWND control, const std::wstring& text) {
    const gdi::WindowDC dc(control);
    const gdi::Selection font(dc.get(),
                              reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent;
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

std::string Describe(HWND control, const RECT& r) {
    std::string text;
    for (wchar_t c : test::WindowText(control))
        text += c < 0x80 && c >= 0x20 ? static_cast<char>(c) : '.';
    return std::to_string(GetDlgCtrlID(control)) + " \"" + text + "\" [" + std::to_string(r.left) +
           ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// What a control must show in full, each on one line: its caption, or for the lists
// and the coordinates line the longest text they get.
std::vector<std::wstring> TextsShown(HWND control) {
    const std::wstring name = test::ClassName(control);
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    if (name == L"ComboBox")
        return {L"Line:DDA", L"Line:Bresenham", L"Circule:Bresenham", L"Circule:Mid-Point",
                L"Ellipse:Mid-Point"};
    if (GetDlgCtrlID(control) == IDC_COORDINATES)
        return {L"Current:(24,24) Start:(24,24) End:(24,24)"};
    if (name == L"Static" && (style & SS_TYPEMASK) > SS_RIGHT) return {};  // frames, icons
    const std::wstring text = test::WindowText(control);
    if (text.empty() || text.find(L'\n') != std::wstring::npos) return {};
    return {WithoutMnemonic(text)};
}

// The room a control leaves its text: a button's and a combo box's edges and the
// combo box's arrow take their share.
RECT TextRoom(HWND control, int dpi) {
    RECT room{};
    GetClientRect(control, &room);
    const std::wstring name = test::ClassName(control);
    if (name == L"Button") InflateRect(&room, -ScaledForDpi(3, dpi), -ScaledForDpi(2, dpi));
    if (name == L"ComboBox") room.right -= GetSystemMetrics(SM_CXVSCROLL) + ScaledForDpi(4, dpi);
    return room;
}

// Whether the dialog's texts are drawn with the widths of the face its template asks
// for. Wine has no Microsoft Sans Serif: MS Sans Serif, its raster twin, stands in at 96
// and 120 DPI, Tahoma beyond, whose lowercase runs wider ("Current Status:" is wider
// than its label there).
bool DrawnInItsOwnWidths(HWND dialog) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW asked{};
    GetObjectW(font, sizeof asked, &asked);
    const std::wstring real = test::RealFace(font);
    return std::wstring(asked.lfFaceName) != L"Microsoft Sans Serif" ||
           real.rfind(L"Microsoft Sans Serif", 0) == 0 || real.rfind(L"MS Sans Serif", 0) == 0;
}

// Every visible control against every other (a group box only frames the controls in
// it) and against `extra`, and each control's texts against its room.
void ExpectLaidOutWithoutClipping(HWND dialog, const std::map<std::wstring, RECT>& extra = {}) {
    const int dpi = WindowDpi(dialog);
    const bool ownWidths = DrawnInItsOwnWidths(dialog);
    if (!ownWidths) std::printf("texts not measured: a face of other widths stands in\n");
    std::vector<std::pair<HWND, RECT>> shown;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        const bool groupBox =
            test::ClassName(child) == L"Button" && (style & BS_TYPEMASK) == BS_GROUPBOX;
        if (!groupBox) shown.push_back({child, test::RectInParent(child)});
        const RECT room = TextRoom(child, dpi);
        if (!ownWidths) continue;
        for (const std::wstring& text : TextsShown(child)) {
            const SIZE extent = TextExtent(child, text);
            EXPECT_LE(extent.cx, room.right - room.left) << Describe(child, room) << " too narrow";
            EXPECT_LE(extent.cy, room.bottom - room.top) << Describe(child, room) << " too low";
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
                << Describe(shown[i].first, shown[i].second) << " and "
                << Describe(shown[j].first, shown[j].second);
        for (const auto& [what, rect] : extra)
            EXPECT_FALSE(Overlap(shown[i].second, rect))
                << "the " << std::string(what.begin(), what.end()) << " and "
                << Describe(shown[i].first, shown[i].second);
    }
}

class AtTheScreensDpi : public test::MainWindowTest {
protected:
    // A control of any window, the colour dialog's too.
    static HWND Item(HWND dialog, int id) { return gridwell::Item(dialog, id); }

    void SetUp() override {
        test::MainWindowTest::SetUp();
        dpi = WindowDpi(window.m_hWnd);
        board = window.Renderer().Screen();
    }

    // The client pixel of a cell's centre on the board as the screen shows it.
    POINT CellCentre(int column, int row) const {
        return {board.left + (column + 1) * board.Cell(), board.top + (24 - row) * board.Cell()};
    }
    void Pointer(UINT message, POINT at, WPARAM keys = 0) {
        SendMessageW(window.m_hWnd, message, keys, MAKELPARAM(at.x, at.y));
    }
    void Command(int id, int notification = BN_CLICKED) {
        SendMessageW(window.m_hWnd, WM_COMMAND, MAKEWPARAM(id, notification),
                     reinterpret_cast<LPARAM>(Item(window.m_hWnd, id)));
    }
    std::vector<std::wstring> ParameterLines() const {
        const HWND list = Item(window.m_hWnd, IDC_PARAMETERS);
        std::vector<std::wstring> lines;
        for (LRESULT i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
            std::wstring line(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)),
                              L'\0');
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
            lines.push_back(line);
        }
        return lines;
    }
    // A pixel of the board buffer, at the board's own screen pixel (x, y).
    COLORREF BoardPixel(int x, int y) const {
        GdiFlush();
        return GetPixel(window.Renderer().BoardDC(), x, y);
    }

    int dpi = 0;
    ScreenBoard board;
};

TEST_F(AtTheScreensDpi, TheWindowIsShownAtTheResolutionSet) { EXPECT_EQ(dpi, ExpectedDpi()); }

TEST_F(AtTheScreensDpi, TheBoardIsTwentyFiveCellsOfTheScaledCell) {
    const std::map<int, int> sizes{{96, 500}, {120, 625}, {144, 750}, {192, 1000}};
    ASSERT_TRUE(sizes.count(dpi)) << dpi << " DPI";
    EXPECT_EQ(board.Size(), sizes.at(dpi));
    BITMAP buffer{};
    GetObjectW(GetCurrentObject(window.Renderer().BoardDC(), OBJ_BITMAP), sizeof buffer, &buffer);
    EXPECT_EQ(buffer.bmWidth, board.Size());
    EXPECT_EQ(buffer.bmHeight, board.Size());
    // Where the template's board frame begins, scaled with the dialog's units.
    EXPECT_EQ(board.left, test::DialogUnits(window.m_hWnd, 8, 22, 0, 0).left);
    EXPECT_EQ(board.top, test::DialogUnits(window.m_hWnd, 8, 22, 0, 0).top);
    LOGFONTW label{};
    GetObjectW(window.Renderer().LabelFont(), sizeof label, &label);
    EXPECT_EQ(label.lfHeight, -MulDiv(7, dpi, 72));
    // The raster Small Fonts has no 7-point size beyond 120 DPI; an outline face has.
    EXPECT_EQ(std::wstring(label.lfFaceName), dpi <= 120 ? L"Small Fonts" : L"Tahoma");
}

TEST_F(AtTheScreensDpi, ADragBetweenTwoCellCentresGivesTheSameTextsAndCells) {
    SendMessageW(Item(window.m_hWnd, IDC_ALGORITHM), CB_SETCURSEL, 1, 0);  // Line:Bresenham
    Command(IDC_ALGORITHM, CBN_SELCHANGE);
    Pointer(WM_MOUSEMOVE, CellCentre(2, 3));
    Pointer(WM_LBUTTONDOWN, CellCentre(2, 3), MK_LBUTTON);
    Pointer(WM_MOUSEMOVE, CellCentre(9, 6), MK_LBUTTON);
    Pointer(WM_LBUTTONUP, CellCentre(9, 6));
    EXPECT_EQ(test::WindowText(Item(window.m_hWnd, IDC_COORDINATES)),
              L"Current:(9,6) Start:(2,3) End:(9,6)");
    Command(IDC_FAST_FORWARD);
    EXPECT_EQ(test::WindowText(Item(window.m_hWnd, IDC_STATUS)), L"Finished\r\n");
    EXPECT_EQ(ParameterLines(), (std::vector<std::wstring>{
                                    L"[Init]:dx:07, dy:03, NError:-1",
                                    L"[01]:x:03, y:03, NError:05", L"[02]:x:04, y:04, NError:-3",
                                    L"[03]:x:05, y:04, NError:03", L"[04]:x:06, y:05, NError:-5",
                                    L"[05]:x:07, y:05, NError:01", L"[06]:x:08, y:06, NError:-7",
                                    L"[07]:x:09, y:06, NError:-1", L"[08]:x:10, y:06, NError:05"}));
    // The first and the last cell lit, on their centres; a cell of the line left unlit.
    const COLORREF colour = window.Logic().currentDrawer().color;
    for (const POINT cell : {CellCentre(2, 3), CellCentre(9, 6)}) {
        EXPECT_EQ(BoardPixel(cell.x - board.left - board.Cell() / 4,
                             cell.y - board.top + board.Cell() / 4),
                  colour);
    }
    const POINT unlit = CellCentre(2, 6);
    EXPECT_NE(BoardPixel(unlit.x - board.left - board.Cell() / 4, unlit.y - board.top), colour);
}

// Moved to a monitor of another resolution (under Wine the message is sent by hand): the
// board is built again at the new one and the figure, its texts and its cells stay.
TEST_F(AtTheScreensDpi, AChangeOfResolutionRebuildsTheBoardAndKeepsTheFigure) {
    Pointer(WM_LBUTTONDOWN, CellCentre(2, 3), MK_LBUTTON);
    Pointer(WM_MOUSEMOVE, CellCentre(9, 6), MK_LBUTTON);
    Pointer(WM_LBUTTONUP, CellCentre(9, 6));
    for (int i = 0; i < 3; ++i) Command(IDC_NEXT_STEP);
    const std::vector<std::wstring> lines = ParameterLines();
    const int other = dpi == 192 ? 120 : 192;
    RECT suggested{};
    GetWindowRect(window.m_hWnd, &suggested);
    SendMessageW(window.m_hWnd, WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    test::PumpPendingMessages();
    board = window.Renderer().Screen();
    ASSERT_EQ(board.dpi, other);
    BITMAP buffer{};
    GetObjectW(GetCurrentObject(window.Renderer().BoardDC(), OBJ_BITMAP), sizeof buffer, &buffer);
    EXPECT_EQ(buffer.bmWidth, 25 * MulDiv(20, other, 96));
    LOGFONTW label{};
    GetObjectW(window.Renderer().LabelFont(), sizeof label, &label);
    EXPECT_EQ(label.lfHeight, -MulDiv(7, other, 72));
    EXPECT_EQ(ParameterLines(), lines);
    UpdateWindow(window.m_hWnd);
    const POINT first = CellCentre(2, 3);
    EXPECT_EQ(
        BoardPixel(first.x - board.left - board.Cell() / 4, first.y - board.top + board.Cell() / 4),
        window.Logic().currentDrawer().color);
    Pointer(WM_MOUSEMOVE, CellCentre(11, 17));
    EXPECT_EQ(test::WindowText(Item(window.m_hWnd, IDC_COORDINATES)),
              L"Current:(11,17) Start:(2,3) End:(9,6)");
}

TEST_F(AtTheScreensDpi, NoControlOfTheMainWindowOverlapsAnotherOrTheBoardOrClipsItsText) {
    ExpectLaidOutWithoutClipping(window.m_hWnd, {{L"board", board.Rect()}});
    RECT client{};
    GetClientRect(window.m_hWnd, &client);
    RECT inside{};
    const RECT shown = board.Rect();
    IntersectRect(&inside, &shown, &client);
    EXPECT_TRUE(EqualRect(&inside, &shown)) << "the board lies inside the window's client area, "
                                            << client.right << " x " << client.bottom;
}

// Opens a modal dialog over an owner, hands it to `use` once shown and closes it.
template <class Dialog>
void WithModal(Dialog& dialog, const wchar_t* caption, const std::function<void(HWND)>& use) {
    const test::OwnerWindow owner(kOwnerPlacement);
    test::RunSoon([&] {
        HWND open = test::FindThreadWindow(caption);
        if (open == nullptr) {
            ADD_FAILURE() << "the dialog is not open";
            return;
        }
        ShowWindow(open, SW_SHOWNORMAL);
        UpdateWindow(open);
        use(open);
        SendMessageW(open, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.DoModal(owner.get());
}

TEST(AtTheScreensDpiDialogs, NoControlOfTheAboutBoxOverlapsAnotherOrClipsItsText) {
    CAboutDlg about;
    WithModal(about, L"About", [](HWND dialog) { ExpectLaidOutWithoutClipping(dialog); });
}

TEST(AtTheScreensDpiDialogs, NoControlOfTheColourDialogOverlapsAnotherOrClipsItsText) {
    CColorSelDlg colours;
    WithModal(colours, L"Color Selection", [](HWND dialog) {
        // 228 picker pixels inside a one-pixel frame, grown with the dialog's units up to
        // the resolution's scale.
        const int dpi = WindowDpi(dialog);
        RECT units{0, 0, 200, 200};
        MapDialogRect(dialog, &units);
        const int grown =
            std::max(228, std::min({MulDiv(228, dpi, 96), MulDiv(228, units.right, 300),
                                    MulDiv(228, units.bottom, 325)}));
        const RECT square = test::RectInParent(Item(dialog, IDC_SV_SQUARE));
        const RECT bar = test::RectInParent(Item(dialog, IDC_HUE_BAR));
        EXPECT_NEAR(square.right - square.left, 2 + grown, 1);
        EXPECT_NEAR(square.bottom - square.top, 2 + grown, 1);
        EXPECT_NEAR(bar.bottom - bar.top, 2 + grown, 1);
        ExpectLaidOutWithoutClipping(dialog);
    });
}

TEST(AtTheScreensDpiDialogs, AChangeOfResolutionKeepsTheColourDialogsPickingRight) {
    CColorSelDlg colours;
    colours.SetCurrentColor(MakeColour(238, 156, 48));
    const test::OwnerWindow owner(kOwnerPlacement);
    test::RunSoon([&] {
        HWND dialog = test::FindThreadWindow(L"Color Selection");
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        const int other = WindowDpi(dialog) == 192 ? 120 : 192;
        RECT suggested{};
        GetWindowRect(dialog, &suggested);
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(other, other),
                     reinterpret_cast<LPARAM>(&suggested));
        test::PumpPendingMessages();
        UpdateWindow(dialog);
        // Palette column 2, row 2, as the picture is now placed.
        const PickerScale scale = PickerScale::Of(dialog, other);
        const RECT area = test::RectInParent(Item(dialog, IDC_PALETTE_AREA));
        const int x = scale.ToClient(scale.ToPicker(area.left) + 2 * 13 + 4);
        const int y = scale.ToClient(scale.ToPicker(area.top) + 2 * 13 + 4);
        SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(colours.DoModal(owner.get()), IDOK);
    EXPECT_EQ(colours.GetCurrentColor(), MakeColour(153, 76, 0));
}

struct PickCase {
    const char* name;
    // The picker pixel pressed, relative to the square's inside or the palette's corner.
    int id;
    PixelPoint at;
    COLORREF picked;
};

class AtTheScreensDpiPicking : public ::testing::TestWithParam<PickCase> {};

// The same spot of the picture picks the same colour at every resolution: the press
// lands on the first client pixel of the picker pixel.
TEST_P(AtTheScreensDpiPicking, ThePressedSpotPicksTheSameColour) {
    CColorSelDlg colours;
    colours.SetCurrentColor(MakeColour(238, 156, 48));
    const test::OwnerWindow owner(kOwnerPlacement);
    test::RunSoon([&] {
        HWND dialog = test::FindThreadWindow(L"Color Selection");
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        const PickerScale scale = PickerScale::Of(dialog, WindowDpi(dialog));
        const RECT area = test::RectInParent(Item(dialog, GetParam().id));
        // The square's inside starts a pixel in from its frame, the palette at its corner.
        const int inset = GetParam().id == IDC_SV_SQUARE ? 1 : 0;
        const PixelPoint corner{scale.ToPicker(area.left + inset),
                                scale.ToPicker(area.top + inset)};
        const int x = scale.ToClient(corner.x + GetParam().at.x);
        const int y = scale.ToClient(corner.y + GetParam().at.y);
        SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(colours.DoModal(owner.get()), IDOK);
    EXPECT_EQ(colours.GetCurrentColor(), GetParam().picked);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, AtTheScreensDpiPicking,
    ::testing::Values(
        // Column 2, row 2 of the palette: R 153, G 76, B 0; column 0, row 1: grey 191.
        PickCase{"PaletteHue", IDC_PALETTE_AREA, {2 * 13 + 4, 2 * 13 + 4}, MakeColour(153, 76, 0)},
        PickCase{
            "PaletteGrey", IDC_PALETTE_AREA, {0 * 13 + 9, 1 * 13 + 0}, MakeColour(191, 191, 191)},
        // The square's bottom-right pixel: S 227/228, V 1/228 of the opening hue.
        PickCase{"SquareCorner",
                 IDC_SV_SQUARE,
                 {227, 227},
                 HsvToRgb(RgbToHsv(MakeColour(238, 156, 48)).H, static_cast<float>(227.0 / 228.0),
                          static_cast<float>(1.0 - 227.0 / 228.0))},
        PickCase{"SquareMiddle",
                 IDC_SV_SQUARE,
                 {114, 57},
                 HsvToRgb(RgbToHsv(MakeColour(238, 156, 48)).H, 0.5f,
                          static_cast<float>(1.0 - 57.0 / 228.0))}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridwell
