/*
 * Picks each drawing colour from one flag, read once from the system: set, the system palette is
 * looked up at every call; clear, fixed colours apply.
 */
#include "win32/Appearance.h"

#include "board/BoardScene.h"

namespace gridwell {

Appearance Appearance::OfSystem() {
    HIGHCONTRASTW contrast{};
    // The call fails unless the size is filled in first; failure counts as high contrast off.
    contrast.cbSize = sizeof contrast;
    const bool on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                    (contrast.dwFlags & HCF_HIGHCONTRASTON);
    return {on};
}

COLORREF Appearance::Background() const {
    return highContrast ? GetSysColor(COLOR_WINDOW) : kWhite;
}

// Both brushes belong to the system, so callers need not delete them.
HBRUSH Appearance::BackgroundBrush() const {
    return highContrast ? GetSysColorBrush(COLOR_WINDOW)
                        : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

COLORREF Appearance::Text() const {
    return highContrast ? GetSysColor(COLOR_WINDOWTEXT) : kCellOutlineColour;
}

COLORREF Appearance::GridLines() const {
    return highContrast ? GetSysColor(COLOR_GRAYTEXT) : kGridLineColour;
}

COLORREF Appearance::Frames() const {
    return highContrast ? GetSysColor(COLOR_WINDOWTEXT) : 0x000000;
}

}  // namespace gridwell
