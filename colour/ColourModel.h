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

// What each component is in one sector of the hue circle: V itself, or one of
// p = (1 - S) V, q = (1 - S f) V and t = (1 - (1 - f) S) V, f being the hue's fraction
// of the sector.
enum class Share { V, P, Q, T };
struct SectorShares {
    Share red;
    Share green;
    Share blue;
};
// Sectors -1 to 6: -1 repeats 5, so that hues a little below 0 wrap round, and 6 repeats 0.
SectorShares SharesOfSector(int sector);

// A share from 0 to 1 as a component byte: times 255 rounded to single precision,
// truncated. (A float times 255 is exact in double precision, so rounding that product
// once is what the single-precision multiplication gives.) Inline: the colour square
// takes three a pixel.
inline unsigned ShareByte(float share) {
    const float scaled = share * 255.0f;
    return static_cast<unsigned>(static_cast<int>(scaled));
}

// The whole numbers the sliders and fields show.
int HueDegrees(float H);
// floor(x * 100) with the product rounded to single precision first, so 0.53 gives 52.
int PercentOf(float x);
float FromPercent(int percent);

// How far apart two colours are for reading text on them: the ratio of their relative
// luminances (each plus 0.05), from 1 to 21, as the web's contrast rules measure it.
double ContrastRatio(COLORREF a, COLORREF b);
// Black or white, whichever reads better on `background`.
COLORREF ReadableTextColour(COLORREF background);

}  // namespace gridwell
