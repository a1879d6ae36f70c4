/*
 * Steps a straight line one cell at a time along its longer axis. Initialize chooses that axis,
 * slides the start along the line to a whole coordinate on it and turns the slope into an
 * increment per step. NextStep lights the current sample's cell and then moves on, until step
 * exceeds Length. Why compares the drawer with a copy taken before the step, so its numbers hold
 * only when exactly one NextStep lies between the two.
 */
#include "drawers/CLineDDA.h"

#include <cmath>

#include "core/TextFormat.h"
#include "drawers/StepWhy.h"

namespace gridwell {

bool CLineDDA::Initialize(CellPoint P, CellPoint Q) {
    dx = Stored(double{Q.x} - P.x);
    dy = Stored(double{Q.y} - P.y);
    // The strict comparison sends exact diagonals to the y-major branch. It also means that dx is
    // not 0 here, and that dy is 0 in the last branch only when dx is 0 too.
    if (std::fabs(dx) > std::fabs(dy)) {
        Length = static_cast<int>(std::fabs(RoundHalfUp(Q.x) - RoundHalfUp(P.x)));
        Flag = 1;
        ix = static_cast<int>(RoundHalfUp(P.x));
        idx = Sign(dx);
        // Moves y along the line to where x is whole. From (0.6, 1) to (4.6, 3), ix is 1 and y
        // becomes 2 / 4 * (1 - 0.6) + 1 = 1.2. It needs dy as the full difference, so it must come
        // before dy is turned into the increment.
        start.y = Stored(double{dy} / dx * (static_cast<double>(ix) - P.x) + P.y);
        Y = start.y;
        // Dividing by the absolute value keeps dy's own sign, because idx alone carries the
        // direction along x. In the example dy becomes 0.5, and end is (5, 3.2) after 4 moves.
        dy = Stored(double{dy} / std::fabs(double{dx}));
        start.x = static_cast<float>(ix);
        X = start.x;
        end.x = static_cast<float>(idx * Length + ix);
        end.y = Stored(static_cast<double>(Length) * dy + Y);
    } else if (dy != 0.0f) {
        Length = static_cast<int>(std::fabs(RoundHalfUp(Q.y) - RoundHalfUp(P.y)));
        Flag = 0;
        iy = static_cast<int>(RoundHalfUp(P.y));
        idy = Sign(dy);
        // The mirror of the x-major case: x is shifted to the whole iy while dx is still the full
        // difference.
        start.x = Stored(double{dx} / dy * (static_cast<double>(iy) - P.y) + P.x);
        X = start.x;
        dx = Stored(double{dx} / std::fabs(double{dy}));
        start.y = static_cast<float>(iy);
        Y = start.y;
        end.x = Stored(static_cast<double>(Length) * dx + X);
        end.y = static_cast<float>(idy * Length + iy);
    } else {
        // Two identical points: no line to fit, so the one sample is the point itself
        // on the y axis, with no increment (0 / 0 would be undefined).
        Length = 0;
        Flag = 0;
        iy = static_cast<int>(RoundHalfUp(P.y));
        idy = 0;
        dx = 0.0f;
        start = {P.x, static_cast<float>(iy)};
        end = start;
        X = start.x;
        Y = start.y;
    }
    step = 0;
    Announce(L"DDA Initialized.\r\nPlease Click [Next] or [Fast Forward]",
             Format(L"[Init]:dx:%.2f, dy:%.2f, Length:%02d", dx, dy, Length));
    return true;
}

bool CLineDDA::NextStep() {
    // Length counts moves, so Length + 1 cells are lit, both ends included.
    if (step > Length) return false;
    const wchar_t* explanation;
    if (Flag == 1) {
        // The cell is lit before the move, so X and Y afterwards hold the next sample, not the lit
        // one.
        PlotCell(ix, static_cast<int>(RoundHalfUp(Y)));
        ix += idx;
        Y = Stored(double{Y} + dy);
        X = static_cast<float>(ix);
        explanation = L"Flag==1\r\nix+=idx\r\nY+=dy,X=ix";
    } else {
        PlotCell(static_cast<int>(RoundHalfUp(X)), iy);
        iy += idy;
        X = Stored(double{X} + dx);
        Y = static_cast<float>(iy);
        explanation = L"Flag==0\r\niy+=idy\r\nX+=dx,Y=iy";
    }
    ++step;
    return ReportStep(explanation,
                      Format(L"[%02d]:x:%02d, y:%02d, Flag:%d", step,
                             static_cast<int>(RoundHalfUp(X)), static_cast<int>(RoundHalfUp(Y)),
                             Flag),
                      step > Length);
}

// "Flag 1, Y 3.96 >= 3.50: lit (2, 4); ix = 2 + 1 = 3, Y = 3.96 + 0.45 = 4.42; step 1,
// next (3, 4)": rounding half up is the comparison with the whole number below plus a half.
void CLineDDA::Why(const CLineDDA& before, std::string& out) const {
    const bool xMajor = Flag == 1;
    const float minor = xMajor ? before.Y : before.X;
    const float below = std::floor(minor);
    // The cell comes from the minor coordinate before the step, since this state's X and Y have
    // already moved on.
    const int rounded = static_cast<int>(RoundHalfUp(minor));
    Appender why(out);
    why << "Flag " << Flag << (xMajor ? ", Y " : ", X ") << Fixed2{minor}
        << (rounded > below ? " >= " : " < ") << Fixed2{below + 0.5} << ": lit ";
    if (xMajor) {
        why << Cell{before.ix, rounded} << "; ix = " << Sum{before.ix, idx} << " = " << ix
            << ", Y = " << RealSum{before.Y, dy} << " = " << Fixed2{Y};
    } else {
        why << Cell{rounded, before.iy} << "; iy = " << Sum{before.iy, idy} << " = " << iy
            << ", X = " << RealSum{before.X, dx} << " = " << Fixed2{X};
    }
    why << "; step " << step << ", next "
        << Cell{static_cast<int>(RoundHalfUp(X)), static_cast<int>(RoundHalfUp(Y))};
}

}  // namespace gridwell
