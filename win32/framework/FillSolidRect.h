#pragma once
#include <windows.h>

namespace gridwell {

// Fills the rectangle with one colour through the DC's background colour, which is
// left as it was.
void FillSolidRect(HDC dc, const RECT& rect, ::COLORREF colour);

}  // namespace gridwell
