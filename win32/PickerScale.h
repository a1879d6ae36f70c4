#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "colour/ColorSelModel.h"
#include "win32/Dpi.h"

namespace gridwell {

// The colour dialog's picture and its picking keep to the pixels of a 96-DPI screen
// (the picker's pixels: a 228-pixel square, a 13-pixel palette pitch), whatever the
// screen's resolution. A client pixel c lies on picker pixel c * 96 / dpi, rounded down;
// a picker pixel begins at the first client pixel that lies on it. At 96 DPI both are
// the same pixel.
struct PickerScale {
    int dpi = kDefaultDpi;

    bool IsDefault() const { return dpi == kDefaultDpi; }
    int ToPicker(int client) const;
    int ToClient(int picker) const;
    // The picker pixels that a client rectangle lies on.
    PixelRect ToPicker(const RECT& client) const;
    // The client pixels that lie on a picker rectangle.
    RECT ToClient(const PixelRect& picker) const;
    PixelPoint ToClient(PixelPoint p) const { return {ToClient(p.x), ToClient(p.y)}; }
    // A length of the picture's drawing (a marker's radius, a pen's width) on the screen.
    int Scaled(int pixels) const { return ScaledForDpi(pixels, dpi); }

    // A picture drawn for `picker`, width x height picker pixels, shown on the client
    // pixels of `picker`: each client pixel takes its picker pixel's colour. Both are
    // stored bottom-up.
    void Expand(const std::vector<std::uint32_t>& picture, const PixelRect& picker,
                std::uint32_t* client) const;
};

}  // namespace gridwell
