// The page's colour dialog: the colour dialog's model over controls kept in the session,
// with the page told only what changed.
#include <gtest/gtest.h>

#include "colour/ColorSelModel.h"
#include "tests/web/PageModel.h"
#include "web/session/WebColourDialog.h"

namespace gridwell::web {
namespace {

using Fields = std::array<std::string, 6>;

// Dialog client pixels as the page lays the dialog out.
const ColourDialogGeometry kGeometry{{6, 9, 234, 237}, {247, 9, 262, 237}, {275, 26, 428, 80},
                                     {482, 42, 523, 62}};
// Red 238, green 156 and blue 48 read 34, 79 and 93 in the other three fields, and 0xEE9C30 in the
// page's swatches.
constexpr COLORREF kOrange = MakeColour(238, 156, 48);

// Red sits in the lowest byte, the reverse of the swatches' 0xRRGGBB: Rgba(1, 255, 1) is
// 0xFF01FF01.
std::uint32_t Rgba(unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16 | 0xFFu << 24; }

struct Dialog {
    // The dialog is built over the queue, so queue must stay declared before it; Show then plays
    // the opening state into the page.
    explicit Dialog(COLORREF colour) : dialog(queue, colour, kGeometry) { Show(); }
    // What the page does after an input: plays the queue.
    void Show() {
        dialog.Flush();
        page.Play(queue);
        // Without this the next Show would play the earlier operations again, and a count such as
        // squares would come out too high.
        queue.Clear();
    }
    void Type(int channel, std::string_view text) {
        // The page model gets the raw text first, so a corrected field proves that the session
        // sent the correction.
        page.fields[channel] = text;  // the field holds what was typed
        dialog.FieldTyped(channel, text);
        Show();
    }
    void Slide(int channel, int position) {
        dialog.SliderMoved(channel, position);
        Show();
    }
    // Press and release share one Show, so a test sees the page as it is after the whole click.
    void Click(int x, int y) {
        dialog.LeftButtonPressed(x, y);
        dialog.LeftButtonReleased();
        Show();
    }
    OutputQueue queue;
    WebColourDialog dialog;
    test::PageModel page;
};

TEST(WebColourDialog, OpensShowingTheColourInEveryControlAndBothSwatches) {
    Dialog d(kOrange);
    EXPECT_EQ(d.page.fields, (Fields{"238", "156", "48", "34", "79", "93"}));
    EXPECT_EQ(d.page.sliders, (std::array<int, 6>{238, 156, 48, 34, 79, 93}));
    EXPECT_EQ(d.page.sliderMax, (std::array<int, 6>{255, 255, 255, 359, 100, 100}));
    EXPECT_EQ(d.page.current, 0xEE9C30u);
    EXPECT_EQ(d.page.before, 0xEE9C30u);
    EXPECT_EQ(d.page.squares, 1);
    ASSERT_EQ(d.page.palette.size(), 48u);
    EXPECT_EQ(d.page.palette[0], 0xFFFFFFu);       // column 0, row 0
    EXPECT_EQ(d.page.palette[4], 0xFF0000u);       // column 1, row 0: hue 0
    // The palette is stored column by column, four rows to a column, so column 2, row 2 is entry
    // 10 of 48.
    EXPECT_EQ(d.page.palette[2 * 4 + 2], 0x994C00u);  // column 2, row 2
}

TEST(WebColourDialog, SquareAndBarCarryThePickerPixelsTopRowFirst) {
    Dialog d(MakeColour(255, 0, 0));
    ASSERT_EQ(d.page.squareWidth, 228);
    ASSERT_EQ(d.page.square.size(), 228u * 228u);
    EXPECT_EQ(d.page.square.front(), Rgba(255, 255, 255));  // top left
    // The last of 228 columns stops at a saturation of 227/228, which leaves 255/228, cut to 1, in
    // green and blue.
    EXPECT_EQ(d.page.square[227], Rgba(255, 1, 1));          // top right
    EXPECT_EQ(d.page.square[227 * 228], Rgba(1, 1, 1));      // bottom left
    ASSERT_EQ(d.page.barWidth, 15);
    ASSERT_EQ(d.page.bar.size(), 15u * 228u);
    // Turns a row counted from the bottom into an index in the middle column: row 0 is 227 * 15 +
    // 7 = 3412.
    const auto rowFromBottom = [&](int row) { return d.page.bar[(227 - row) * 15u + 7]; };
    EXPECT_EQ(rowFromBottom(0), Rgba(255, 0, 0));
    // Row 38 of 228 is a sixth of the hue circle, 60 degrees, which is yellow.
    EXPECT_EQ(rowFromBottom(38), Rgba(255, 255, 0));
    EXPECT_EQ(rowFromBottom(227), Rgba(255, 0, 6));
}

TEST(WebColourDialog, FieldsKeepDigitsOnlyAndCutToTheirLimit) {
    Dialog d(kOrange);
    d.Type(ChannelR, "256");
    // The cut to 255 also moves the other three fields, since they are worked out again from (255,
    // 156, 48).
    EXPECT_EQ(d.page.fields, (Fields{"255", "156", "48", "31", "81", "100"}));
    EXPECT_EQ(d.dialog.Colour(), MakeColour(255, 156, 48));
    d.Type(ChannelG, "2a5");
    EXPECT_EQ(d.page.fields[ChannelG], "25");
    EXPECT_EQ(d.dialog.Colour(), MakeColour(255, 25, 48));
    d.Type(ChannelS, "");
    EXPECT_EQ(d.page.fields[ChannelS], "0");
    d.Type(ChannelH, "360");
    EXPECT_EQ(d.page.fields[ChannelH], "360");
    // The hue field takes 360, but its slider ends at 359, so the two differ here.
    EXPECT_EQ(d.page.sliders[ChannelH], 359);
}

TEST(WebColourDialog, SaturationTyped53ShowsItsSliderAt52) {
    Dialog d(MakeColour(255, 0, 0));
    d.Type(ChannelS, "53");
    // At 53 percent, green and blue are 255 * 0.47 = 119.85, cut to 119; the field keeps the typed
    // 53 although the slider shows 52.
    EXPECT_EQ(d.page.fields, (Fields{"255", "119", "119", "0", "53", "100"}));
    EXPECT_EQ(d.page.sliders[ChannelS], 52);
}

TEST(WebColourDialog, RendersTheSquareAgainOnlyForANewHue) {
    Dialog d(kOrange);
    d.Slide(ChannelS, 20);
    d.Slide(ChannelV, 70);
    // Red was the largest channel; at 3 it is no longer, so the hue moves and the second square is
    // due.
    d.Slide(ChannelR, 3);  // a new hue
    EXPECT_EQ(d.page.squares, 2);
    d.Slide(ChannelH, 120);
    EXPECT_EQ(d.page.squares, 3);
    EXPECT_EQ(d.page.square[227], Rgba(1, 255, 1));
}

TEST(WebColourDialog, SlidersAreHeldInTheirRange) {
    Dialog d(kOrange);
    d.Slide(ChannelH, 400);
    EXPECT_EQ(d.page.sliders[ChannelH], 359);
    EXPECT_EQ(d.page.fields[ChannelH], "359");
}

TEST(WebColourDialog, PointerPicksOnTheSquareTheBarThePaletteAndBefore) {
    Dialog d(kOrange);
    const PixelRect& sq = kGeometry.square;
    // The right and bottom edges are exclusive, so this is the last pixel: saturation 227/228
    // reads 99 and value 1/228 reads 0.
    d.Click(sq.right - 1, sq.bottom - 1);
    EXPECT_EQ(d.page.fields[ChannelS], "99");
    EXPECT_EQ(d.page.fields[ChannelV], "0");
    d.Click(kGeometry.bar.left, kGeometry.bar.top + 1);
    EXPECT_EQ(d.page.fields[ChannelH], "359");
    // Cells repeat every 13 pixels, and 5 more lands inside column 2, row 2, the 0x994C00 of the
    // opening test.
    d.Click(kGeometry.palette.left + 13 * 2 + 5, kGeometry.palette.top + 13 * 2 + 5);
    EXPECT_EQ(d.page.fields, (Fields{"153", "76", "0", "29", "100", "60"}));
    EXPECT_EQ(d.page.current, 0x994C00u);
    // The swatch of the colour before still holds the opening orange after three other picks, and
    // a click takes it back.
    d.Click(kGeometry.beforeSwatch.left + 3, kGeometry.beforeSwatch.top + 3);
    EXPECT_EQ(d.page.fields, (Fields{"238", "156", "48", "34", "79", "93"}));
}

TEST(WebColourDialog, MarkersFollowTheColour) {
    Dialog d(MakeColour(255, 0, 0));
    EXPECT_EQ(d.page.hueMarkerY, kGeometry.bar.bottom);  // hue 0 at the bar's bottom
    // Full saturation puts the marker 228 pixels from the left edge, one past the last column.
    EXPECT_EQ(d.page.squareMarker[0], kGeometry.square.left + 228);
    EXPECT_EQ(d.page.squareMarker[1], kGeometry.square.top);
    EXPECT_EQ(d.page.squareMarker[2], 0);  // black on a light colour
    d.Slide(ChannelV, 50);
    EXPECT_EQ(d.page.squareMarker[2], 0xFFFFFF);
}

}  // namespace
}  // namespace gridwell::web

namespace gridwell::web {
namespace {

// The palette by keyboard walks its 12 x 4 grid, held at the edges, and takes the cell
// under its cursor as a click at the cell's centre does.
TEST(WebColourDialog, ThePalettesArrowsWalkItsGridAndTakeACell) {
    Dialog d(kOrange);
    EXPECT_EQ(d.page.paletteCursor, 0);
    EXPECT_FALSE(d.page.paletteCursorShown);
    const auto key = [&](PaletteKey k, int times = 1) {
        for (int i = 0; i < times; ++i) d.dialog.PaletteKeyPressed(k);
        d.Show();
    };
    key(PaletteKey::Up);
    key(PaletteKey::Left);
    EXPECT_EQ(d.page.paletteCursor, 0) << "held at the top left";
    EXPECT_TRUE(d.page.paletteCursorShown);
    key(PaletteKey::Right, 2);
    key(PaletteKey::Down, 9);
    // Nine presses from row 0 stop at row 3, so the cursor is 2 * 4 + 3 = 11.
    EXPECT_EQ(d.page.paletteCursor, 2 * 4 + 3) << "column 2, held at the last row";
    key(PaletteKey::Take);
    Dialog clicked(kOrange);
    // The pitch reaches column 2, row 3 and half a cell more its centre, the same cell as the
    // keyboard's.
    clicked.Click(kGeometry.palette.left + 2 * kPalettePitch + kPaletteCell / 2,
                  kGeometry.palette.top + 3 * kPalettePitch + kPaletteCell / 2);
    EXPECT_EQ(d.dialog.Colour(), clicked.dialog.Colour());
    EXPECT_EQ(d.page.current, d.page.palette[2 * 4 + 3]);
    key(PaletteKey::Right, 20);
    EXPECT_EQ(d.page.paletteCursor, 11 * 4 + 3) << "held at the last column";
    d.dialog.ShowPaletteCursor(false);
    d.Show();
    EXPECT_FALSE(d.page.paletteCursorShown);
}

}  // namespace
}  // namespace gridwell::web
