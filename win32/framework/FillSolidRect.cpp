/*
 * Draws an empty string whose opaque background covers the rectangle, so no brush is needed.
 */
#include "win32/framework/FillSolidRect.h"

namespace gridwell {

void FillSolidRect(HDC dc, const RECT& rect, ::COLORREF colour) {
    const ::COLORREF previous = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

}  // namespace gridwell
