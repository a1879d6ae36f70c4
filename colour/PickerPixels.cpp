#include "colour/PickerPixels.h"

#include <cmath>
#include <vector>

#include "colour/ColourModel.h"

namespace gridwell {
namespace {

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

    // The factor of V in each share, by column (none for V itself).
    std::vector<double> factors[4];
    for (int j = 0; j < width; ++j) {
        const double s = static_cast<float>(static_cast<double>(j) / width);
        factors[static_cast<int>(Share::P)].push_back(1.0 - s);
        factors[static_cast<int>(Share::Q)].push_back(1.0 - s * f);
        factors[static_cast<int>(Share::T)].push_back(1.0 - (1.0 - f) * s);
    }

    // In every sector one component is V, fixed along a row; the other two vary with S.
    const SectorShares shares = SharesOfSector(sector);
    const struct {
        Share share;
        int shift;  // in a pixel, 0x00RRGGBB
    } components[] = {{shares.red, 16}, {shares.green, 8}, {shares.blue, 0}};
    int valueShift = 0;
    const double* varying[2] = {};
    int varyingShift[2] = {};
    int next = 0;
    for (const auto& c : components) {
        if (c.share == Share::V) {
            valueShift = c.shift;
        } else {
            varying[next] = factors[static_cast<int>(c.share)].data();
            varyingShift[next++] = c.shift;
        }
    }

    for (int i = 0; i < height; ++i) {
        const float value = static_cast<float>(1.0 - static_cast<double>(i) / height);
        const double v = value;
        const std::uint32_t valueBits = ShareByte(value) << valueShift;
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(height - 1 - i) * width;
        const double* first = varying[0];
        const double* second = varying[1];
        // No branches: the compiler can do several pixels at once.
        for (int j = 0; j < width; ++j) {
            const float a = static_cast<float>(first[j] * v);
            const float b = static_cast<float>(second[j] * v);
            row[j] = valueBits | ShareByte(a) << varyingShift[0] |
                     ShareByte(b) << varyingShift[1];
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
