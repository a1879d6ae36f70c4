/*
 * Drives the colour dialog's model as a user would, by typing, sliding, pressing and dragging, and
 * checks what it stores and what it shows. The fixture joins model and fake controls both ways:
 * the model writes to the controls, which record positions, texts, calls and refreshes, and their
 * Type and Slide lead back into the model. Open comes before those actions, as it sets the colour
 * and the rectangles that presses are tested against. Floats are compared exactly, so the order of
 * rounding matters here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "colour/ColorSelModel.h"
#include "colour/ColourModel.h"
#include "tests/support/FakeColourControls.h"

namespace gridwell {
namespace {

constexpr PointerKeys kLeftAlone{PointerKeys::Left};

using FakeControls = FakeColourControls;

// The dialog's layout at 96 dpi, in client pixels. The palette area is made a little
// larger than its cells, as some dialog-unit sizes make it.
constexpr PixelRect kSquare{6, 9, 234, 237};
constexpr PixelRect kBar{248, 9, 265, 237};
constexpr PixelRect kPalette{275, 26, 275 + 160, 26 + 55};
constexpr PixelRect kBeforeSwatch{482, 42, 523, 62};

// Its hue is 60 x (156 - 48) / (238 - 48) = 34.105, its saturation 190 / 238 = 0.798 and its value
// 238 / 255 = 0.933, so any detour through whole degrees or percents shows up as a changed number.
constexpr COLORREF kOrange = MakeColour(238, 156, 48);

class ColourDialog : public testing::Test {
protected:
    void SetUp() override { controls.model = &model; }

    // Can be called again within a test to start the next case. The records are cleared last, so
    // what SetCurrentColor and Initialize sent to the controls does not count among a test's calls
    // or refreshes.
    void Open(COLORREF colour) {
        model.SetCurrentColor(colour);
        model.barRect = kBar;
        model.Initialize(kPalette);
        model.squareRect = kSquare;  // set by the first paint
        controls.calls.clear();
        controls.refreshes = 0;
    }
    void Press(int x, int y) { model.LeftButtonPressed(x, y, kBeforeSwatch); }

    void ExpectShown(std::array<int, kChannelCount> numbers) {
        std::array<std::wstring, kChannelCount> texts;
        for (int c = 0; c < kChannelCount; ++c) texts[c] = std::to_wstring(numbers[c]);
        EXPECT_EQ(controls.positions, numbers);
        EXPECT_EQ(controls.texts, texts);
    }

    FakeControls controls;
    ColorSelModel model{controls};
};

TEST_F(ColourDialog, OpensShowingTheColourEverywhere) {
    Open(kOrange);
    EXPECT_EQ(model.currentColor, kOrange);
    EXPECT_EQ(model.beforeColor, kOrange);
    EXPECT_EQ(model.dragMode, DragNone);
    ExpectShown({238, 156, 48, 34, 79, 93});
}

// T is a slider and E a field, followed by the channel's number. A change from the blue slider
// leaves out T2 but still writes E2; one from the hue field leaves out E3 but still moves T3.
TEST_F(ColourDialog, UpdateControlsVisitsSlidersThenFieldsSkippingTheSource) {
    Open(kOrange);
    const struct {
        ChangeSource source;
        std::vector<std::string> calls;
    } cases[] = {
        {{}, {"T0", "T1", "T2", "T3", "T4", "T5", "E0", "E1", "E2", "E3", "E4", "E5"}},
        {ChangeSource::Slider(ChannelB), {"T0", "T1", "T3", "T4", "T5", "E0", "E1", "E2", "E3", "E4", "E5"}},
        {ChangeSource::Field(ChannelH), {"T0", "T1", "T2", "T3", "T4", "T5", "E0", "E1", "E2", "E4", "E5"}},
    };
    for (const auto& c : cases) {
        controls.calls.clear();
        model.UpdateControls(c.source);
        EXPECT_EQ(controls.calls, c.calls);
    }
}

// Leading blanks, a sign and leading zeros are accepted, and reading stops at the first character
// that does not fit. Text without a number gives 0.
TEST_F(ColourDialog, ReadsFieldsAsSignedNumbersHeldWithin32Bits) {
    const struct {
        const wchar_t* text;
        int number;
    } cases[] = {
        {L"", 0},
        {L"abc", 0},
        {L"0", 0},
        {L"0042", 42},
        {L"  17", 17},
        {L"12ab", 12},
        {L"-5", -5},
        {L"+8", 8},
        {L"2147483647", 2147483647},
        {L"2147483648", 2147483647},
        {L"99999999999999999999999", 2147483647},
        {L"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFieldNumber(c.text), c.number) << c.text;
}

// A number over the limit is replaced in the field by the limit itself. The hue field goes up to
// 360 but its slider ends at 359, so the table holds the two separately.
TEST_F(ColourDialog, FieldsCutNumbersToTheirLimits) {
    const struct {
        int channel;
        const wchar_t* typed;
        const wchar_t* shown;
        int slider;
    } cases[] = {
        {ChannelR, L"256", L"255", 255},
        {ChannelG, L"4294967296", L"255", 255},  // beyond 32 bits: cut, not read as 0
        {ChannelB, L"99999999999999", L"255", 255},
        {ChannelH, L"361", L"360", 359},
        {ChannelH, L"5000000000", L"360", 359},
        {ChannelS, L"101", L"100", 100},
        {ChannelV, L"250", L"100", 100},
    };
    for (const auto& c : cases) {
        Open(kOrange);
        controls.Type(c.channel, c.typed);
        EXPECT_EQ(controls.texts[c.channel], c.shown) << c.typed;
        EXPECT_EQ(controls.positions[c.channel], c.slider) << c.typed;
        EXPECT_EQ(model.IntegerView(c.channel), kFieldLimit[c.channel]) << c.typed;
    }
}

TEST_F(ColourDialog, RedFieldSetsOnlyRed) {
    Open(kOrange);
    controls.Type(ChannelR, L"256");
    EXPECT_EQ(model.currentColor, MakeColour(255, 156, 48));
    EXPECT_EQ(controls.positions[ChannelR], 255);
}

TEST_F(ColourDialog, HueFieldTakes360AsRed) {
    Open(MakeColour(0, 255, 0));
    controls.Type(ChannelH, L"360");
    EXPECT_EQ(model.hue, 360.0f);
    EXPECT_EQ(model.currentColor, MakeColour(255, 0, 0));
    EXPECT_EQ(controls.positions[ChannelH], 359);
    EXPECT_EQ(controls.texts[ChannelH], L"360");
}

TEST_F(ColourDialog, HueFieldCopiesItsSliderWhenAnotherControlChanges) {
    Open(MakeColour(0, 255, 0));
    controls.Type(ChannelH, L"360");
    // The field now shows the slider's 359 and takes it as the hue.
    controls.Slide(ChannelV, 100);
    EXPECT_EQ(controls.texts[ChannelH], L"359");
    EXPECT_EQ(model.hue, 359.0f);
    // The value was already 100, so the hue alone changes the colour: at 359 degrees blue is 255 x
    // (1 - 59 / 60) = 4.25, truncated to 4.
    EXPECT_EQ(model.currentColor, MakeColour(255, 0, 4));
}

TEST_F(ColourDialog, EmptiedFieldShowsZero) {
    Open(kOrange);
    controls.Type(ChannelS, L"");
    EXPECT_EQ(controls.texts[ChannelS], L"0");
    EXPECT_EQ(model.saturation, 0.0f);
    EXPECT_EQ(model.currentColor, MakeColour(238, 238, 238));  // a grey of the same value
    EXPECT_EQ(controls.positions[ChannelS], 0);
}

TEST_F(ColourDialog, SaturationFieldKeepsTheTypedPercent) {
    Open(kOrange);
    controls.Type(ChannelS, L"53");
    EXPECT_EQ(model.saturation, 0.53f);
    EXPECT_EQ(controls.positions[ChannelS], 52);  // 0.53f x 100 is just below 53
    EXPECT_EQ(controls.texts[ChannelS], L"53");
}

// A typed number equal to the integer the model already shows counts as no change, and the text
// stays as typed. Taken as new input, 34 would wipe out the fraction of 34.105263.
TEST_F(ColourDialog, FieldShowingTheModelsNumberChangesNothing) {
    Open(kOrange);
    for (auto [channel, text] : {std::pair{ChannelS, L"79"}, {ChannelS, L"0079"}, {ChannelH, L"34"},
                                 {ChannelB, L"48"}}) {
        controls.Type(channel, text);
        EXPECT_EQ(controls.texts[channel], text);
    }
    EXPECT_EQ(controls.refreshes, 0);
    EXPECT_EQ(model.currentColor, kOrange);
    EXPECT_EQ(model.hue, 34.105263f);
    EXPECT_EQ(model.saturation, 0.79831934f);
}

TEST_F(ColourDialog, RgbSlidersKeepTheOtherComponentsExactly) {
    // Through HSV this colour would come back with blue 47.
    for (int channel : {ChannelR, ChannelG, ChannelB}) {
        Open(kOrange);
        controls.Slide(channel, controls.positions[channel]);  // the end of a drag
        EXPECT_EQ(model.currentColor, kOrange) << channel;
        controls.Slide(channel, 7);
        // COLORREF holds red in its lowest byte, so channels 0, 1 and 2 start at bits 0, 8 and 16.
        // For green the mask clears 0xFF00 and 7 goes in as 0x0700.
        const unsigned shift = 8u * static_cast<unsigned>(channel);
        EXPECT_EQ(model.currentColor, (kOrange & ~(0xFFu << shift)) | 7u << shift) << channel;
        const Hsv hsv = RgbToHsv(model.currentColor);
        EXPECT_EQ(model.hue, hsv.H);
        EXPECT_EQ(model.saturation, hsv.S);
        EXPECT_EQ(model.value, hsv.V);
        EXPECT_EQ(controls.refreshes, 2);
    }
}

TEST_F(ColourDialog, HsvSlidersRecomputeAllThreeComponents) {
    Open(kOrange);
    // Even a notification that leaves the hue slider where it was takes the whole degree.
    controls.Slide(ChannelH, 34);
    EXPECT_EQ(model.hue, 34.0f);
    EXPECT_EQ(model.currentColor, HsvToRgb(34.0f, 0.79831934f, 0.93333334f));
    EXPECT_EQ(controls.refreshes, 1);

    controls.Slide(ChannelS, 100);
    controls.Slide(ChannelV, 50);
    EXPECT_EQ(model.saturation, 1.0f);
    EXPECT_EQ(model.value, 0.5f);
    // Red is 0.5 x 255 = 127.5, cut to 127, and green 127.5 x 34 / 60 = 72.25, cut to 72. The
    // value slider still shows 50 because it follows the stored 0.5; worked back from 127 it would
    // show 49.
    EXPECT_EQ(model.currentColor, MakeColour(127, 72, 0));
    ExpectShown({127, 72, 0, 34, 100, 50});
}

TEST_F(ColourDialog, BeforeSwatchRestoresTheOpeningColourExactly) {
    Open(kOrange);
    controls.Slide(ChannelH, 200);
    controls.Type(ChannelR, L"3");
    Press(kPalette.left + 1, kPalette.top + 1);
    Press(kBeforeSwatch.left, kBeforeSwatch.bottom - 1);
    EXPECT_EQ(model.currentColor, kOrange);
    ExpectShown({238, 156, 48, 34, 79, 93});
}

// The hue columns are 30 degrees apart, with values 1, 0.8, 0.6 and 0.4 down the rows; the greys
// go 1, 0.75, 0.5 and 0.25. Products are truncated: row 2, column 2 is hue 30 at 0.6, so green is
// 76.5 cut to 76, giving 0x004C99.
TEST(Palette, MatchesTheTableCellByCell) {
    // Rows of BBGGRR values, grey column first, then hues 0 to 300 degrees.
    const COLORREF table[kPaletteRows][kPaletteColumns] = {
        {0xFFFFFF, 0x0000FF, 0x007FFF, 0x00FFFF, 0x00FF7F, 0x00FF00, 0x7FFF00, 0xFFFF00, 0xFF7F00,
         0xFF0000, 0xFF007F, 0xFF00FF},
        {0xBFBFBF, 0x0000CC, 0x0066CC, 0x00CCCC, 0x00CC66, 0x00CC00, 0x66CC00, 0xCCCC00, 0xCC6600,
         0xCC0000, 0xCC0066, 0xCC00CC},
        {0x7F7F7F, 0x000099, 0x004C99, 0x009999, 0x00994C, 0x009900, 0x4C9900, 0x999900, 0x994C00,
         0x990000, 0x99004C, 0x990099},
        {0x3F3F3F, 0x000066, 0x003366, 0x006666, 0x006633, 0x006600, 0x336600, 0x666600, 0x663300,
         0x660000, 0x660033, 0x660066},
    };
    for (int row = 0; row < kPaletteRows; ++row)
        for (int column = 0; column < kPaletteColumns; ++column)
            EXPECT_EQ(PaletteColor(column, row), table[row][column]) << column << "," << row;
}

struct PickCase {
    int dx, dy;  // from the palette's top-left corner
    COLORREF colour;
};

// Cells repeat every 13 pixels, and a gap goes with the cell before it: offset 2 x 13 + 12 = 38
// still divides down to column 2.
TEST_F(ColourDialog, PaletteCellsAndTheirGapsPickTheCell) {
    const PickCase cases[] = {
        {0, 0, 0xFFFFFF},
        {2 * 13 + 5, 2 * 13 + 5, MakeColour(153, 76, 0)},
        {2 * 13 + 12, 2 * 13 + 12, MakeColour(153, 76, 0)},  // the gap right of and below
        {0 * 13 + 3, 1 * 13 + 11, MakeColour(191, 191, 191)},
        {11 * 13 + 9, 3 * 13 + 9, 0x660066},
        {11 * 13 + 12, 3 * 13 + 12, 0x660066},
    };
    for (const PickCase& c : cases) {
        Open(kOrange);
        Press(kPalette.left + c.dx, kPalette.top + c.dy);
        EXPECT_EQ(model.currentColor, c.colour) << c.dx << "," << c.dy;
        EXPECT_EQ(model.dragMode, DragNone);
    }
}

// Twelve columns and four rows of 13 pixels cover 156 by 52 of the area's 160 by 55. The first
// four points lie in the strips left over, the last three just outside the area.
TEST_F(ColourDialog, PaletteAreaBeyondTheCellsPicksNothing) {
    for (auto [dx, dy] : {std::pair{5, 4 * 13}, {5, 4 * 13 + 2}, {12 * 13, 0}, {12 * 13 + 3, 3 * 13},
                          {-1, 0}, {160, 0}, {0, 55}}) {
        Open(kOrange);
        Press(kPalette.left + dx, kPalette.top + dy);
        EXPECT_EQ(model.currentColor, kOrange) << dx << "," << dy;
        EXPECT_EQ(controls.refreshes, 0);
    }
}

struct SquareCase {
    int x, y;
    float saturation, value;
};

// Saturation is the column over 228, value is 1 minus the row over 228. The last pixel is number
// 227, so a drag reaches 227 / 228 and 1 / 228 but neither full saturation nor zero value.
TEST_F(ColourDialog, SquareMapsItsEdgesAndHoldsThemWhileDragging) {
    const float last = static_cast<float>(227.0 / 228.0);
    const float lowest = static_cast<float>(1.0 / 228.0);
    Open(kOrange);
    Press(kSquare.left, kSquare.top);
    EXPECT_EQ(model.dragMode, DragSquare);
    EXPECT_EQ(model.saturation, 0.0f);
    EXPECT_EQ(model.value, 1.0f);
    // White converted back to HSV would give hue 0, so this shows that a pick in the square leaves
    // the hue alone.
    EXPECT_EQ(model.hue, 34.105263f);
    EXPECT_EQ(model.currentColor, MakeColour(255, 255, 255));

    const SquareCase moves[] = {
        {kSquare.right - 1, kSquare.bottom - 1, last, lowest},
        {kSquare.right + 40, kSquare.bottom + 40, last, lowest},
        {kSquare.left - 40, kSquare.top - 40, 0.0f, 1.0f},
        {kSquare.left + 114, kSquare.top + 114, 0.5f, 0.5f},
    };
    // One drag runs through all the moves without a new press, and points 40 pixels outside are
    // held to the nearest edge pixel.
    for (const SquareCase& m : moves) {
        model.PointerMoved(kLeftAlone, m.x, m.y);
        EXPECT_EQ(model.saturation, m.saturation) << m.x << "," << m.y;
        EXPECT_EQ(model.value, m.value) << m.x << "," << m.y;
        EXPECT_EQ(model.currentColor, HsvToRgb(model.hue, m.saturation, m.value));
    }
    EXPECT_EQ(controls.positions[ChannelS], 50);
    EXPECT_EQ(controls.texts[ChannelV], L"50");
}

// The expected hues fit 360 minus the whole part of 360 x row / 228, with 360 itself given as 0.
// Row 1 gives 360 - 1 = 359, row 38 gives 360 - 60 = 300 and the last row, 227, gives 360 - 358 =
// 2.
TEST_F(ColourDialog, BarMapsRowsToHues) {
    const struct {
        int x, y;
        float hue;
    } cases[] = {
        {kBar.left, kBar.top, 0.0f},
        {kBar.right - 1, kBar.top + 1, 359.0f},
        {kBar.left, kBar.bottom - 1, 2.0f},
        {kBar.left, kBar.top + 38, 300.0f},
        // The gap between square and bar belongs to the bar.
        {kSquare.right + 1, kBar.top + 1, 359.0f},
        {kBar.left - 1, kBar.top + 38, 300.0f},
    };
    for (const auto& c : cases) {
        Open(MakeColour(0, 255, 0));
        Press(c.x, c.y);
        EXPECT_EQ(model.dragMode, DragBar) << c.x << "," << c.y;
        EXPECT_EQ(model.hue, c.hue) << c.x << "," << c.y;
        EXPECT_EQ(controls.positions[ChannelH], static_cast<int>(c.hue));
    }
    // The drag begun by the last case is still on, so these moves act on the bar; rows beyond its
    // ends are held to the last and first row.
    model.PointerMoved(kLeftAlone, kBar.left, kBar.bottom + 50);
    EXPECT_EQ(model.hue, 2.0f);
    model.PointerMoved(kLeftAlone, kBar.left, kBar.top - 50);
    EXPECT_EQ(model.hue, 0.0f);
    EXPECT_EQ(model.currentColor, MakeColour(255, 0, 0));
}

// Right and bottom edges are exclusive. Column 234, kSquare.right, belongs to neither area, while
// 235 already counts as the bar.
TEST_F(ColourDialog, PressesOutsideEveryAreaChangeNothing) {
    for (auto [x, y] : {std::pair{kSquare.right, kBar.top + 5}, {kBar.left, kBar.top - 1},
                        {kBar.right, kBar.top + 5}, {kBar.left, kBar.bottom}, {0, 0}}) {
        Open(kOrange);
        Press(x, y);
        EXPECT_EQ(model.dragMode, DragNone) << x << "," << y;
        EXPECT_EQ(model.currentColor, kOrange);
        EXPECT_EQ(controls.refreshes, 0);
    }
}

TEST_F(ColourDialog, OnlyTheLeftButtonAloneDrags) {
    Open(kOrange);
    Press(kSquare.left + 10, kSquare.top + 10);
    const COLORREF picked = model.currentColor;
    for (unsigned keys : {0u, PointerKeys::Left | PointerKeys::Shift,
                          PointerKeys::Left | PointerKeys::Right, unsigned{PointerKeys::Shift}}) {
        // A move with other keys is ignored but does not end the drag: the mode is still
        // DragSquare further down.
        model.PointerMoved(PointerKeys(keys), kSquare.left + 100, kSquare.top + 100);
        EXPECT_EQ(model.currentColor, picked) << keys;
    }
    // A palette press keeps the drag; the release ends it.
    Press(kPalette.left, kPalette.top);
    EXPECT_EQ(model.dragMode, DragSquare);
    model.LeftButtonReleased();
    EXPECT_EQ(model.dragMode, DragNone);
    model.PointerMoved(kLeftAlone, kSquare.left + 100, kSquare.top + 100);
    EXPECT_EQ(model.currentColor, 0x00FFFFFFu);
}

// The hue marker runs upwards, from kBar.bottom at 0 to kBar.top at 360. Markers use the full edge
// coordinates, so they can stand on kBar.bottom or kSquare.right, where a press no longer counts
// as inside.
TEST_F(ColourDialog, MarkersFollowTheColour) {
    Open(MakeColour(255, 0, 0));  // hue 0: the triangle at the bar's bottom
    EXPECT_EQ(model.HueMarkerY(), kBar.bottom);
    controls.Type(ChannelH, L"360");  // the top
    EXPECT_EQ(model.HueMarkerY(), kBar.top);
    controls.Type(ChannelH, L"180");
    EXPECT_EQ(model.HueMarkerY(), kBar.top + kBar.Height() / 2);

    // Saturation 1 puts the ring's centre on the square's right edge; value 0.5 is dark.
    controls.Type(ChannelS, L"100");
    controls.Type(ChannelV, L"50");
    EXPECT_EQ(model.SquareMarkerCentre().x, kSquare.right);
    EXPECT_EQ(model.SquareMarkerCentre().y, kSquare.top + kSquare.Height() / 2);
    EXPECT_EQ(model.SquareMarkerColour(), 0x00FFFFFFu);
    controls.Type(ChannelV, L"51");
    EXPECT_EQ(model.SquareMarkerColour(), 0x00000000u);
}

TEST_F(ColourDialog, SquareCannotBeHitBeforeItIsPainted) {
    // Set up by hand because Open would also fill in squareRect, which here has to keep the value
    // it had at construction.
    model.SetCurrentColor(kOrange);
    model.barRect = kBar;
    model.Initialize(kPalette);
    Press(kSquare.left + 10, kSquare.top - 5);
    EXPECT_EQ(model.dragMode, DragNone);
    EXPECT_EQ(model.currentColor, kOrange);
}

}  // namespace
}  // namespace gridwell
