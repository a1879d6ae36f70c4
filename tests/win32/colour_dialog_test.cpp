// The colour selection dialog made for real from template 201: its layout, its
// controls kept in step, the picker's pixels read back from the window, the palette,
// the colour command of the main window, and no GDI object left behind.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>

#include "Win32TestSupport.h"
#include "win32/CColorSelDlg.h"
#include "colour/ColorSelIds.h"
#include "win32/ColourCommand.h"
#include "win32/framework/Gdi.h"

namespace gridwell {
namespace {

using test::DialogUnits;
using test::RectInParent;
using test::WindowText;

// Drives a modal dialog from inside its own message loop: a callback is queued with test::RunSoon
// before the blocking call, finds the window by its caption, shows and paints it, acts on it and
// has it closed, after which the blocked call returns its result. The dialog tests go through
// RunDialog, and the command tests go through ColourCommand::Command, where the callback must
// close the dialog itself. User input is imitated by sent messages, and results are read back as
// field text, slider positions and window pixels. Expected numbers depend on fractions being cut
// off rather than rounded, and on a 228 pixel picker image.
constexpr wchar_t kCaption[] = L"Color Selection";
const RECT kOwnerPlacement{100, 80, 1000, 760};

constexpr ::COLORREF Rgb(unsigned r, unsigned g, unsigned b) { return MakeColour(r, g, b); }
constexpr ::COLORREF kWhite = Rgb(255, 255, 255);
constexpr ::COLORREF kBlack = 0;
// The colour the hue triangle beside the bar is drawn in; the triangle test tells marker from
// background by it.
constexpr ::COLORREF kHueMarker = Rgb(0, 0, 240);

// A colour of hue 0 whose ring sits well inside the square: S = 0.5, V just above 0.5.
constexpr ::COLORREF kDullRed = Rgb(128, 64, 64);

// Adds nothing to GeneralDrawer; the command tests need just its SetColor and color.
class PlainDrawer final : public GeneralDrawer {};

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// Takes off the one pixel black frame of the static control, leaving the picture: a 230 pixel
// frame holds 228 pixels.
RECT Inside(RECT frame) {
    InflateRect(&frame, -1, -1);
    return frame;
}
RECT SquareRect(HWND dialog) { return Inside(RectInParent(Item(dialog, IDC_SV_SQUARE))); }
RECT BarRect(HWND dialog) { return Inside(RectInParent(Item(dialog, IDC_HUE_BAR))); }
// The control is hidden and serves as a position marker. The cells are measured from its outer
// corner, so no frame is taken off here as it is for the square and the bar.
RECT PaletteRect(HWND dialog) { return RectInParent(Item(dialog, IDC_PALETTE_AREA)); }

::COLORREF Pixel(HWND dialog, int x, int y) {
    const gdi::WindowDC dc(dialog);
    // GetPixel gives CLR_INVALID for a point outside the clipping region, so the dialog has to be
    // visible and painted before this is called.
    return GetPixel(dc.get(), x, y);
}

// How many pixels of the box around (x, y), `radius` each way, have the colour.
int CountAround(HWND dialog, int x, int y, int radius, ::COLORREF colour) {
    const gdi::WindowDC dc(dialog);
    int count = 0;
    // Both ends are included, so the box is 2 * radius + 1 pixels wide: radius 5 looks at 11 by
    // 11, or 121 pixels.
    for (int py = y - radius; py <= y + radius; ++py)
        for (int px = x - radius; px <= x + radius; ++px) count += GetPixel(dc.get(), px, py) == colour;
    return count;
}

// The six number fields, R, G, B, H, S, V.
std::array<std::wstring, 6> Fields(HWND dialog) {
    std::array<std::wstring, 6> texts;
    // Relies on the six field ids being consecutive in the order R, G, B, H, S, V; the slider ids
    // are used the same way below.
    for (int i = 0; i < 6; ++i) texts[i] = WindowText(Item(dialog, IDC_FIELD_R + i));
    return texts;
}
// Positions in the same order as Fields, so index 3 is the hue and index 4 the saturation.
std::array<int, 6> Sliders(HWND dialog) {
    std::array<int, 6> positions{};
    for (int i = 0; i < 6; ++i)
        positions[i] = static_cast<int>(SendMessageW(Item(dialog, IDC_SLIDER_R + i), TBM_GETPOS, 0, 0));
    return positions;
}
using Texts = std::array<std::wstring, 6>;

// The user's actions, each followed by the repaint it schedules.
void Slide(HWND dialog, int sliderId, int position) {
    HWND trackbar = Item(dialog, sliderId);
    // TBM_SETPOS moves the thumb without telling the parent, so the scroll message a real drag
    // would cause has to be sent by hand afterwards.
    SendMessageW(trackbar, TBM_SETPOS, TRUE, position);
    // A horizontal trackbar reports through WM_HSCROLL, with the position in the high word and its
    // own handle in lParam, which is how a parent can tell several sliders apart.
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(trackbar));
    UpdateWindow(dialog);
}
// Replaces the whole text in one go, so the dialog gets a single EN_CHANGE and sees no half-typed
// number. ES_NUMBER filters keystrokes, not text set this way, so an empty or overlong string gets
// through too.
void Type(HWND dialog, int fieldId, const wchar_t* text) {
    SetWindowTextW(Item(dialog, fieldId), text);
    UpdateWindow(dialog);
}
// Sends straight to the dialog, with no hit testing and no move of the real pointer. Coordinates
// are packed into 16 bits each, so -30 travels as 0xFFE2 and has to be read back as a signed
// value. Nothing is repainted here: field texts can be read right after, but pixels need an
// UpdateWindow first, as in Click.
void Pointer(HWND dialog, UINT message, int x, int y, WPARAM keys = 0) {
    SendMessageW(dialog, message, keys, MAKELPARAM(x, y));
}
void Click(HWND dialog, int x, int y) {
    Pointer(dialog, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    // The keys argument stays 0, since a real button-up message no longer reports the left button
    // as held.
    Pointer(dialog, WM_LBUTTONUP, x, y);
    UpdateWindow(dialog);
}

// The modal loop shows a new dialog once its queue runs empty; an action posted to it
// comes first, so it shows the dialog itself, and paints it, as that loop would.
void ShowOpened(HWND dialog) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
}

// What remains to be checked once the modal call has returned.
struct Outcome {
    INT_PTR result;
    COLORREF colour;
    long liveAfterClose;  // GDI objects made by our holders, once the window is gone
};

// Opens the dialog with `opening` over `owner`, runs `whileOpen` once it has been
// painted, then closes it with `closing` (a command, or none when whileOpen closes it).
Outcome RunDialog(HWND owner, COLORREF opening, const std::function<void(HWND dialog)>& whileOpen,
                  int closing = IDOK) {
    // Has to be queued before DoModal, which blocks until the dialog closes. Capturing by
    // reference works because this function's frame stays alive for as long as the modal loop
    // runs.
    test::RunSoon([&] {
        HWND dialog = test::FindThreadWindow(kCaption);
        if (dialog == nullptr) {
            ADD_FAILURE() << "the dialog is not open";
            return;
        }
        ShowOpened(dialog);
        whileOpen(dialog);
        // A failed ASSERT inside whileOpen leaves just that callback, so the command is still sent
        // and DoModal can return. Zero means whileOpen has already set the closing going, and a
        // second command must not follow.
        if (closing) SendMessageW(dialog, WM_COMMAND, closing, 0);
    });
    CColorSelDlg dialog;
    // Must come before DoModal: this is the colour both swatches show when the window opens.
    dialog.SetCurrentColor(opening);
    const INT_PTR result = dialog.DoModal(owner);
    // The dialog object is still alive while the live count is taken, so pictures freed merely by
    // its destructor would show up as left over.
    return {result, dialog.GetCurrentColor(), gdi::LiveObjects()};
}

// Gives each test a fresh owner window and a way to run the dialog over it.
class ColourDialog : public ::testing::Test {
protected:
    // The corner of the screen lies outside the owner, which starts at 100, 80, so the real
    // pointer does not rest on a dialog centred there.
    void SetUp() override { test::PlacePointer(0, 0); }
    Outcome Run(COLORREF opening, const std::function<void(HWND dialog)>& whileOpen,
                int closing = IDOK) {
        return RunDialog(owner.get(), opening, whileOpen, closing);
    }
    test::OwnerWindow owner{kOwnerPlacement};
};

// How much of a control's rectangle the template fixes: the picker's frames are
// resized to fixed pixel sizes when the dialog opens.
enum class Extent { Full, SquareFrame, BarFrame };

// One expected control of the template. The RECT is used as a plain quadruple: its right and
// bottom members carry a width and a height, as DialogUnits takes them.
struct ControlCase {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    RECT units;  // x, y, width, height
    DWORD styles;  // bits that must be set
    Extent extent = Extent::Full;
};

// TBS_HORZ is zero and cannot be checked as a bit, so the layout test asserts separately that
// TBS_VERT is absent.
constexpr DWORD kSlider = TBS_NOTICKS | TBS_BOTH | WS_TABSTOP;
constexpr DWORD kField = ES_NUMBER | ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP;

// Rows stand in the order in which the template creates its controls, which is also the tab order,
// and the test walks the children in step with them. Labels share the id -1, so they can be told
// apart by position alone. The "0" texts of the fields hold because the test opens the dialog with
// black.
const ControlCase kControls[] = {
    {IDOK, L"Button", L"OK", {259, 150, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, L"Button", L"Cancel", {315, 150, 50, 14}, WS_TABSTOP},
    {-1, L"Button", L"Predefined", {179, 5, 185, 46}, BS_GROUPBOX},
    {IDC_SV_SQUARE, L"Static", L"", {3, 5, 150, 150}, SS_BLACKFRAME, Extent::SquareFrame},
    {-1, L"Button", L"Info", {179, 52, 185, 94}, BS_GROUPBOX},
    {-1, L"Static", L"Current:", {289, 14, 30, 8}, SS_RIGHT},
    {-1, L"Static", L"Before:", {289, 27, 30, 8}, SS_RIGHT},
    {IDC_CURRENT_SWATCH, L"Static", L"", {321, 13, 27, 12}, SS_BLACKFRAME},
    {IDC_BEFORE_SWATCH, L"Static", L"", {321, 26, 27, 12}, SS_BLACKFRAME},
    {-1, L"Static", L"R:", {187, 65, 12, 8}, SS_RIGHT},
    {-1, L"Static", L"G:", {187, 78, 12, 8}, SS_RIGHT},
    {-1, L"Static", L"B:", {187, 90, 12, 8}, SS_RIGHT},
    {-1, L"Static", L"H:", {187, 108, 12, 8}, SS_RIGHT},
    {-1, L"Static", L"S:", {187, 120, 12, 8}, SS_RIGHT},
    {-1, L"Static", L"V:", {187, 132, 12, 8}, SS_RIGHT},
    {IDC_SLIDER_R, TRACKBAR_CLASSW, L"", {207, 64, 109, 11}, kSlider},
    {IDC_SLIDER_G, TRACKBAR_CLASSW, L"", {207, 77, 109, 11}, kSlider},
    {IDC_SLIDER_B, TRACKBAR_CLASSW, L"", {207, 90, 109, 11}, kSlider},
    {IDC_SLIDER_H, TRACKBAR_CLASSW, L"", {207, 107, 109, 11}, kSlider},
    {IDC_SLIDER_S, TRACKBAR_CLASSW, L"", {207, 119, 109, 11}, kSlider},
    {IDC_SLIDER_V, TRACKBAR_CLASSW, L"", {207, 132, 109, 11}, kSlider},
    {IDC_FIELD_R, L"Edit", L"0", {319, 62, 29, 12}, kField},
    {IDC_FIELD_G, L"Edit", L"0", {319, 75, 29, 12}, kField},
    {IDC_FIELD_B, L"Edit", L"0", {319, 88, 29, 12}, kField},
    {IDC_FIELD_H, L"Edit", L"0", {319, 104, 29, 12}, kField},
    {IDC_FIELD_S, L"Edit", L"0", {319, 117, 29, 12}, kField},
    {IDC_FIELD_V, L"Edit", L"0", {319, 130, 29, 12}, kField},
    {IDC_HUE_BAR, L"Static", L"", {164, 5, 11, 140}, SS_BLACKFRAME, Extent::BarFrame},
    {-1, L"Static", L"\u00B0", {352, 104, 8, 8}, SS_LEFT},
    {-1, L"Static", L"%", {352, 119, 8, 8}, SS_LEFT},
    {-1, L"Static", L"%", {352, 132, 8, 8}, SS_LEFT},
    {IDC_PALETTE_AREA, L"Static", L"", {183, 16, 102, 33}, SS_BLACKFRAME},
};

TEST_F(ColourDialog, HasEveryControlOfItsTemplateInTabOrder) {
    Run(kBlack, [](HWND dialog) {
        EXPECT_EQ(WindowText(dialog), kCaption);
        const auto style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
        // WS_CAPTION is made of two bits, so the masked style is compared with the full mask; a
        // test for nonzero would pass with half of it.
        EXPECT_EQ(style & (DS_MODALFRAME | WS_CAPTION | WS_SYSMENU), DS_MODALFRAME | WS_CAPTION | WS_SYSMENU);
        EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
        RECT client{};
        GetClientRect(dialog, &client);
        // The expected size is converted from dialog units for this very window, because the pixel
        // size depends on the dialog's font. Client rectangles start at 0, 0, so right and bottom
        // are the width and height.
        EXPECT_EQ(client.right, DialogUnits(dialog, 0, 0, 371, 171).right);
        EXPECT_EQ(client.bottom, DialogUnits(dialog, 0, 0, 371, 171).bottom);
        EXPECT_EQ(GetFocus(), Item(dialog, IDOK));

        // GW_CHILD gives the first child in Z order and GW_HWNDNEXT the following ones, which for
        // an untouched dialog is the order of its template.
        HWND child = GetWindow(dialog, GW_CHILD);
        for (const ControlCase& control : kControls) {
            SCOPED_TRACE(control.id);
            // Too few controls end the walk here, before a null handle is used; too many are
            // caught after the loop, where the next sibling must be null.
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(GetDlgCtrlID(child), control.id);
            // Window class names are matched without regard to case, so the comparison ignores it
            // too.
            EXPECT_EQ(_wcsicmp(test::ClassName(child).c_str(), control.className), 0)
                << test::ClassName(child).c_str();
            EXPECT_EQ(WindowText(child), control.text);
            const auto childStyle = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
            EXPECT_EQ(childStyle & control.styles, control.styles);
            // IsWindowVisible also looks at the parents, so this holds only after the dialog
            // itself has been shown.
            EXPECT_EQ(IsWindowVisible(child) != FALSE, control.id != IDC_PALETTE_AREA);

            const RECT expected = DialogUnits(dialog, control.units.left, control.units.top,
                                              control.units.right, control.units.bottom);
            const RECT actual = RectInParent(child);
            EXPECT_EQ(actual.left, expected.left);
            EXPECT_EQ(actual.top, expected.top);
            const LONG width = actual.right - actual.left;
            const LONG height = actual.bottom - actual.top;
            // The position comes from the template in all three cases; the difference is in the
            // size. The square is 230 by 230 pixels whatever the font, while the bar keeps the
            // template's width and has just its height fixed. 230 is 228 rows of picture plus a
            // frame pixel at either end.
            switch (control.extent) {
            case Extent::Full:
                EXPECT_EQ(actual.right, expected.right);
                EXPECT_EQ(actual.bottom, expected.bottom);
                break;
            case Extent::SquareFrame:
                EXPECT_EQ(width, 230);
                EXPECT_EQ(height, 230);
                break;
            case Extent::BarFrame:
                EXPECT_EQ(actual.right, expected.right);
                EXPECT_EQ(height, 230);
                break;
            }
            child = GetWindow(child, GW_HWNDNEXT);
        }
        EXPECT_EQ(child, nullptr);

        // Edits lose WS_BORDER to a sunken client edge in a 3D dialog.
        for (int id = IDC_FIELD_R; id <= IDC_FIELD_V; ++id) {
            const bool bordered = (GetWindowLongW(Item(dialog, id), GWL_STYLE) & WS_BORDER) ||
                                  (GetWindowLongW(Item(dialog, id), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
            EXPECT_TRUE(bordered) << id;
        }
        // The hue slider stops at 359 although the hue field accepts 360, so the two can differ by
        // one.
        const int maxima[] = {255, 255, 255, 359, 100, 100};
        for (int i = 0; i < 6; ++i) {
            HWND trackbar = Item(dialog, IDC_SLIDER_R + i);
            EXPECT_EQ(SendMessageW(trackbar, TBM_GETRANGEMIN, 0, 0), 0) << i;
            EXPECT_EQ(SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0), maxima[i]) << i;
            EXPECT_EQ(GetWindowLongW(trackbar, GWL_STYLE) & TBS_VERT, 0) << i;
        }
    });
}

TEST_F(ColourDialog, OpensCentredOverItsOwner) {
    Run(kBlack, [&](HWND dialog) {
        RECT ownerRect{}, dialogRect{};
        GetWindowRect(owner.get(), &ownerRect);
        GetWindowRect(dialog, &dialogRect);
        // One pixel of slack, because halving an odd width or height drops a half.
        EXPECT_NEAR(test::Centre(dialogRect).x, test::Centre(ownerRect).x, 1);
        EXPECT_NEAR(test::Centre(dialogRect).y, test::Centre(ownerRect).y, 1);
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner.get());
    });
}

// One opening colour and what the controls must show for it; fields and sliders are listed in the
// order R, G, B, H, S, V.
struct OpeningCase {
    const char* name;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }
    COLORREF colour;
    Texts fields;
    std::array<int, 6> sliders;
};

class ColourDialogOpening : public ColourDialog, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(ColourDialogOpening, ShowsTheColourInEveryControlAndBothSwatches) {
    const OpeningCase& opening = GetParam();
    Run(opening.colour, [&](HWND dialog) {
        EXPECT_EQ(Fields(dialog), opening.fields);
        EXPECT_EQ(Sliders(dialog), opening.sliders);
        for (int swatch : {IDC_CURRENT_SWATCH, IDC_BEFORE_SWATCH}) {
            const POINT centre = test::Centre(RectInParent(Item(dialog, swatch)));
            // An exact match needs a display that keeps eight bits per channel.
            EXPECT_EQ(Pixel(dialog, centre.x, centre.y), opening.colour) << swatch;
        }
    });
}

// For orange the largest component is 238 and the smallest 48, a spread of 190: H = 60 * (156 -
// 48) / 190 = 34.1, S = 190 / 238 = 79.8 %, V = 238 / 255 = 93.3 %, shown as 34, 79 and 93 with
// the fractions cut off. Black and grey have no spread, so their hue and saturation are 0.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColourDialogOpening,
    ::testing::Values(
        OpeningCase{"Orange", Rgb(238, 156, 48), {L"238", L"156", L"48", L"34", L"79", L"93"},
                    {238, 156, 48, 34, 79, 93}},
        OpeningCase{"Black", kBlack, {L"0", L"0", L"0", L"0", L"0", L"0"}, {0, 0, 0, 0, 0, 0}},
        OpeningCase{"Grey", Rgb(128, 128, 128), {L"128", L"128", L"128", L"0", L"0", L"50"},
                    {128, 128, 128, 0, 0, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// A text typed into one field, the six field texts that must follow, and the hue slider's
// position, which is listed apart because it cannot follow the field to 360.
struct TypingCase {
    const char* name;
    friend void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }
    COLORREF opening;
    int field;
    const wchar_t* typed;
    Texts fields;
    int hueSlider;
};

class ColourDialogTyping : public ColourDialog, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(ColourDialogTyping, KeepsEveryControlInStep) {
    const TypingCase& typing = GetParam();
    Run(typing.opening, [&](HWND dialog) {
        Type(dialog, typing.field, typing.typed);
        EXPECT_EQ(Fields(dialog), typing.fields);
        EXPECT_EQ(Sliders(dialog)[3], typing.hueSlider);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ColourDialogTyping,
    ::testing::Values(
        TypingCase{"RedAboveItsLimit", Rgb(238, 156, 48), IDC_FIELD_R, L"256",
                   {L"255", L"156", L"48", L"31", L"81", L"100"}, 31},
        TypingCase{"RedBeyond32Bits", Rgb(238, 156, 48), IDC_FIELD_R, L"99999999999",
                   {L"255", L"156", L"48", L"31", L"81", L"100"}, 31},
        TypingCase{"Hue360", Rgb(0, 255, 0), IDC_FIELD_H, L"360",
                   {L"255", L"0", L"0", L"360", L"100", L"100"}, 359},
        TypingCase{"EmptySaturation", Rgb(238, 156, 48), IDC_FIELD_S, L"",
                   {L"238", L"238", L"238", L"34", L"0", L"93"}, 34},
        TypingCase{"Saturation53", Rgb(255, 0, 0), IDC_FIELD_S, L"53",
                   {L"255", L"119", L"119", L"0", L"53", L"100"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourDialog, SaturationTyped53ShowsItsSliderAt52) {
    Run(Rgb(255, 0, 0), [](HWND dialog) {
        Type(dialog, IDC_FIELD_S, L"53");
        // The field keeps the typed 53 while the slider shows one less. As a float 0.53 lies
        // slightly below its decimal value, so a hundredfold that is cut off can land on 52.
        EXPECT_EQ(Sliders(dialog)[4], 52);
    });
}

TEST_F(ColourDialog, SlidersSetTheColourTheirWay) {
    Run(Rgb(238, 156, 48), [](HWND dialog) {
        Slide(dialog, IDC_SLIDER_G, 10);  // the other components stay exactly
        // Green is now the smallest component: H = 60 * (10 - 48) / 228 = -10, which wraps to 350,
        // and S = 228 / 238 = 95.8 %, cut to 95.
        EXPECT_EQ(Fields(dialog), (Texts{L"238", L"10", L"48", L"350", L"95", L"93"}));
        Slide(dialog, IDC_SLIDER_H, 120);  // all three from HSV
        // Red and blue should be 238 * (1 - 228 / 238) = 10, but floating point falls just short
        // and the cut gives 9.
        EXPECT_EQ(Fields(dialog), (Texts{L"9", L"238", L"9", L"120", L"95", L"93"}));
        const POINT swatch = test::Centre(RectInParent(Item(dialog, IDC_CURRENT_SWATCH)));
        EXPECT_EQ(Pixel(dialog, swatch.x, swatch.y), Rgb(9, 238, 9));
    });
}

TEST_F(ColourDialog, SquareAndBarShowTheirGradients) {
    // The dull red keeps the ring near the middle of the square, away from the corners sampled
    // below.
    Run(kDullRed, [](HWND dialog) {
        const RECT sq = SquareRect(dialog);
        ASSERT_EQ(sq.right - sq.left, 228);
        ASSERT_EQ(sq.bottom - sq.top, 228);
        EXPECT_EQ(Pixel(dialog, sq.left, sq.top), kWhite);
        // Saturation grows to the right and value upwards. The bottom row is V = 1/228 rather than
        // 0, and 255 / 228 = 1.1 gives 1; the last column is S = 227/228, which leaves the same 1
        // in green and blue.
        EXPECT_EQ(Pixel(dialog, sq.left, sq.bottom - 1), Rgb(1, 1, 1));
        EXPECT_EQ(Pixel(dialog, sq.right - 1, sq.top), Rgb(255, 1, 1));

        const RECT bar = BarRect(dialog);
        ASSERT_EQ(bar.bottom - bar.top, 228);
        // Hue rises from the bottom in steps of 360 / 228 degrees: row 38 is exactly 60 degrees,
        // yellow, and row 227 is 358.4 degrees, where blue is 255 * 1.58 / 60 = 6.7, cut to 6.
        const struct { int rowFromBottom; ::COLORREF colour; } rows[] = {
            {0, Rgb(255, 0, 0)}, {38, Rgb(255, 255, 0)}, {227, Rgb(255, 0, 6)}};
        for (const auto& row : rows)
            for (int x = bar.left; x < bar.right; ++x)
                EXPECT_EQ(Pixel(dialog, x, bar.bottom - 1 - row.rowFromBottom), row.colour)
                    << row.rowFromBottom << " " << x;

        Slide(dialog, IDC_SLIDER_H, 120);  // a new hue renders the square anew
        EXPECT_EQ(Pixel(dialog, sq.right - 1, sq.top), Rgb(1, 255, 1));
        EXPECT_EQ(Pixel(dialog, sq.left, sq.top), kWhite);
    });
}

// A value in percent, the colour the ring must have there and the one that must not appear.
struct RingCase {
    int valuePercent;
    ::COLORREF ring;
    ::COLORREF notRing;
};

class ColourDialogRing : public ColourDialog, public ::testing::WithParamInterface<RingCase> {};

TEST_P(ColourDialogRing, IsLightUpToHalfValueAndDarkAbove) {
    Run(kDullRed, [](HWND dialog) {
        Slide(dialog, IDC_SLIDER_V, GetParam().valuePercent);
        const RECT sq = SquareRect(dialog);
        const int x = sq.left + 114;  // S = 0.5
        // Value falls from top to bottom: 50 % is row 114, 51 % is 228 * 0.49 = 111.7, so row 111,
        // and 20 % is row 182.
        const int y = sq.top + static_cast<int>(228 * (1.0 - GetParam().valuePercent / 100.0f));
        // At half saturation the gradient itself is neither pure white nor pure black here, so the
        // pixels counted belong to the ring.
        EXPECT_GT(CountAround(dialog, x, y, 5, GetParam().ring), 10);
        EXPECT_EQ(CountAround(dialog, x, y, 5, GetParam().notRing), 0);
    });
}

// 50 and 51 stand on either side of the switch and show that exactly half still gets the light
// ring.
INSTANTIATE_TEST_SUITE_P(Values, ColourDialogRing,
                         ::testing::Values(RingCase{50, kWhite, kBlack}, RingCase{51, kBlack, kWhite},
                                           RingCase{20, kWhite, kBlack}));

TEST_F(ColourDialog, RingIsClippedToTheSquare) {
    Run(kDullRed, [](HWND dialog) {
        Slide(dialog, IDC_SLIDER_V, 40);  // a white ring
        Slide(dialog, IDC_SLIDER_S, 100);  // centred on the square's right edge
        const RECT sq = SquareRect(dialog);
        const int y = sq.top + static_cast<int>(228 * 0.6);
        // This box covers the last five columns inside the square, and the next one the seven
        // columns from the frame outwards. Half of the ring has to be drawn in the first, and none
        // of it may spill into the second.
        EXPECT_GT(CountAround(dialog, sq.right - 3, y, 2, kWhite), 0);
        EXPECT_EQ(CountAround(dialog, sq.right + 3, y, 3, kWhite), 0);
    });
}

TEST_F(ColourDialog, TrianglePointsAtTheHuesRow) {
    Run(kDullRed, [](HWND dialog) {
        const RECT bar = BarRect(dialog);
        // The marker is drawn in the gap beside the bar, so its pixels are read outside BarRect.
        const int x = bar.left - 4;  // inside the triangle, left of its tip
        EXPECT_EQ(Pixel(dialog, x, bar.bottom), kHueMarker);  // hue 0
        EXPECT_NE(Pixel(dialog, x, bar.top), kHueMarker);

        // Typed rather than slid, because the slider ends at 359 and could not reach the topmost
        // position.
        Type(dialog, IDC_FIELD_H, L"360");
        EXPECT_EQ(Pixel(dialog, x, bar.top), kHueMarker);
        EXPECT_NE(Pixel(dialog, x, bar.bottom), kHueMarker);  // the old one is wiped

        Slide(dialog, IDC_SLIDER_H, 90);
        // Measured from the top, hue 90 lies 360 - 90 = 270 degrees down: 270 * 228 / 360 = row
        // 171.
        const int row = bar.top + 270 * 228 / 360;
        EXPECT_EQ(Pixel(dialog, x, row), kHueMarker);
        EXPECT_NE(Pixel(dialog, x, row - 4), kHueMarker);
        EXPECT_NE(Pixel(dialog, x, bar.top), kHueMarker);
    });
}

// Cells repeat every 13 pixels: a face of 10 (offsets 0 to 9), a black frame at -1 and 10, and one
// pixel of gap at 11. The frames of the first column and row therefore lie just outside the
// palette's rectangle.
TEST_F(ColourDialog, PaletteShowsFramedCellsOfItsColours) {
    Run(kBlack, [](HWND dialog) {
        const RECT palette = PaletteRect(dialog);
        for (int column = 0; column < kPaletteColumns; ++column) {
            for (int row = 0; row < kPaletteRows; ++row) {
                SCOPED_TRACE(testing::Message() << column << "," << row);
                const int left = palette.left + 13 * column;
                const int top = palette.top + 13 * row;
                const ::COLORREF colour = PaletteColor(column, row);
                EXPECT_EQ(Pixel(dialog, left, top), colour);
                EXPECT_EQ(Pixel(dialog, left + 9, top + 9), colour);
                EXPECT_EQ(Pixel(dialog, left - 1, top + 5), kBlack);
                EXPECT_EQ(Pixel(dialog, left + 10, top + 5), kBlack);
                EXPECT_EQ(Pixel(dialog, left + 5, top - 1), kBlack);
                EXPECT_EQ(Pixel(dialog, left + 5, top + 10), kBlack);
            }
        }
    });
}

// A press position in pixels and the field texts it must lead to.
struct PressCase {
    const char* name;
    friend void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }
    // Where, from the palette's top-left corner.
    int dx;
    int dy;
    Texts rgb;  // R, G, B fields after the press, then H, S, V
};

class ColourDialogPalette : public ColourDialog, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ColourDialogPalette, PressPicksTheCellAsDrawn) {
    const PressCase& press = GetParam();
    Run(Rgb(238, 156, 48), [&](HWND dialog) {
        const RECT palette = PaletteRect(dialog);
        Click(dialog, palette.left + press.dx, palette.top + press.dy);
        EXPECT_EQ(Fields(dialog), press.rgb);
        const POINT swatch = test::Centre(RectInParent(Item(dialog, IDC_CURRENT_SWATCH)));
        // The swatch is compared with the colour rebuilt from the expected field texts, so drawing
        // and numbers are held to the same value.
        EXPECT_EQ(Pixel(dialog, swatch.x, swatch.y),
                  MakeColour(std::stoi(press.rgb[0]), std::stoi(press.rgb[1]), std::stoi(press.rgb[2])));
    });
}

// A press in the gap or on the next cell's frame still belongs to the cell before it: 13 * 2 + 11
// = 37 and 13 * 2 + 12 = 38 both give 2 when divided by 13. The fields are cut off as usual: 153,
// 76, 0 has a hue of 60 * 76 / 153 = 29.8, shown as 29, and grey 191 a value of 74.9 %, shown as
// 74.
INSTANTIATE_TEST_SUITE_P(
    Cells, ColourDialogPalette,
    ::testing::Values(
        PressCase{"Column2Row2", 13 * 2 + 5, 13 * 2 + 5, {L"153", L"76", L"0", L"29", L"100", L"60"}},
        PressCase{"GapRightOfIt", 13 * 2 + 11, 13 * 2 + 5, {L"153", L"76", L"0", L"29", L"100", L"60"}},
        PressCase{"GapBelowIt", 13 * 2 + 5, 13 * 2 + 12, {L"153", L"76", L"0", L"29", L"100", L"60"}},
        PressCase{"GreyColumn0Row1", 3, 13 + 3, {L"191", L"191", L"191", L"0", L"0", L"74"}},
        PressCase{"LastCell", 13 * 11 + 5, 13 * 3 + 5, {L"102", L"0", L"102", L"300", L"100", L"40"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourDialog, BeforeSwatchRestoresTheOpeningColour) {
    Run(Rgb(238, 156, 48), [](HWND dialog) {
        // Two changes of different kinds come first, one through HSV and one through RGB, so the
        // restored fields cannot simply be left over from the opening.
        Slide(dialog, IDC_SLIDER_H, 200);
        Slide(dialog, IDC_SLIDER_R, 3);
        const POINT before = test::Centre(RectInParent(Item(dialog, IDC_BEFORE_SWATCH)));
        Click(dialog, before.x, before.y);
        EXPECT_EQ(Fields(dialog), (Texts{L"238", L"156", L"48", L"34", L"79", L"93"}));
        // "Current:" takes no clicks.
        const POINT current = test::Centre(RectInParent(Item(dialog, IDC_CURRENT_SWATCH)));
        // Blue is moved off its opening value of 48 before the click, since otherwise an unwanted
        // restore would go unnoticed.
        Slide(dialog, IDC_SLIDER_B, 7);
        Click(dialog, current.x, current.y);
        EXPECT_EQ(Fields(dialog)[2], L"7");
    });
}

TEST_F(ColourDialog, SquareAndBarPickWhereThePointerIs) {
    Run(Rgb(238, 156, 48), [](HWND dialog) {
        const RECT sq = SquareRect(dialog);
        const RECT bar = BarRect(dialog);
        Click(dialog, sq.right - 1, sq.bottom - 1);  // S = 227/228, V = 1/228
        EXPECT_EQ(Fields(dialog)[4], L"99");
        EXPECT_EQ(Fields(dialog)[5], L"0");

        // A drag past the left and top edges, at negative positions, stops at them.
        Pointer(dialog, WM_LBUTTONDOWN, sq.left + 50, sq.top + 50, MK_LBUTTON);
        // The press inside the square started the drag, so the move still counts although it lies
        // outside the square and even the client area.
        Pointer(dialog, WM_MOUSEMOVE, -30, -30, MK_LBUTTON);
        EXPECT_EQ(Fields(dialog)[4], L"0");
        EXPECT_EQ(Fields(dialog)[5], L"100");
        // With Shift held a move does nothing.
        Pointer(dialog, WM_MOUSEMOVE, sq.left + 100, sq.top + 100, MK_LBUTTON | MK_SHIFT);
        EXPECT_EQ(Fields(dialog)[4], L"0");
        // Ends the drag, so that the clicks on the bar start afresh.
        Pointer(dialog, WM_LBUTTONUP, -30, -30);

        // A click on the top row gives 0, not the 360 that can be typed, and the row below it
        // gives 359.
        Click(dialog, bar.left, bar.top);
        EXPECT_EQ(Fields(dialog)[3], L"0");
        Click(dialog, bar.left, bar.top + 1);
        EXPECT_EQ(Fields(dialog)[3], L"359");
        // Two pixels past the picture is beyond the square's frame. Row 114 is half of 228, hence
        // 180 degrees.
        Click(dialog, sq.right + 2, bar.top + 114);  // in the gap, like the bar at that row
        EXPECT_EQ(Fields(dialog)[3], L"180");
        EXPECT_EQ(Sliders(dialog)[3], 180);
    });
}

TEST_F(ColourDialog, EndsWithTheCommandThatClosedIt) {
    EXPECT_EQ(Run(kBlack, [](HWND) {}, IDOK).result, IDOK);
    EXPECT_EQ(Run(kBlack, [](HWND) {}, IDCANCEL).result, IDCANCEL);
    // SC_CLOSE leads to WM_CLOSE, which the default dialog procedure turns into IDCANCEL, so no
    // closing command is passed.
    EXPECT_EQ(Run(kBlack, [](HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0)
                  .result,
              IDCANCEL);
    EXPECT_EQ(test::FindThreadWindow(kCaption), nullptr);
}

TEST_F(ColourDialog, PicturesAreReleasedAndRefreshesLeakNothing) {
    // The count is compared with this starting point rather than with zero, as other holders may
    // be alive already.
    const long before = gdi::LiveObjects();
    const Outcome outcome = Run(kDullRed, [&](HWND dialog) {
        const long open = gdi::LiveObjects();
        EXPECT_EQ(open, before + 4);  // two memory DCs and their two sections
        const RECT palette = PaletteRect(dialog);
        const RECT sq = SquareRect(dialog);
        // Each round goes through the slider, field, palette and square paths. The remainders keep
        // the values in range and the clicks on existing cells, and the typed red alternates so
        // that it differs from round to round.
        for (int round = 0; round < 40; ++round) {
            Slide(dialog, IDC_SLIDER_H, round * 7 % 360);
            Slide(dialog, IDC_SLIDER_V, round % 101);
            Type(dialog, IDC_FIELD_R, round % 2 ? L"12" : L"200");
            Click(dialog, palette.left + 13 * (round % 12), palette.top + 13 * (round % 4));
            Click(dialog, sq.left + round, sq.top + round);
            // Checked inside the loop and fatal, so the first round that gains or loses an object
            // is the one reported.
            ASSERT_EQ(gdi::LiveObjects(), open) << "round " << round;
        }
    });
    EXPECT_EQ(outcome.liveAfterClose, before);  // released with the window, not the object
}

// The colour command of the main window, with a plain window as the main window.
class ColourCommand : public ::testing::Test {
protected:
    void SetUp() override {
        SetForegroundWindow(owner.get());
        SetActiveWindow(owner.get());
        UpdateWindow(owner.get());
        // Clears what is still waiting to be painted, so that an invalid window later on comes
        // from the command.
        ValidateRect(owner.get(), nullptr);
    }
    // Whether the whole of the main window waits for a repaint.
    bool WholeWindowInvalid() {
        RECT update{}, client{};
        // This is the bounding rectangle of the update region, empty when nothing waits. A dialog
        // that uncovers part of the owner yields a smaller rectangle than the client area, which
        // is why the two are compared for equality.
        GetUpdateRect(owner.get(), &update, FALSE);
        GetClientRect(owner.get(), &client);
        return EqualRect(&update, &client) != FALSE;
    }
    // Returns what the command reports. Unlike RunDialog it sends no closing command: whileOpen
    // has to close the dialog, or RunColourCommand does not return.
    bool Command(const std::function<void(HWND dialog)>& whileOpen) {
        test::RunSoon([&] {
            HWND dialog = test::FindThreadWindow(kCaption);
            if (dialog == nullptr) {
                ADD_FAILURE() << "the dialog is not open";
                return;
            }
            EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner.get());
            ShowOpened(dialog);
            whileOpen(dialog);
        });
        return RunColourCommand(owner.get(), drawer);
    }

    test::OwnerWindow owner{kOwnerPlacement};
    PlainDrawer drawer;
};

TEST_F(ColourCommand, OkGivesTheChosenColourToTheDrawerAndRepaints) {
    drawer.SetColor(Rgb(238, 156, 48));
    EXPECT_TRUE(Command([](HWND dialog) {
        // Shows that the dialog opened with the drawer's colour.
        EXPECT_EQ(Fields(dialog)[0], L"238");
        const RECT palette = PaletteRect(dialog);
        Click(dialog, palette.left + 13 * 5 + 5, palette.top + 13 * 2 + 5);  // 120 degrees, V 0.6
        // The form a real button click takes, with the notification code and the button's handle;
        // the other tests send the bare command id.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(dialog, IDOK)));
    }));
    EXPECT_EQ(drawer.color, Rgb(0, 153, 0));
    EXPECT_TRUE(WholeWindowInvalid());
}

TEST_F(ColourCommand, BlackChosenStaysBlack) {
    EXPECT_TRUE(Command([](HWND dialog) {
        Type(dialog, IDC_FIELD_V, L"0");
        // Hue and saturation keep 34 and 79 although the colour is black. Worked out again from 0,
        // 0, 0 they would both be 0, as in the opening case for black.
        EXPECT_EQ(Fields(dialog), (Texts{L"0", L"0", L"0", L"34", L"79", L"0"}));
        const POINT swatch = test::Centre(RectInParent(Item(dialog, IDC_CURRENT_SWATCH)));
        EXPECT_EQ(Pixel(dialog, swatch.x, swatch.y), kBlack);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(drawer.color, kBlack);
}

TEST_F(ColourCommand, CancelAndTheCloseBoxChangeNothing) {
    const std::function<void(HWND)> closings[] = {
        [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); },
        [](HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& close : closings) {
        drawer.SetColor(Rgb(238, 156, 48));
        EXPECT_FALSE(Command([&](HWND dialog) {
            // Changes the colour first, so that cancelling has something to discard.
            Slide(dialog, IDC_SLIDER_R, 5);
            close(dialog);
        }));
        EXPECT_EQ(drawer.color, Rgb(238, 156, 48));
        EXPECT_FALSE(WholeWindowInvalid());
        // Drops any partial update the closed dialog left behind before the next way of closing is
        // tried.
        ValidateRect(owner.get(), nullptr);
    }
}

}  // namespace
}  // namespace gridwell
