#include "colour/ColourModel.h"

#include <cmath>

// Every named value below is a float, produced by double arithmetic and rounded once
// when it is stored; float-to-integer conversions truncate toward zero.
namespace gridwell {
namespace {

unsigned ComponentByte(float share) {
    const float scaled = static_cast<float>(static_cast<double>(share) * 255.0);
    return static_cast<unsigned>(static_cast<int>(scaled)) & 0xFFu;
}

COLORREF Compose(float r, float g, float b) {
    return ComponentByte(r) | ComponentByte(g) << 8 | ComponentByte(b) << 16;
}

}  // namespace

COLORREF SectorToRgb(float h, float S, float V) {
    // Sectors -1 and 6 repeat 5 and 0, so hues just below 0 and from 360 on wrap round;
    // the range test comes first so that no huge hue is converted to an integer.
    if (!(h >= -1.0f && h < 7.0f)) return 0;
    const int i = static_cast<int>(std::floor(h));
    const double s = S;
    const double v = V;
    const float f = static_cast<float>(static_cast<double>(h) - i);
    const float p = static_cast<float>((1.0 - s) * v);
    const float q = static_cast<float>((1.0 - s * f) * v);
    const float t = static_cast<float>((1.0 - (1.0 - f) * s) * v);
    switch (i) {
    case -1: return Compose(V, p, q);
    case 0: return Compose(V, t, p);
    case 1: return Compose(q, V, p);
    case 2: return Compose(p, V, t);
    case 3: return Compose(p, q, V);
    case 4: return Compose(t, p, V);
    case 5: return Compose(V, p, q);
    default: return Compose(V, t, p);  // 6
    }
}

COLORREF HsvToRgb(float H, float S, float V) {
    if (V == 0.0f) return 0;
    if (S == 0.0f) return Compose(V, V, V);
    return SectorToRgb(static_cast<float>(static_cast<double>(H) / 60.0), S, V);
}

Hsv RgbToHsv(COLORREF colour) {
    const int r = static_cast<int>(RedOf(colour));
    const int g = static_cast<int>(GreenOf(colour));
    const int b = static_cast<int>(BlueOf(colour));

    int top, low, x, k;
    if (b > g && b > r) {
        top = b, low = r < g ? r : g, x = r - g, k = 4;
    } else if (g > r) {
        top = g, low = r < b ? r : b, x = b - r, k = 2;
    } else {
        top = r, low = g < b ? g : b, x = g - b, k = 0;
    }

    const float vPrime = static_cast<float>(top);
    if (vPrime == 0.0f) return {};
    const float d = static_cast<float>(static_cast<double>(vPrime) - low);
    Hsv hsv;
    if (d != 0.0f) {
        hsv.S = static_cast<float>(static_cast<double>(d) / vPrime);
        const float hPrime = static_cast<float>(static_cast<double>(x) / d + k);
        hsv.H = static_cast<float>(static_cast<double>(hPrime) * 60.0);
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

float FromPercent(int percent) { return static_cast<float>(percent / 100.0); }

}  // namespace gridwell
