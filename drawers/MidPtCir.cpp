/*
 * Draws a circle by the mid-point rule on top of the shared octant code. Initialize sets d from
 * the fitted radius, and NextStep plots, updates d and perhaps y, then leaves x to EndStep.
 */
#include "drawers/MidPtCir.h"

#include "drawers/StepWhy.h"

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
        // Uses y before it moves down: with r = 10, d = 6 at (3, 10) becomes 6 + 2 * (3 - 10) + 5
        // = -3.
        d += 2 * (x - y) + 5;
        --y;
    } else {
        decision = L"d<=0\r\n";
        d += 2 * x + 3;
    }
    return EndStep(decision);
}

void MidPtCir::Why(const MidPtCir& before, std::string& out) const {
    Appender why(out);
    WhyDecision(before, why);
    if (before.d > 0)
        why << "d = " << before.d << " + 2 * (" << before.x << " - " << before.y << ") + 5 = " << d
            << ", y = " << before.y << " - 1 = " << y;
    else
        why << "d = " << before.d << " + 2 * " << before.x << " + 3 = " << d << ", y stays " << y;
    WhyMove(before, why);
}

}  // namespace gridwell
