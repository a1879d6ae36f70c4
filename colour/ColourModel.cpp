/*
 * Converts colours between RGB bytes and HSV, turns HSV parts into the whole numbers shown to a
 * user, and chooses black or white text for a background. HsvToRgb settles black and grey itself
 * and passes other colours to SectorToRgb, which computes four candidate shares and lets
 * SharesOfSector say which one each component takes. RgbToHsv goes the other way.
 */
#include "colour/ColourModel.h"

#include <cmath>

// Every named value below is a float, produced by double arithmetic and rounded once
// when it is stored; float-to-integer conversions truncate toward zero.
namespace gridwell {
namespace {

// The low 8 bits of each byte, whatever share a caller gives.
COLORREF Compose(float r, float g, float b) {
    // Masking before shifting keeps an oversized share out of the next component: 1.5 scales to
    // 382 and leaves 126.
    return (ShareByte(r) & 0xFFu) | (ShareByte(g) & 0xFFu) << 8 | (ShareByte(b) & 0xFFu) << 16;
}

}  // namespace

COLORREF SectorToRgb(float h, float S, float V) {
    // Sectors -1 and 6 repeat 5 and 0, so hues just below 0 and from 360 on wrap round;
    // the range test comes first so that no huge hue is converted to an integer.
    if (!(h >= -1.0f && h < 7.0f)) return 0;
    // Rounding down, not toward zero, puts h = -0.5 in sector -1 with f = 0.5.
    const int i = static_cast<int>(std::floor(h));
    const double s = S;
    const double v = V;
    const float f = static_cast<float>(static_cast<double>(h) - i);
    const float p = static_cast<float>((1.0 - s) * v);
    const float q = static_cast<float>((1.0 - s * f) * v);
    const float t = static_cast<float>((1.0 - (1.0 - f) * s) * v);
    // The order must match the enumerators of Share, which index this array. Hue 210, S 0.5, V 0.8
    // is sector 3 with f = 0.5, so red is p, green q and blue V: 102, 153, 204.
    const float share[] = {V, p, q, t};  // by Share
    const SectorShares shares = SharesOfSector(i);
    return Compose(share[static_cast<int>(shares.red)], share[static_cast<int>(shares.green)],
                   share[static_cast<int>(shares.blue)]);
}

SectorShares SharesOfSector(int sector) {
    using enum Share;
    constexpr SectorShares kSectors[] = {
        {V, P, Q},  // -1, as 5
        {V, T, P},  // 0
        {Q, V, P},  // 1
        {P, V, T},  // 2
        {P, Q, V},  // 3
        {T, P, V},  // 4
        {V, P, Q},  // 5
        {V, T, P},  // 6, as 0
    };
    // There is no range check here; callers must pass -1 to 6, as SectorToRgb's test on h ensures.
    return kSectors[sector + 1];
}

COLORREF HsvToRgb(float H, float S, float V) {
    if (V == 0.0f) return 0;
    // Grey is settled before the hue is looked at, so even a hue outside the sectors gives grey
    // here.
    if (S == 0.0f) return Compose(V, V, V);
    return SectorToRgb(static_cast<float>(static_cast<double>(H) / 60.0), S, V);
}

Hsv RgbToHsv(COLORREF colour) {
    const int r = static_cast<int>(RedOf(colour));
    const int g = static_cast<int>(GreenOf(colour));
    const int b = static_cast<int>(BlueOf(colour));

    int top, low, x, k;
    // The strict comparisons decide ties. k is the sector position where the top channel peaks,
    // and x / d shifts it by at most 1 either way: (102, 153, 204) gives -51 / 102 + 4 = 3.5, hue
    // 210.
    if (b > g && b > r) {
        top = b, low = r < g ? r : g, x = r - g, k = 4;
    } else if (g > r) {
        top = g, low = r < b ? r : b, x = b - r, k = 2;
    } else {
        top = r, low = g < b ? g : b, x = g - b, k = 0;
    }

    const float vPrime = static_cast<float>(top);
    // Black returns all zeros, which also avoids dividing by a zero top below.
    if (vPrime == 0.0f) return {};
    const float d = static_cast<float>(static_cast<double>(vPrime) - low);
    Hsv hsv;
    // With no spread between channels, hue and saturation stay 0.
    if (d != 0.0f) {
        hsv.S = static_cast<float>(static_cast<double>(d) / vPrime);
        const float hPrime = static_cast<float>(static_cast<double>(x) / d + k);
        hsv.H = static_cast<float>(static_cast<double>(hPrime) * 60.0);
        // Only red on top with more blue than green gets here: (255, 0, 128) gives about -30.1,
        // stored as 329.9.
        if (hsv.H < 0.0f) hsv.H = static_cast<float>(static_cast<double>(hsv.H) + 360.0);
    }
    hsv.V = static_cast<float>(static_cast<double>(vPrime) / 255.0);
    return hsv;
}

int HueDegrees(float H) { return static_cast<int>(std::floor(H)); }

int PercentOf(float x) {
    const float percent = static_cast<float>(static_cast<double>(x) * 100.0);
    return static_cast<int>(std::floor(percent));
}

// Not an exact inverse of PercentOf: 53 becomes 0.53, which reads back as 52.
float FromPercent(int percent) { return static_cast<float>(percent / 100.0); }

namespace {

double Linear(unsigned component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF c) {
    return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}

}  // namespace

double ContrastRatio(COLORREF a, COLORREF b) {
    const double la = Luminance(a) + 0.05;
    const double lb = Luminance(b) + 0.05;
    // Dividing the larger by the smaller makes the argument order irrelevant and the result at
    // least 1.
    return la > lb ? la / lb : lb / la;
}

COLORREF ReadableTextColour(COLORREF background) {
    constexpr COLORREF black = 0x000000, white = 0xFFFFFF;
    // Equal ratios choose white. Pure red scores about 4.0 against white and 5.3 against black, so
    // it gets black.
    return ContrastRatio(background, white) >= ContrastRatio(background, black) ? white : black;
}

}  // namespace gridwell
