#include "colour/PickerPixels.h"

#include <cmath>
#include <vector>

#include "colour/ColourModel.h"

namespace gridwell {
namespace {

// The byte HsvToRgb makes of a share in [0, 1]: times 255 rounded to single precision,
// truncated (the low 8 bits are then the whole of it). HsvToRgb multiplies in double
// precision, where a float times 255 is exact, so rounding that product once to single
// precision is what a single-precision multiplication gives.
std::uint32_t ComponentByte(float share) {
    const float scaled = share * 255.0f;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled));
}

// Within one hue's sector HsvToRgb takes each component from V or from one of
// p = (1 - S) V, q = (1 - S f) V and t = (1 - (1 - f) S) V. Along a row of the square
// V is fixed, so every pixel is V's byte and two shares that vary with S.
enum Share { kP, kQ, kT, kShareCount };

constexpr int kRed = 16;  // bit positions in a pixel, 0x00RRGGBB
constexpr int kGreen = 8;
constexpr int kBlue = 0;

struct SectorLayout {
    Share first;
    int firstShift;
    Share second;
    int secondShift;
    int valueShift;
};

// Sectors -1 to 6, as HsvToRgb's table: -1 repeats 5, and 6 repeats 0.
constexpr SectorLayout kSectorLayouts[] = {
    {kP, kGreen, kQ, kBlue, kRed},   // -1: V, p, q
    {kT, kGreen, kP, kBlue, kRed},   //  0: V, t, p
    {kQ, kRed, kP, kBlue, kGreen},   //  1: q, V, p
    {kP, kRed, kT, kBlue, kGreen},   //  2: p, V, t
    {kP, kRed, kQ, kGreen, kBlue},   //  3: p, q, V
    {kT, kRed, kP, kGreen, kBlue},   //  4: t, p, V
    {kP, kGreen, kQ, kBlue, kRed},   //  5: V, p, q
    {kT, kGreen, kP, kBlue, kRed},   //  6: V, t, p
};

// HsvToRgb pixel by pixel: S = j / width grows to the right, V = 1 - i / height falls
// from the top row i = 0 (the last row in memory).
void RenderEachPixel(float hue, std::uint32_t* pixels, int width, int height) {
    for (int i = 0; i < height; ++i) {
        const float value = static_cast<float>(1.0 - static_cast<double>(i) / height);
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(height - 1 - i) * width;
        for (int j = 0; j < width; ++j) {
            const float saturation = static_cast<float>(static_cast<double>(j) / width);
            row[j] = ToPixel(HsvToRgb(hue, saturation, value));
        }
    }
}

}  // namespace

// The same pixels as RenderEachPixel, with what depends only on the hue (its sector
// and f) or only on the column (the factors of V in p, q and t) worked out once. The
// steps of HsvToRgb stay as they are: the factor and its product with V in double
// precision, the product rounded once to single precision, then the component byte.
// Where S = 0 all three factors are 1, giving HsvToRgb's grey.
void RenderSvSquare(float hue, std::uint32_t* pixels, int width, int height) {
    const float h = static_cast<float>(static_cast<double>(hue) / 60.0);
    if (!(h >= -1.0f && h < 7.0f)) {  // no sector: black, and grey where S = 0
        RenderEachPixel(hue, pixels, width, height);
        return;
    }
    const int sector = static_cast<int>(std::floor(h));
    const double f = static_cast<float>(static_cast<double>(h) - sector);

    std::vector<double> factors[kShareCount];
    for (std::vector<double>& factor : factors) factor.reserve(static_cast<std::size_t>(width));
    for (int j = 0; j < width; ++j) {
        const double s = static_cast<float>(static_cast<double>(j) / width);
        factors[kP].push_back(1.0 - s);
        factors[kQ].push_back(1.0 - s * f);
        factors[kT].push_back(1.0 - (1.0 - f) * s);
    }

    const SectorLayout layout = kSectorLayouts[sector + 1];
    const double* first = factors[layout.first].data();
    const double* second = factors[layout.second].data();
    for (int i = 0; i < height; ++i) {
        const float value = static_cast<float>(1.0 - static_cast<double>(i) / height);
        const double v = value;
        const std::uint32_t valueBits = ComponentByte(value) << layout.valueShift;
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(height - 1 - i) * width;
        // No branches: the compiler can do several pixels at once.
        for (int j = 0; j < width; ++j) {
            const float a = static_cast<float>(first[j] * v);
            const float b = static_cast<float>(second[j] * v);
            row[j] = valueBits | ComponentByte(a) << layout.firstShift |
                     ComponentByte(b) << layout.secondShift;
        }
    }
}

void RenderHueBar(std::uint32_t* pixels, int width, int height) {
    for (int y = 0; y < height; ++y) {  // y counts memory rows, the bottom row first
        const float sector = static_cast<float>(static_cast<double>(y) * 360.0 / height / 60.0);
        const std::uint32_t pixel = ToPixel(SectorToRgb(sector, 1.0f, 1.0f));
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        for (int j = 0; j < width; ++j) row[j] = pixel;
    }
}

}  // namespace gridwell
