#pragma once
#include <windows.h>

#include "core/Colour.h"

namespace gridwell {

// The colours the windows are drawn in: their own or, with high contrast on, the
// system's, so that the window, its labels, its read-only edits, the board's background
// and grid and the colour dialog's frames follow the user's scheme. The lit cells keep
// their drawing colours, ringed in the scheme's text colour.
struct Appearance {
    bool highContrast = false;

    // What the system says now (SPI_GETHIGHCONTRAST).
    static Appearance OfSystem();

    COLORREF Background() const;      // window, labels, read-only edits, the board
    HBRUSH BackgroundBrush() const;   // the same, as a brush
    COLORREF Text() const;            // labels' and edits' text, the cells' rings
    COLORREF GridLines() const;       // the board's dotted grid
    COLORREF Frames() const;          // the colour dialog's palette frames
};

}  // namespace gridwell
