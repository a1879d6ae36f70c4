#include "win32/PickerScale.h"

#include <algorithm>

namespace gridwell {
namespace {

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

}  // namespace

int PickerScale::ToPicker(int client) const { return FloorDiv(client * kDefaultDpi, dpi); }

int PickerScale::ToClient(int picker) const { return CeilDiv(picker * dpi, kDefaultDpi); }

PixelRect PickerScale::ToPicker(const RECT& client) const {
    return {ToPicker(client.left), ToPicker(client.top), ToPicker(client.right - 1) + 1,
            ToPicker(client.bottom - 1) + 1};
}

RECT PickerScale::ToClient(const PixelRect& picker) const {
    return {ToClient(picker.left), ToClient(picker.top), ToClient(picker.right),
            ToClient(picker.bottom)};
}

void PickerScale::Expand(const std::vector<std::uint32_t>& picture, const PixelRect& picker,
                         std::uint32_t* client) const {
    const RECT shown = ToClient(picker);
    const int width = shown.right - shown.left;
    const int height = shown.bottom - shown.top;
    // The picker column and row (counted from the top) of each client column and row.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) columns[x] = ToPicker(shown.left + x) - picker.left;
    for (int y = 0; y < height; ++y) {
        const int row = ToPicker(shown.top + y) - picker.top;
        const std::uint32_t* from =
            picture.data() + static_cast<std::size_t>(picker.Height() - 1 - row) * picker.Width();
        std::uint32_t* to = client + static_cast<std::size_t>(height - 1 - y) * width;
        for (int x = 0; x < width; ++x) to[x] = from[columns[x]];
    }
}

}  // namespace gridwell
