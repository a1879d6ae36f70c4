#include "drawers/BresenhamCir.h"

#include "core/TextFormat.h"

namespace gridwell {

bool BresenhamCir::Initialize(CellPoint P, CellPoint Q) {
    FitCircle(P, Q);
    d = 3 - 2 * r;
    AnnounceCircle(L"Bresenham Initialized.\r\nPlease Click [Next] or [Fast Forward]");
    return true;
}

bool BresenhamCir::NextStep() {
    if (x > y) return false;
    PlotOctants(x, y);
    const wchar_t* decision;
    if (d > 0) {
        decision = L"d>0, d+=4*(x-y) + 10\r\n";
        d += 4 * (x - y) + 10;
        --y;
    } else {
        decision = L"d<=0, d+=4*x + 6\r\n";
        d += 4 * x + 6;
    }
    return EndStep(decision);
}

std::wstring BresenhamCir::Why(const BresenhamCir& before) const {
    if (before.d > 0)
        return OctantWhy(before, Format(L"d = %d + 4 * (%d - %d) + 10 = %d, y = %d - 1 = %d",
                                        before.d, before.x, before.y, d, before.y, y));
    return OctantWhy(before,
                     Format(L"d = %d + 4 * %d + 6 = %d, y stays %d", before.d, before.x, d, y));
}

}  // namespace gridwell
