#include "colour/PickerPixels.h"

#include "colour/ColourModel.h"

namespace gridwell {

void RenderSvSquare(float hue, std::uint32_t* pixels, int width, int height) {
    for (int i = 0; i < height; ++i) {  // i counts screen rows from the top
        const float value = static_cast<float>(1.0 - static_cast<double>(i) / height);
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(height - 1 - i) * width;
        for (int j = 0; j < width; ++j) {
            const float saturation = static_cast<float>(static_cast<double>(j) / width);
            row[j] = ToPixel(HsvToRgb(hue, saturation, value));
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
