#pragma once
#include "core/Colour.h"

namespace gridwell {

// A colour as hue in degrees, saturation 0..1 and value 0..1.
struct Hsv {
    float H = 0.0f;
    float S = 0.0f;
    float V = 0.0f;
};

// Hues in [-60, 420) give a colour, 360 the same as 0; any other hue gives black.
// Each component is its share times 255, truncated, of which the low 8 bits are kept.
COLORREF HsvToRgb(float H, float S, float V);

// H in [0, 360), S and V in [0, 1]. Ties between channels go to red, then green.
Hsv RgbToHsv(COLORREF colour);

// HsvToRgb from the sector value h = H / 60 on, for callers that step through
// sectors directly (the hue bar).
COLORREF SectorToRgb(float h, float S, float V);

// The whole numbers the sliders and fields show.
int HueDegrees(float H);
// floor(x * 100) with the product rounded to single precision first, so 0.53 gives 52.
int PercentOf(float x);
float FromPercent(int percent);

}  // namespace gridwell
