#include "drawers/MidPtCir.h"

#include "core/TextFormat.h"

namespace gridwell {

bool MidPtCir::Initialize(CellPoint P, CellPoint Q) {
    FitCircle(P, Q);
    d = 1 - r;
    AnnounceCircle(L"Mid-Point Initialized.\r\nPlease Click [Next] or [Fast Forward]");
    return true;
}

bool MidPtCir::NextStep() {
    if (x > y) return false;
    PlotOctants(x, y);
    const wchar_t* decision;
    if (d > 0) {
        decision = L"d>0, d+=2*(x-y) + 5\r\n";
        d += 2 * (x - y) + 5;
        --y;
    } else {
        decision = L"d<=0\r\n";
        d += 2 * x + 3;
    }
    return EndStep(decision);
}

std::wstring MidPtCir::Why(const MidPtCir& before) const {
    if (before.d > 0)
        return OctantWhy(before, Format(L"d = %d + 2 * (%d - %d) + 5 = %d, y = %d - 1 = %d",
                                        before.d, before.x, before.y, d, before.y, y));
    return OctantWhy(before,
                     Format(L"d = %d + 2 * %d + 3 = %d, y stays %d", before.d, before.x, d, y));
}

}  // namespace gridwell
