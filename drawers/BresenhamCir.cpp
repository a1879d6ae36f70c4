/*
 * Draws a circle step by step, the sign of d choosing on each step whether y moves down as well.
 * Initialize has to run first, since it sets d from the fitted radius.
 */
#include "drawers/BresenhamCir.h"

#include "drawers/StepWhy.h"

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
        // Needs y from before the move, so it comes ahead of --y: with d = 5, x = 2, y = 5, d
        // becomes 5 - 12 + 10 = 3.
        d += 4 * (x - y) + 10;
        --y;
    } else {
        decision = L"d<=0, d+=4*x + 6\r\n";
        d += 4 * x + 6;
    }
    return EndStep(decision);
}

void BresenhamCir::Why(const BresenhamCir& before, std::string& out) const {
    Appender why(out);
    WhyDecision(before, why);
    if (before.d > 0)
        why << "d = " << before.d << " + 4 * (" << before.x << " - " << before.y << ") + 10 = " << d
            << ", y = " << before.y << " - 1 = " << y;
    else
        why << "d = " << before.d << " + 4 * " << before.x << " + 6 = " << d << ", y stays " << y;
    WhyMove(before, why);
}

}  // namespace gridwell
