/*
 * Converts between client pixels and picker pixels through one ratio, shown / picker. Of picks
 * that ratio from the resolution and the dialog's measured units; the conversions then round down
 * towards the picker and up towards the client, so the two directions agree. Expand relies on that
 * agreement to stay inside the source picture.
 */
#include "win32/PickerScale.h"


namespace gridwell {
namespace {

// C++ division truncates towards zero, so a negative inexact quotient needs one less: -1 / 5 gives
// -1 here, not 0.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

}  // namespace

PickerScale PickerScale::Of(HWND dialog, int dpi) {
    // Template 201 was laid out in 6 x 13 base units (8-point MS Shell Dlg at 96 DPI):
    // 200 of its units are 300 pixels across and 325 down there.
    constexpr int kUnits = 200;
    constexpr int kAcross = 300;
    constexpr int kDown = 325;
    RECT units{0, 0, kUnits, kUnits};
    MapDialogRect(dialog, &units);
    PickerScale scale{dpi, kDefaultDpi};
    const auto smaller = [&scale](int shown, int picker) {
        return static_cast<long long>(shown) * scale.picker <
               static_cast<long long>(scale.shown) * picker;
    };
    // The smallest ratio wins: at 120 DPI with 7 x 16 base units, 350/300 beats both 400/325 and
    // 120/96.
    if (smaller(units.right, kAcross)) scale = {units.right, kAcross};
    if (smaller(units.bottom, kDown)) scale = {units.bottom, kDown};
    if (scale.shown < scale.picker) scale = {1, 1};
    return scale;
}

int PickerScale::ToPicker(int client) const { return FloorDiv(client * picker, shown); }

int PickerScale::ToClient(int pickerPixel) const { return CeilDiv(pickerPixel * shown, picker); }

PixelRect PickerScale::ToPicker(const RECT& client) const {
    // Right and bottom are exclusive, so the last pixel inside is converted: at 5/4, right 6 gives
    // 5, where converting 6 itself would give 4.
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
        // `client` must hold width x height pixels of ToClient(picker), with no gap between rows.
        std::uint32_t* to = client + static_cast<std::size_t>(height - 1 - y) * width;
        for (int x = 0; x < width; ++x) to[x] = from[columns[x]];
    }
}

}  // namespace gridwell
