// The windows with high contrast on: the window, its labels and read-only edits, the
// board's background and grid and the colour dialog's palette frames in the scheme's
// colours, the lit cells ringed in its text colour, and the windows following a change.
//
// Wine cannot turn high contrast on (SPI_SETHIGHCONTRAST fails, SPI_GETHIGHCONTRAST says
// off), so the tests set a dark scheme with SetSysColors and hand the windows the
// high-contrast appearance themselves. New system colours reach every program of the Wine
// session, so these run only in the prefix of tests/dpi/run-dpi-tests.sh, which runs one
// program at a time.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>

#include "Win32TestSupport.h"
#include "colour/ColorSelIds.h"
#include "colour/ColorSelModel.h"
#include "res/resource.h"
#include "win32/Appearance.h"
#include "win32/CColorSelDlg.h"
#include "win32/CMainDlg.h"
#include "win32/Dpi.h"
#include "win32/PickerScale.h"
#include "win32/framework/AppModule.h"
#include "win32/framework/Gdi.h"
#include "win32/framework/MessageLoop.h"

namespace gridwell {
namespace {

constexpr ::COLORREF kSchemeWindow = 0x000000;
constexpr ::COLORREF kSchemeText = 0xFFFFFF;
constexpr ::COLORREF kSchemeGrey = 0x3FF23F;

// A dark high-contrast scheme for as long as the object lives.
class DarkScheme {
public:
    DarkScheme() {
        for (std::size_t i = 0; i < kElements.size(); ++i) before[i] = GetSysColor(kElements[i]);
        const std::array<::COLORREF, 6> dark{kSchemeWindow, kSchemeText, kSchemeGrey,
                                             kSchemeWindow, kSchemeText, kSchemeText};
        SetSysColors(static_cast<int>(kElements.size()), kElements.data(), dark.data());
    }
    ~DarkScheme() {
        SetSysColors(static_cast<int>(kElements.size()), kElements.data(), before.data());
    }
    DarkScheme(const DarkScheme&) = delete;
    DarkScheme& operator=(const DarkScheme&) = delete;

private:
    static constexpr std::array<int, 6> kElements{COLOR_WINDOW,   COLOR_WINDOWTEXT,
                                                  COLOR_GRAYTEXT, COLOR_BTNFACE,
                                                  COLOR_BTNTEXT,  COLOR_WINDOWFRAME};
    std::array<::COLORREF, 6> before{};
};

bool InTheDpiPrefix() { return GetEnvironmentVariableW(L"GRIDWELL_TEST_DPI", nullptr, 0) != 0; }

class HighContrast : public test::MainWindowTest {
protected:
    void SetUp() override {
        if (!InTheDpiPrefix())
            GTEST_SKIP() << "changes the system colours: run by run-dpi-tests.sh";
        test::MainWindowTest::SetUp();
    }
    // Lights cells (2, 3) to (9, 6) with a drag from centre to centre and Fast Forward.
    void DrawALine() {
        const ScreenBoard& board = window.Renderer().Screen();
        const auto centre = [&](int column, int row) {
            return MAKELPARAM(board.left + (column + 1) * board.Cell(),
                              board.top + (24 - row) * board.Cell());
        };
        SendMessageW(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, centre(2, 3));
        SendMessageW(window.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, centre(9, 6));
        SendMessageW(window.m_hWnd, WM_LBUTTONUP, 0, centre(9, 6));
        SendMessageW(window.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FAST_FORWARD, BN_CLICKED), 0);
    }
    COLORREF BoardPixel(int x, int y) const {
        GdiFlush();
        return GetPixel(window.Renderer().BoardDC(), x, y);
    }

};

TEST_F(HighContrast, LabelsAndReadOnlyEditsTakeTheSchemesColours) {
    const DarkScheme scheme;
    window.ApplyAppearance(Appearance{true});
    const gdi::MemoryDC dc(nullptr);
    const auto brush =
        SendMessageW(window.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                     reinterpret_cast<LPARAM>(GetDlgItem(window.m_hWnd, IDC_STATUS)));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(GetTextColor(dc.get()), kSchemeText);
    EXPECT_EQ(GetBkColor(dc.get()), kSchemeWindow);
}

TEST_F(HighContrast, TheBoardAndTheWindowTakeTheSchemesColoursAndTheCellsKeepTheirs) {
    const DarkScheme scheme;
    window.ApplyAppearance(Appearance{true});
    DrawALine();
    UpdateWindow(window.m_hWnd);
    const int cell = window.Renderer().Screen().Cell();
    // Between the grid lines, on one, and a lit cell: (2, 3), ringed in the text colour.
    EXPECT_EQ(BoardPixel(cell + cell / 2, cell / 2), kSchemeWindow);
    int grey = 0;
    for (int x = 0; x < window.Renderer().Screen().Size(); ++x)
        grey += BoardPixel(x, cell) == kSchemeGrey;
    EXPECT_GT(grey, window.Renderer().Screen().Size() / 4) << "a dotted grid line";
    const int cx = 3 * cell, cy = 21 * cell;
    EXPECT_EQ(BoardPixel(cx - cell / 4, cy + cell / 4), window.Logic().currentDrawer().color);
    int ring = 0;
    for (int x = cx - cell / 2; x < cx - cell / 4; ++x) ring += BoardPixel(x, cy) == kSchemeText;
    EXPECT_GT(ring, 0);
    // The window's own background, right of the board and below the buttons.
    RECT client{};
    GetClientRect(window.m_hWnd, &client);
    const gdi::WindowDC screen(window.m_hWnd);
    EXPECT_EQ(GetPixel(screen.get(), client.right - 2, client.bottom - 2), kSchemeWindow);
}

TEST_F(HighContrast, TheWindowFollowsAChangeOfTheSetting) {
    {
        const DarkScheme scheme;
        window.ApplyAppearance(Appearance{true});
        UpdateWindow(window.m_hWnd);
        ASSERT_EQ(BoardPixel(5, 5), kSchemeWindow);
    }
    // The system says again what it has; under Wine that is always "off".
    SendMessageW(window.m_hWnd, WM_SYSCOLORCHANGE, 0, 0);
    SendMessageW(window.m_hWnd, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    UpdateWindow(window.m_hWnd);
    EXPECT_EQ(BoardPixel(5, 5), Appearance::OfSystem().Background());
}

TEST(HighContrastDialogs, ThePalettesFramesTakeTheSchemesTextColour) {
    if (!InTheDpiPrefix()) GTEST_SKIP() << "changes the system colours: run by run-dpi-tests.sh";
    const DarkScheme scheme;
    const test::OwnerWindow owner({60, 40, 1400, 1000});
    CColorSelDlg colours;
    ::COLORREF frame = CLR_INVALID;
    test::RunSoon([&] {
        HWND dialog = test::FindThreadWindow(L"Color Selection");
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOWNORMAL);
        colours.ApplyAppearance(Appearance{true});
        UpdateWindow(dialog);
        // Just left of the palette's first cell.
        const PickerScale scale = PickerScale::Of(dialog, WindowDpi(dialog));
        const RECT area = test::RectInParent(GetDlgItem(dialog, IDC_PALETTE_AREA));
        const int left = scale.ToClient(scale.ToPicker(area.left));
        const int top = scale.ToClient(scale.ToPicker(area.top));
        const gdi::WindowDC dc(dialog);
        frame = GetPixel(dc.get(), left - 1, top + 2);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    colours.DoModal(owner.get());
    EXPECT_EQ(frame, kSchemeText);
}

}  // namespace
}  // namespace gridwell
