#include <gtest/gtest.h>

#include <vector>

#include "colour/PickerPixels.h"

namespace gridwell {
namespace {

constexpr int kSide = 228;

// Screen row 0 is the top one; memory holds the bottom row first.
std::uint32_t ScreenPixel(const std::vector<std::uint32_t>& pixels, int width, int height,
                          int column, int screenRow) {
    return pixels[static_cast<std::size_t>(height - 1 - screenRow) * width + column];
}

TEST(PickerPixels, PixelsAreRedGreenBlueFromTheHighByte) {
    EXPECT_EQ(ToPixel(MakeColour(238, 156, 48)), 0x00EE9C30u);
}

TEST(PickerPixels, SquareCornersAtHueZero) {
    std::vector<std::uint32_t> pixels(kSide * kSide);
    RenderSvSquare(0.0f, pixels.data(), kSide, kSide);
    EXPECT_EQ(ScreenPixel(pixels, kSide, kSide, 0, 0), 0x00FFFFFFu);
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

TEST(PickerPixels, HueBarRunsFromRedAtTheBottom) {
    constexpr int kWidth = 9;
    std::vector<std::uint32_t> pixels(kWidth * kSide);
    RenderHueBar(pixels.data(), kWidth, kSide);
    const auto memoryRow = [&](int row) { return pixels[static_cast<std::size_t>(row) * kWidth]; };
    EXPECT_EQ(memoryRow(0), 0x00FF0000u);
    EXPECT_EQ(memoryRow(38), 0x00FFFF00u);
    EXPECT_EQ(memoryRow(76), 0x0000FF00u);
    EXPECT_EQ(memoryRow(152), 0x000000FFu);
    EXPECT_EQ(memoryRow(kSide - 1), 0x00FF0006u);
    for (int row = 0; row < kSide; ++row)
        for (int column = 1; column < kWidth; ++column)
            ASSERT_EQ(pixels[static_cast<std::size_t>(row) * kWidth + column], memoryRow(row)) << row;
}

}  // namespace
}  // namespace gridwell
