#pragma once
#include <cstddef>
#include <cstdint>

#include "core/Colour.h"

namespace gridwell {

// Pixels of the colour picker's off-screen surfaces: 32 bits 0x00RRGGBB, rows stored
// bottom-up (the first row in memory is the bottom row on screen), stride = width.
constexpr std::uint32_t ToPixel(COLORREF colour) {
    return RedOf(colour) << 16 | GreenOf(colour) << 8 | BlueOf(colour);
}

// The saturation/value square of one hue: saturation grows to the right from 0 at the
// left column, value falls downwards from 1 at the top row.
void RenderSvSquare(float hue, std::uint32_t* pixels, int width, int height);

// The hue bar: red in the bottom row, hue rising upwards through a full turn; each row
// is one colour.
void RenderHueBar(std::uint32_t* pixels, int width, int height);

}  // namespace gridwell
