#pragma once
#include <windows.h>

namespace gridwell {

// The board, the colour picker and their markers are laid out in pixels of a 96-DPI
// screen; at d DPI each such length is MulDiv(length, d, 96) screen pixels.
constexpr int kDefaultDpi = USER_DEFAULT_SCREEN_DPI;

inline int ScaledForDpi(int pixels, int dpi) { return MulDiv(pixels, dpi, kDefaultDpi); }

// The resolution the window is shown at: its monitor's where the system scales each
// monitor on its own (Windows 10 from 1607 on), otherwise the screen's.
int WindowDpi(HWND window);

}  // namespace gridwell
