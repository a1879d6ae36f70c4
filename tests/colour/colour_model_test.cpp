#include <gtest/gtest.h>

#include "colour/ColourModel.h"

namespace gridwell {
namespace {

TEST(RgbToHsv, EveryColourComesBackNoBrighterAndAtMostOneLower) {
    // One pass over all 2^24 colours; the loop only counts, so it stays quick under the
    // sanitizers, and the first bad colour is reported.
    long long bad = 0;
    COLORREF firstBad = 0;
    for (COLORREF colour = 0; colour < 0x1000000u; ++colour) {
        const Hsv hsv = RgbToHsv(colour);
        const COLORREF back = HsvToRgb(hsv.H, hsv.S, hsv.V);
        bool ok = hsv.H >= 0.0f && hsv.H < 360.0f && hsv.S >= 0.0f && hsv.S <= 1.0f &&
                  hsv.V >= 0.0f && hsv.V <= 1.0f;
        for (int shift = 0; shift < 24; shift += 8) {
            const int lost = static_cast<int>(colour >> shift & 0xFF) -
                             static_cast<int>(back >> shift & 0xFF);
            ok = ok && lost >= 0 && lost <= 1;
        }
        if (!ok && bad++ == 0) firstBad = colour;
    }
    EXPECT_EQ(bad, 0) << "first at 0x" << std::hex << firstBad;
}

struct HsvCase {
    COLORREF colour;
    float H, S, V;
};

TEST(RgbToHsv, GivesTheWorkedValues) {
    const HsvCase cases[] = {
        {MakeColour(0, 0, 0), 0.0f, 0.0f, 0.0f},
        {MakeColour(255, 255, 255), 0.0f, 0.0f, 1.0f},
        {MakeColour(128, 128, 128), 0.0f, 0.0f, 0.50196081f},
        {MakeColour(255, 0, 0), 0.0f, 1.0f, 1.0f},
        {MakeColour(0, 255, 0), 120.0f, 1.0f, 1.0f},
        {MakeColour(0, 0, 255), 240.0f, 1.0f, 1.0f},
        {MakeColour(255, 128, 0), 30.117649f, 1.0f, 1.0f},
        {MakeColour(238, 156, 48), 34.105263f, 0.79831934f, 0.93333334f},
        // Red above, blue over green: a negative hue turned round by 360.
        {MakeColour(255, 0, 1), 359.76471f, 1.0f, 1.0f},
    };
    for (const HsvCase& c : cases) {
        const Hsv hsv = RgbToHsv(c.colour);
        EXPECT_EQ(hsv.H, c.H) << std::hex << c.colour;
        EXPECT_EQ(hsv.S, c.S) << std::hex << c.colour;
        EXPECT_EQ(hsv.V, c.V) << std::hex << c.colour;
    }
}

struct RgbCase {
    float H, S, V;
    COLORREF colour;
};

TEST(HsvToRgb, GivesTheWorkedColours) {
    const RgbCase cases[] = {
        // p x 255 comes out just below 48 and is truncated.
        {34.105263f, 0.79831934f, 0.93333334f, MakeColour(238, 156, 47)},
        {30.117649f, 1.0f, 1.0f, MakeColour(255, 128, 0)},
        {0.0f, 0.0f, 0.50196081f, MakeColour(128, 128, 128)},
        {200.0f, 0.0f, 1.0f, MakeColour(255, 255, 255)},
        {120.0f, 1.0f, 1.0f, MakeColour(0, 255, 0)},
        {240.0f, 1.0f, 1.0f, MakeColour(0, 0, 255)},
        // Hue 360 and a little beyond wrap round to red, just below 0 to magenta.
        {360.0f, 1.0f, 1.0f, MakeColour(255, 0, 0)},
        {390.0f, 1.0f, 1.0f, MakeColour(255, 127, 0)},
        {-60.0f, 1.0f, 1.0f, MakeColour(255, 0, 255)},
        {-30.0f, 1.0f, 1.0f, MakeColour(255, 0, 127)},
        // Outside [-60, 420) there is no sector.
        {420.0f, 1.0f, 1.0f, 0},
        {1000.0f, 1.0f, 1.0f, 0},
        {-60.5f, 1.0f, 1.0f, 0},
        {1e30f, 1.0f, 1.0f, 0},
    };
    for (const RgbCase& c : cases)
        EXPECT_EQ(HsvToRgb(c.H, c.S, c.V), c.colour) << c.H << " " << c.S << " " << c.V;
}

TEST(HsvToRgb, StoresEachIntermediateInSinglePrecision) {
    const RgbCase cases[] = {
        // Dark colours whose p comes out one step lower if (1 - S) x V is taken in
        // single precision instead of double.
        {0.0f, 0.33333334f, 0.011764706f, MakeColour(3, 2, 2)},
        {120.0f, 0.33333334f, 0.011764706f, MakeColour(2, 3, 2)},
        {60.0f, 0.33333334f, 0.011764706f, MakeColour(3, 3, 2)},
        // Sector -1: f = h + 1 is stored as a float, so q x 255 stays just below 102.
        {-24.0f, 1.0f, 1.0f, MakeColour(255, 0, 101)},
        {-16.0f, 1.0f, 1.0f, MakeColour(255, 0, 67)},
    };
    for (const RgbCase& c : cases)
        EXPECT_EQ(HsvToRgb(c.H, c.S, c.V), c.colour) << c.H << " " << c.S << " " << c.V;
    for (COLORREF colour : {MakeColour(3, 2, 2), MakeColour(2, 3, 2), MakeColour(3, 3, 2)}) {
        const Hsv hsv = RgbToHsv(colour);
        EXPECT_EQ(HsvToRgb(hsv.H, hsv.S, hsv.V), colour) << std::hex << colour;
    }
}

TEST(HsvToRgb, ZeroValueIsBlackWhateverTheHue) {
    for (float h : {-100.0f, 0.0f, 34.5f, 359.9f, 500.0f})
        for (float s : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(HsvToRgb(h, s, 0.0f), 0u) << h << " " << s;
}

TEST(IntegerViews, TakeTheSinglePrecisionProductBeforeTheFloor) {
    EXPECT_EQ(HueDegrees(34.105263f), 34);
    EXPECT_EQ(HueDegrees(359.76471f), 359);
    EXPECT_EQ(PercentOf(0.79831934f), 79);
    EXPECT_EQ(PercentOf(0.93333334f), 93);
    EXPECT_EQ(PercentOf(1.0f), 100);
    // A stored percentage reads back as itself, except 53 and 59: 0.53f x 100 is
    // 52.999996 in single precision. (Taken in double, 29 and many more would drop too.)
    for (int percent = 0; percent <= 100; ++percent) {
        const int dropped = percent == 53 || percent == 59 ? 1 : 0;
        EXPECT_EQ(PercentOf(FromPercent(percent)), percent - dropped) << percent;
    }
    EXPECT_EQ(FromPercent(53), 0.53f);
}

TEST(ContrastRatio, MeasuresAsTheWebsRulesDo) {
    EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x4397EB, 0x4397EB), 1.0);
    // The board's label colours: white fails on the start label's orange, black reads.
    EXPECT_NEAR(ContrastRatio(0x4397EB, 0xFFFFFF), 2.32, 0.01);
    EXPECT_EQ(ReadableTextColour(0x4397EB), 0x000000u);
    EXPECT_GE(ContrastRatio(0x937346, ReadableTextColour(0x937346)), 4.5);
    EXPECT_EQ(ReadableTextColour(0x937346), 0xFFFFFFu);
}

}  // namespace
}  // namespace gridwell
