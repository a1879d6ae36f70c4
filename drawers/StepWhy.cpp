#include "drawers/StepWhy.h"

#include <cmath>
#include <climits>

#include "core/TextFormat.h"

namespace gridwell {

std::wstring Sum(int a, int b) {
    return b < 0 ? Format(L"%d - %d", a, -b) : Format(L"%d + %d", a, b);
}

std::wstring Sum(float a, float b) {
    return std::signbit(b) ? Format(L"%.2f - %.2f", a, -b) : Format(L"%.2f + %.2f", a, b);
}

std::wstring CellText(int x, int y) { return Format(L"(%d, %d)", x, y); }

std::wstring Number(double v) {
    if (v == std::floor(v) && std::fabs(v) <= INT_MAX) return Format(L"%d", static_cast<int>(v));
    return Format(L"%.2f", v);
}

}  // namespace gridwell
