// What a screen reader hears of the windows: every control's accessible name, read
// through the system's accessibility interface (AccessibleObjectFromWindow) as a screen
// reader would, against a table; and the window-less parts, the palette, with a name,
// a place and no window.
#include <windows.h>

#include <oleacc.h>
#include <windowsx.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Win32TestSupport.h"
#include "colour/ColorSelIds.h"
#include "res/resource.h"
#include "win32/CColorSelDlg.h"
#include "win32/CMainDlg.h"
#include "win32/ScreenBoard.h"
#include "win32/framework/AppModule.h"
#include "win32/framework/MessageLoop.h"

namespace gridwell {
namespace {

// COM on this thread, which asks as a screen reader does and answers as the windows do.
class Com {
public:
    Com() { CoInitialize(nullptr); }
    ~Com() { CoUninitialize(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
};

// An accessible object, released with the holder.
class Accessible {
public:
    // Asks for the object of the client area. If none is given `object` stays null, which callers
    // must test before using the other methods.
    explicit Accessible(HWND window) {
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&object));
    }
    ~Accessible() {
        if (object) object->Release();
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    explicit operator bool() const { return object != nullptr; }
    IAccessible* operator->() const { return object; }

    // Children are addressed by a VARIANT holding an integer: CHILDID_SELF, 0, is the object
    // itself and its parts count from 1.
    static VARIANT Child(LONG id) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = id;
        return v;
    }
    std::wstring Name(LONG child = CHILDID_SELF) const {
        return Text(&IAccessible::get_accName, child);
    }
    std::wstring Value(LONG child = CHILDID_SELF) const {
        return Text(&IAccessible::get_accValue, child);
    }
    LONG Role(LONG child = CHILDID_SELF) const {
        VARIANT role;
        VariantInit(&role);
        object->get_accRole(Child(child), &role);
        // A role may also be given as a string or not at all; -1 stands for both, as no system
        // role is negative.
        return role.vt == VT_I4 ? role.lVal : -1;
    }
    LONG ChildCount() const {
        LONG count = 0;
        object->get_accChildCount(&count);
        return count;
    }

private:
    // Shared by Name and Value, which differ only in the interface method passed as `get`.
    std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                      LONG child) const {
        BSTR text = nullptr;
        // An object without the property answers S_FALSE or an error; the marker text makes that
        // show up in a comparison as a wrong name rather than an empty one.
        if ((object->*get)(Child(child), &text) != S_OK || !text) return L"(none)";
        std::wstring out(text, SysStringLen(text));
        // The caller owns the returned BSTR, so it is freed once copied.
        SysFreeString(text);
        return out;
    }
    IAccessible* object = nullptr;
};

// Every child window's name, by its identifier (labels, which share one, by their text).
std::map<std::wstring, std::wstring> Names(HWND dialog) {
    std::map<std::wstring, std::wstring> names;
    // Walks the direct children only, in z-order; windows nested deeper are not visited.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        const int id = GetDlgCtrlID(child);
        // The quotes keep a label's text from clashing with an identifier: a label "2" gets the
        // key "2" in quotes, the control numbered 2 gets it bare. Labels with equal text share one
        // entry.
        const std::wstring key = id == IDC_STATIC || id == 0
                                     ? L"\"" + test::WindowText(child) + L"\""
                                     : std::to_wstring(id);
        const Accessible object(child);
        names[key] = object ? object.Name() : L"(no object)";
    }
    return names;
}

class MainWindowForScreenReaders : public test::MainWindowTest {
protected:
    // Constructed before SetUp opens the window and destroyed after TearDown closes it, so COM is
    // ready for the window's whole life.
    Com com;
};

TEST_F(MainWindowForScreenReaders, EveryControlHasItsName) {
    const std::map<std::wstring, std::wstring> expected{
        {std::to_wstring(ID_APP_ABOUT), L"About"},
        {std::to_wstring(IDC_COLOUR_BUTTON), L"Choose the drawing colour"},
        {L"\"Color:\"", L"Color:"},
        {std::to_wstring(IDC_COLOUR_SWATCH), L"Drawing colour"},
        {L"\"Drawing Algorithm:\"", L"Drawing Algorithm:"},
        {std::to_wstring(IDC_ALGORITHM), L"Drawing algorithm"},
        {std::to_wstring(IDC_NEXT_STEP), L"Next Step"},
        {std::to_wstring(IDC_FAST_FORWARD), L"Fast Forward"},
        {std::to_wstring(IDC_PARAMETERS), L"Parameters"},
        {std::to_wstring(IDC_STATUS), L"Current status"},
        {L"\"Current Status:\"", L"Current Status:"},
        {L"\"Parameters:\"", L"Parameters:"},
        {std::to_wstring(IDC_COORDINATES), L"Coordinates"},
        {std::to_wstring(IDC_CLEAR), L"Clear"},
    };
    // The maps are compared whole, so a visible control missing from the table fails the test just
    // as a wrong name does.
    EXPECT_EQ(Names(window.m_hWnd), expected);
}

// The board: the window's last child, "Board", in the words of the page's board.
TEST_F(MainWindowForScreenReaders, TheBoardIsAPartOfTheWindowThatSaysWhatItShows) {
    test::PlacePointer(0, 0);  // off the board
    const Accessible client(window.m_hWnd);
    ASSERT_TRUE(client);
    // Child identifiers count from 1, so the count is also the identifier of the last child.
    const LONG board = client.ChildCount();
    EXPECT_EQ(client.Name(board), L"Board");
    EXPECT_EQ(client.Role(board), ROLE_SYSTEM_DIAGRAM);
    EXPECT_EQ(client.Value(board), L"Board of 25 by 25 cells, no figure");

    // A drag from the centre of cell (2, 3) to that of (9, 6), then three steps.
    const ScreenBoard& screen = window.Renderer().Screen();
    // Rows count from the bottom and centres lie on grid intersections: cell (2, 3) is 3 cells
    // from the left and 21 from the top, or 60 and 420 pixels with cells of 20.
    const auto centre = [&](int column, int row) {
        return MAKELPARAM(screen.left + (column + 1) * screen.Cell(),
                          screen.top + (24 - row) * screen.Cell());
    };
    // The pointer over the board, on cell (5, 5).
    POINT over{GET_X_LPARAM(centre(5, 5)), GET_Y_LPARAM(centre(5, 5))};
    // PlacePointer takes screen pixels, while the mouse messages below carry client ones.
    ClientToScreen(window.m_hWnd, &over);
    test::PlacePointer(over.x, over.y);
    // Sent, not posted, so the window has handled the move before the next check reads its value.
    SendMessageW(window.m_hWnd, WM_MOUSEMOVE, 0, centre(5, 5));
    EXPECT_EQ(client.Value(board), L"Board of 25 by 25 cells, no figure; pointer at (5,5)");

    SendMessageW(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, centre(2, 3));
    SendMessageW(window.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, centre(9, 6));
    SendMessageW(window.m_hWnd, WM_LBUTTONUP, 0, centre(9, 6));
    for (int i = 0; i < 3; ++i)
        SendMessageW(window.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_NEXT_STEP, BN_CLICKED), 0);
    // The line spans 7 columns and 3 rows, hence 8 steps with the first cell counted. The third
    // lights column 4, where the line is at 3 + 2 * 3/7 = 3.86, rounded to row 4.
    EXPECT_EQ(client.Value(board),
              L"Line:DDA from (2,3) to (9,6), step 3 of 8; last step lit (4,4)");

    // Where the board is on the screen, and what lies under a point of it.
    RECT shown = screen.Rect();
    // accLocation answers in screen pixels, so the board's client rectangle is converted before
    // the two are compared.
    MapWindowPoints(window.m_hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&shown), 2);
    LONG left = 0, top = 0, width = 0, height = 0;
    client->accLocation(&left, &top, &width, &height, Accessible::Child(board));
    EXPECT_EQ(left, shown.left);
    EXPECT_EQ(top, shown.top);
    EXPECT_EQ(width, screen.Size());
    EXPECT_EQ(height, screen.Size());
    VARIANT hit;
    VariantInit(&hit);
    client->accHitTest(shown.left + 100, shown.top + 100, &hit);
    EXPECT_EQ(hit.vt, VT_I4);
    // A part without a window of its own is reported by its child identifier, not by an object.
    EXPECT_EQ(hit.lVal, board);
}

// DoModal returns only when the dialog has closed, so the dialog is examined by an action queued
// beforehand. The action stores what it finds in the locals above it, and the comparisons follow
// once the dialog is gone.
TEST(ColourDialogForScreenReaders, EveryControlHasItsNameAndThePaletteIsAPartOfIt) {
    const Com com;
    const test::OwnerWindow owner({60, 40, 1000, 760});
    CColorSelDlg colours;
    std::map<std::wstring, std::wstring> names;
    std::wstring paletteName;
    LONG paletteRole = 0;
    RECT palette{};
    RECT paletteArea{};
    test::RunSoon([&] {
        HWND dialog = test::FindThreadWindow(L"Color Selection");
        ASSERT_NE(dialog, nullptr);
        // Closed however the checks below end, so that the test cannot wait for it.
        const std::unique_ptr<HWND__, void (*)(HWND)> closing(
            dialog, [](HWND open) { SendMessageW(open, WM_COMMAND, IDCANCEL, 0); });
        // Names skips invisible windows, and a child counts as visible only when its parent is
        // too, so the dialog must be shown first.
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        names = Names(dialog);
        // Declared after `closing`, so it is released before the dialog is told to close.
        const Accessible client(dialog);
        ASSERT_TRUE(client);
        const LONG part = client.ChildCount();
        paletteName = client.Name(part);
        paletteRole = client.Role(part);
        LONG left = 0, top = 0, width = 0, height = 0;
        client->accLocation(&left, &top, &width, &height, Accessible::Child(part));
        // accLocation gives a width and a height; they are turned into right and bottom edges to
        // match a RECT.
        palette = {left, top, left + width, top + height};
        // Works for a hidden window as well, and in screen pixels like accLocation.
        GetWindowRect(GetDlgItem(dialog, IDC_PALETTE_AREA), &paletteArea);
    });
    colours.DoModal(owner.get());
    const std::map<std::wstring, std::wstring> expected{
        {L"1", L"OK"},
        {L"2", L"Cancel"},
        {L"\"Predefined\"", L"Predefined"},
        {std::to_wstring(IDC_SV_SQUARE), L"Saturation and value"},
        {L"\"Info\"", L"Info"},
        {L"\"Current:\"", L"Current:"},
        {L"\"Before:\"", L"Before:"},
        {std::to_wstring(IDC_CURRENT_SWATCH), L"Current colour"},
        {std::to_wstring(IDC_BEFORE_SWATCH), L"Colour before"},
        {L"\"R:\"", L"R:"},
        {L"\"G:\"", L"G:"},
        {L"\"B:\"", L"B:"},
        {L"\"H:\"", L"H:"},
        {L"\"S:\"", L"S:"},
        {L"\"V:\"", L"V:"},
        {std::to_wstring(IDC_SLIDER_R), L"Red"},
        {std::to_wstring(IDC_SLIDER_G), L"Green"},
        {std::to_wstring(IDC_SLIDER_B), L"Blue"},
        {std::to_wstring(IDC_SLIDER_H), L"Hue"},
        {std::to_wstring(IDC_SLIDER_S), L"Saturation"},
        {std::to_wstring(IDC_SLIDER_V), L"Value"},
        {std::to_wstring(IDC_FIELD_R), L"Red"},
        {std::to_wstring(IDC_FIELD_G), L"Green"},
        {std::to_wstring(IDC_FIELD_B), L"Blue"},
        {std::to_wstring(IDC_FIELD_H), L"Hue"},
        {std::to_wstring(IDC_FIELD_S), L"Saturation"},
        {std::to_wstring(IDC_FIELD_V), L"Value"},
        {std::to_wstring(IDC_HUE_BAR), L"Hue bar"},
        {L"\"\u00B0\"", L"\u00B0"},
        {L"\"%\"", L"%"},
    };
    // If the action stopped early at an assertion before Names ran, the map is still empty and
    // this comparison fails too.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(paletteName, L"Predefined colours");
    EXPECT_EQ(paletteRole, ROLE_SYSTEM_GRAPHIC);
    // Where the palette's hidden marker lies, 12 x 4 cells on its corner.
    EXPECT_EQ(palette.left, paletteArea.left);
    EXPECT_EQ(palette.top, paletteArea.top);
    // A loose lower bound, since the width in pixels depends on the dialog's font and the
    // resolution.
    EXPECT_GT(palette.right - palette.left, 100);
}

}  // namespace
}  // namespace gridwell
