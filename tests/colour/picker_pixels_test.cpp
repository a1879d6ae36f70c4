/*
 * Checks the two renderers of a colour picker, the saturation and value square and the hue bar,
 * which fill a buffer owned by the test with 32-bit pixels. Hand-worked colours pin the corners
 * and the sector rows, and a full comparison then holds the square to HsvToRgb at each pixel. The
 * square is read through ScreenPixel, which turns the image the right way up, while the bar is
 * read in memory order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "colour/ColourModel.h"
#include "colour/PickerPixels.h"

namespace gridwell {
namespace {

// A multiple of six, so each 60-degree sector of the hue bar takes exactly 38 rows and its pure
// colours fall on whole rows.
constexpr int kSide = 228;

// Screen row 0 is the top one; memory holds the bottom row first.
std::uint32_t ScreenPixel(const std::vector<std::uint32_t>& pixels, int width, int height,
                          int column, int screenRow) {
    // The cast comes first so that the product is worked out in size_t. In an image 7 wide and 3
    // high, column 2 of the top row is at 2 * 7 + 2 = 16.
    return pixels[static_cast<std::size_t>(height - 1 - screenRow) * width + column];
}

TEST(PickerPixels, PixelsAreRedGreenBlueFromTheHighByte) {
    EXPECT_EQ(ToPixel(MakeColour(238, 156, 48)), 0x00EE9C30u);
}

TEST(PickerPixels, SquareCornersAtHueZero) {
    std::vector<std::uint32_t> pixels(kSide * kSide);
    RenderSvSquare(0.0f, pixels.data(), kSide, kSide);
    EXPECT_EQ(ScreenPixel(pixels, kSide, kSide, 0, 0), 0x00FFFFFFu);
    // V is still 1/228 in the last row, and 255 / 228 comes to 1, so the square does not reach
    // black.
    EXPECT_EQ(ScreenPixel(pixels, kSide, kSide, 0, kSide - 1), 0x00010101u);
    // S = 227/228 leaves one step of white in the other two channels.
    EXPECT_EQ(ScreenPixel(pixels, kSide, kSide, kSide - 1, 0), 0x00FF0101u);
}

TEST(PickerPixels, SquareTopRightCarriesTheHue) {
    std::vector<std::uint32_t> pixels(kSide * kSide);
    RenderSvSquare(240.0f, pixels.data(), kSide, kSide);
    EXPECT_EQ(ScreenPixel(pixels, kSide, kSide, kSide - 1, 0), 0x000101FFu);
    EXPECT_EQ(ScreenPixel(pixels, kSide, kSide, 0, 0), 0x00FFFFFFu);
}

// A square of `hue` rendered, pixel by pixel against HsvToRgb of the pixel's own
// S = column / width and V = 1 - row / height (row 0 at the top).
::testing::AssertionResult SquareMatchesHsvToRgb(float hue, int width, int height) {
    // Filled beforehand so that a pixel the renderer leaves out shows up as a mismatch.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xDEADBEEFu);
    RenderSvSquare(hue, pixels.data(), width, height);
    for (int row = 0; row < height; ++row) {
        // Divided in double and narrowed once. The comparison below is exact, so a quotient that
        // is one bit off could change a channel.
        const float value = static_cast<float>(1.0 - static_cast<double>(row) / height);
        for (int column = 0; column < width; ++column) {
            const float saturation = static_cast<float>(static_cast<double>(column) / width);
            const std::uint32_t expected = ToPixel(HsvToRgb(hue, saturation, value));
            const std::uint32_t shown = ScreenPixel(pixels, width, height, column, row);
            if (shown != expected) {
                return ::testing::AssertionFailure()
                       << "hue " << hue << ", column " << column << ", row " << row << ": "
                       << std::hex << shown << " instead of " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(PickerPixels, SquareIsHsvToRgbAtEveryPixelOfEveryWholeHue) {
    for (int hue = 0; hue <= 360; ++hue)
        ASSERT_TRUE(SquareMatchesHsvToRgb(static_cast<float>(hue), kSide, kSide));
}

TEST(PickerPixels, SquareIsHsvToRgbBetweenWholeHuesAndOutsideTheirRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Sector edges, fractions, the wrap-round sectors -1 and 6, and hues with no sector.
    for (float hue : {0.5f, 59.999f, 60.0f, 119.25f, 299.9f, 359.99f, 33.333f, -0.25f, -60.0f,
                      419.99f, 420.0f, -60.01f, 1e9f, -infinity, infinity, nan}) {
        // Hue -0.25 lies in sector -1 and 419.99 in sector 6, while 420 would already be sector 7.
        // HsvToRgb alone decides what such hues look like.
        EXPECT_TRUE(SquareMatchesHsvToRgb(hue, kSide, kSide));
    }
    // Other shapes of square.
    EXPECT_TRUE(SquareMatchesHsvToRgb(200.5f, 1, 1));
    // Unequal sides show up a mix of width and height that a true square would hide.
    EXPECT_TRUE(SquareMatchesHsvToRgb(17.0f, 7, 3));
    EXPECT_TRUE(SquareMatchesHsvToRgb(250.0f, 301, 2));
}

TEST(PickerPixels, HueBarRunsFromRedAtTheBottom) {
    constexpr int kWidth = 9;
    std::vector<std::uint32_t> pixels(kWidth * kSide);
    RenderHueBar(pixels.data(), kWidth, kSide);
    // No flip here: memory row 0 is the bottom of the bar.
    const auto memoryRow = [&](int row) { return pixels[static_cast<std::size_t>(row) * kWidth]; };
    EXPECT_EQ(memoryRow(0), 0x00FF0000u);
    EXPECT_EQ(memoryRow(38), 0x00FFFF00u);
    EXPECT_EQ(memoryRow(76), 0x0000FF00u);
    EXPECT_EQ(memoryRow(152), 0x000000FFu);
    // Row 227 is hue 358.42, not quite red again: blue is 1.58 / 60 * 255 = 6.7, cut to 6.
    EXPECT_EQ(memoryRow(kSide - 1), 0x00FF0006u);
    for (int row = 0; row < kSide; ++row)
        for (int column = 1; column < kWidth; ++column)
            ASSERT_EQ(pixels[static_cast<std::size_t>(row) * kWidth + column], memoryRow(row)) << row;
}

}  // namespace
}  // namespace gridwell
