/*
 * Steps a line from one rounded point to the other, one cell at a time along the longer axis, an
 * integer error term deciding when the shorter axis moves too. Initialize sets the extents,
 * directions and error term that NextStep then advances. Why words a step by comparing a copy
 * taken before it with the state after it.
 */
#include "drawers/BresenhamLine.h"

#include <cstdlib>
#include <utility>

#include "core/TextFormat.h"
#include "drawers/StepWhy.h"

namespace gridwell {

bool BresenhamLine::Initialize(CellPoint P, CellPoint Q) {
    start = {RoundHalfUp(P.x), RoundHalfUp(P.y)};
    end = {RoundHalfUp(Q.x), RoundHalfUp(Q.y)};
    const int ddx = static_cast<int>(end.x - start.x);
    const int ddy = static_cast<int>(end.y - start.y);
    X = start.x;
    Y = start.y;
    dx = std::abs(ddx);
    dy = std::abs(ddy);
    // The signs are not exchanged with the extents below, so sx still belongs to X and sy to Y
    // when y is the major axis.
    sx = Sign(static_cast<float>(ddx));
    sy = Sign(static_cast<float>(ddy));
    if (dy > dx) {
        std::swap(dx, dy);
        Flag = 1;
    } else {
        Flag = 0;
    }
    // From (0, 0) to (2, 5) the extents swap to dx = 5 and dy = 2, and NError starts at 4 - 5 =
    // -1.
    NError = 2 * dy - dx;
    step = 0;
    Announce(L"Bresenham Initialized.\r\nPlease Click [Next] or [Fast Forward]",
             Format(L"[Init]:dx:%02d, dy:%02d, NError:%02d", dx, dy, NError));
    return true;
}

bool BresenhamLine::NextStep() {
    // step runs from 0 to dx, so dx + 1 cells are lit, both ends included; coinciding points light
    // one cell.
    if (step > dx) return false;
    PlotCell(static_cast<int>(X), static_cast<int>(Y));
    std::wstring explanation;
    if (NError >= 0) {
        explanation += L"NError >=0\r\n";
        if (Flag == 1) {
            explanation += L"Flag==1\r\nX=X+sx\r\n";
            X += static_cast<float>(sx);
        } else {
            explanation += L"Flag==0\r\nY=Y+sy\r\n";
            Y += static_cast<float>(sy);
        }
        NError -= 2 * dx;
        explanation += L" NError -= 2 * dx\r\n";
    }
    if (Flag == 1) {
        explanation += L"Y=Y+sy\r\n";
        Y += static_cast<float>(sy);
    } else {
        explanation += L"X=X+sx\r\n";
        X += static_cast<float>(sx);
    }
    NError += 2 * dy;
    explanation += L" NError += 2 * dy\r\n";
    ++step;
    return ReportStep(explanation,
                      Format(L"[%02d]:x:%02d, y:%02d, NError:%02d", step, static_cast<int>(X),
                             static_cast<int>(Y), NError),
                      step > dx);
}

// "NError -11 < 0: lit (3, 6); X = 3 + 1 = 4, Y stays 6; NError = -11 + 2 * 4 = -3; step 5":
// the major coordinate's move first, then the minor one's.
void BresenhamLine::Why(const BresenhamLine& before, std::string& out) const {
    // Tested on the old NError, because the step has already changed this object's own.
    const bool minorMoves = before.NError >= 0;
    const bool yMajor = Flag == 1;
    Appender why(out);
    const auto move = [&](const char* name, float from, int by, float to) {
        why << name << " = " << Sum{static_cast<int>(from), by} << " = " << static_cast<int>(to);
    };
    why << "NError " << before.NError << (minorMoves ? " >= 0" : " < 0") << ": lit "
        << Cell{static_cast<int>(before.X), static_cast<int>(before.Y)} << "; ";
    if (yMajor) move("Y", before.Y, sy, Y);
    else move("X", before.X, sx, X);
    why << ", ";
    if (!minorMoves) why << (yMajor ? "X" : "Y") << " stays " << static_cast<int>(yMajor ? X : Y);
    else if (yMajor) move("X", before.X, sx, X);
    else move("Y", before.Y, sy, Y);
    why << "; NError = " << before.NError;
    if (minorMoves) why << " - 2 * " << dx;
    why << " + 2 * " << dy << " = " << NError << "; step " << step;
}

}  // namespace gridwell
