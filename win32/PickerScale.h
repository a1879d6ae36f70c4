#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "colour/ColorSelModel.h"
#include "win32/Dpi.h"

namespace gridwell {

// The colour dialog's picture and its picking keep to the pixels of a 96-DPI screen
// (the picker's pixels: a 228-pixel square, a 13-pixel palette pitch), whatever the
// screen's resolution; the screen shows each picker pixel as `shown` / `picker` client
// pixels. A client pixel c lies on picker pixel c * picker / shown, rounded down; a picker
// pixel begins at the first client pixel that lies on it. At 96 DPI both are the same
// pixel.
struct PickerScale {
    int shown = 1;
    int picker = 1;

    // The scale of the dialog's resolution, dpi / 96. The dialog's own units may grow
    // less than the resolution (Tahoma's 6 x 13 base units at 96 DPI are 7 x 16 at 120):
    // the picture then grows with them, so that it keeps clear of the controls round it,
    // and never shrinks below its 96-DPI size.
    static PickerScale Of(HWND dialog, int dpi);

    bool IsDefault() const { return shown == picker; }
    int ToPicker(int client) const;
    int ToClient(int picker) const;
    // The picker pixels that a client rectangle lies on.
    PixelRect ToPicker(const RECT& client) const;
    // The client pixels that lie on a picker rectangle.
    RECT ToClient(const PixelRect& picker) const;
    PixelPoint ToClient(PixelPoint p) const { return {ToClient(p.x), ToClient(p.y)}; }
    // A length of the picture's drawing (a marker's radius, a pen's width) on the screen.
    int Scaled(int pixels) const { return MulDiv(pixels, shown, picker); }

    // A picture drawn for `picker`, width x height picker pixels, shown on the client
    // pixels of `picker`: each client pixel takes its picker pixel's colour. Both are
    // stored bottom-up.
    void Expand(const std::vector<std::uint32_t>& picture, const PixelRect& picker,
                std::uint32_t* client) const;
};

}  // namespace gridwell
