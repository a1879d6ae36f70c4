/*
 * Draws an ellipse by walking one quadrant and mirroring each cell into the other three.
 * Initialize fits the half axes to the picked box, and NextStep runs as a state machine on Stage:
 * one step for the top cell, then the flat region, then the steep one. The const helpers compute d
 * and the region test from the current x and y, which lets NextStep and the explanations share the
 * same arithmetic. They must therefore be called before or after the moves exactly as NextStep
 * does.
 */
#include "drawers/MidPtEllipse.h"

#include <cmath>

#include "core/TextFormat.h"
#include "drawers/StepWhy.h"

namespace gridwell {
namespace {

// The cell of a centre coordinate plus an offset, the sum held as a float.
int CellOf(float centre, int offset) {
    return static_cast<int>(RoundHalfUp(Stored(double{centre} + offset)));
}

}  // namespace

void MidPtEllipse::PlotQuadrants(int qa, int qb) const {
    // When an offset is 0 its mirror images coincide, and the same cell is plotted twice.
    PlotCell(CellOf(center.x, qa), CellOf(center.y, qb));
    PlotCell(CellOf(center.x, -qa), CellOf(center.y, qb));
    PlotCell(CellOf(center.x, qa), CellOf(center.y, -qb));
    PlotCell(CellOf(center.x, -qa), CellOf(center.y, -qb));
}

bool MidPtEllipse::Initialize(CellPoint P, CellPoint Q) {
    start = {RoundHalfUp(P.x), RoundHalfUp(P.y)};
    // The halves keep their sign here so that end lies on the side that was picked; a and b drop
    // it later. Since end is rebuilt from the rounded half, the centre falls on a whole cell: x
    // from 2 to 9 gives a half of 3.5, rounded to 4, then end 10 and centre 6.
    const float ha = RoundHalfUp(Stored((double{Q.x} - P.x) / 2));
    const float hb = RoundHalfUp(Stored((double{Q.y} - P.y) / 2));
    end = {Stored(2.0 * ha + start.x), Stored(2.0 * hb + start.y)};
    a = std::fabs(ha);
    b = std::fabs(hb);
    x = 0;
    y = static_cast<int>(b);
    a_2 = Stored(double{a} * a);
    b_2 = Stored(double{b} * b);
    // This is b_2*x^2 + a_2*y^2 - a_2*b_2 at (1, b - 0.5), halfway between the two cells the next
    // step can choose. For a = 5 and b = 3 it is 9 - 25 * 2.75 = -59.75.
    d = Stored(b_2 - a_2 * (double{b} - 0.25));
    Stage = 0;
    center = {Stored((double{end.x} + start.x) / 2),
              Stored((double{end.y} + start.y) / 2)};
    X = Stored(double{center.x} + x);
    Y = Stored(double{center.y} + y);
    Announce(L"Mid-Point Initialized.\r\nPlease Click [Next] or [Fast Forward]",
             Format(L"[Init]:a:%.2f, b:%.2f, d:%.2f", a, b, d));
    return true;
}

// Each assignment to d stores a float; the sums run in double precision, left to right.
float MidPtEllipse::FirstRegionD(bool yMoves) const {
    // Works from x and y before the move. At (2, 3) with d 12.25 and y moving, the result is 12.25
    // + 9 * 7 + 25 * (2 - 6) = -24.75.
    double next = d + double{b_2} * (2.0 * x + 3);
    if (yMoves) next += double{a_2} * (2 - 2.0 * y);
    return Stored(next);
}

// Compares the curve's slope with 45 degrees at the next midpoint. With a = 5 and b = 3, (3, 2)
// gives 36 < 37.50 and stays in the first region, while (4, 2) gives 45 >= 37.50 and ends it.
bool MidPtEllipse::FirstRegionEnds() const { return double{b_2} * (x + 1.0) >= a_2 * (y - 0.5); }

// Evaluates the ellipse afresh at (x + 0.5, y - 1), because the second region chooses between
// cells side by side in the row below. The d added up in the first region is not carried over.
float MidPtEllipse::SecondRegionStart() const {
    const double A2 = a_2;
    const double B2 = b_2;
    return Stored(B2 * ((x + 0.5) * (x + 0.5)) + A2 * ((y - 1.0) * (y - 1.0)) - A2 * B2);
}

float MidPtEllipse::SecondRegionD(bool xMoves) const {
    // Also expects x and y from before the move: from (4, 2) with d -17.75, moving x gives -17.75
    // + 9 * 10 - 25 = 47.25.
    double next = d;
    if (xMoves) next += double{b_2} * (2.0 * x + 2);
    return Stored(next + double{a_2} * (3 - 2.0 * y));
}

bool MidPtEllipse::NextStep() {
    std::wstring explanation;
    switch (Stage) {
    case 0:
        explanation += L"Enter Stage 1\r\n";
        // The first step makes no decision and moves nothing, so the top cell (0, b) is lit as it
        // stands.
        Stage = 1;
        break;
    case 1:
        // Both updates use x and y as they were before this step.
        if (d < 0) {
            explanation += L"d<0, d+=b_2 * (2*x+3)\r\n";
            d = FirstRegionD(false);
        } else {
            explanation += L"d>=0, d+=b^2*(2*x+3)+a^2*(-2*y+2)\r\n";
            d = FirstRegionD(true);
            --y;
        }
        ++x;
        // Tested after the moves, as both the test and the new d belong to the cell this step
        // lights.
        if (FirstRegionEnds()) {
            explanation += L"a^2*(y-0.5)<=b^2*(x+1)\r\n"
                           L"d=b^2*(x+0.5)^2+a^2*(y-1)^2-a^2*b^2\r\n";
            d = SecondRegionStart();
            Stage = 2;
            explanation += L"Enter Stage 2\r\n";
        }
        break;
    case 2:
        if (d < 0) {
            explanation += L"d<0, d+=b^2*(2*x+2)+a^2*(-2*y+3)\r\n";
            d = SecondRegionD(true);
            ++x;
        } else {
            explanation += L"d>=0, d+=a^2*(-2*y+3)\r\n";
            d = SecondRegionD(false);
        }
        --y;
        // The test is below 0, not at 0, so the row through the centre is still drawn in stage 2.
        if (y < 0) Stage = 3;
        break;
    default:
        return false;
    }
    // Plotting follows the moves, so X and Y name the cell just lit, and Why can read it from the
    // current state.
    PlotQuadrants(x, y);
    explanation += L"<Copy to 4 quadrant>\r\n";
    X = RoundHalfUp(Stored(center.x + static_cast<double>(x)));
    Y = RoundHalfUp(Stored(center.y + static_cast<double>(y)));
    return ReportStep(explanation,
                      Format(L"x:%02d, y:%02d, d:%.2f, Stage:%d", static_cast<int>(RoundHalfUp(X)),
                             static_cast<int>(RoundHalfUp(Y)), d, Stage),
                      Stage > 2);
}

// "Stage 0: enter Stage 1, d stays -59.75; lit (10, 12) + 3 mirrors".
void MidPtEllipse::Why(const MidPtEllipse& before, std::string& out) const {
    Appender why(out);
    if (before.Stage == 0) why << "Stage 0: enter Stage 1, d stays " << Fixed2{d};
    else if (before.Stage == 1) FirstRegionWhy(before, why);
    else SecondRegionWhy(before, why);
    why << "; lit " << Cell{static_cast<int>(RoundHalfUp(X)), static_cast<int>(RoundHalfUp(Y))}
        << " + 3 mirrors";
}

// "d -24.75 < 0: d = -24.75 + 9 * (2 * 3 + 3) = 56.25, y stays 2; x = 3 + 1 = 4;
// 9 * (4 + 1) = 45 >= 25 * (2 - 0.5) = 37.50: Stage 2, d = 9 * (4 + 0.5)^2 +
// 25 * (2 - 1)^2 - 25 * 9 = -17.75".
void MidPtEllipse::FirstRegionWhy(const MidPtEllipse& before, Appender& why) const {
    const bool yMoves = before.d >= 0;
    why << "d " << Fixed2{before.d} << (yMoves ? " >= 0" : " < 0") << ": d = " << Fixed2{before.d}
        << " + " << Number{b_2} << " * (2 * " << before.x << " + 3)";
    if (yMoves) why << " + " << Number{a_2} << " * (2 - 2 * " << before.y << ")";
    // Recomputed from the earlier state, because on the step that ends the region this state's d
    // already holds the second region's starting value.
    why << " = " << Fixed2{before.FirstRegionD(yMoves)};
    if (yMoves) why << ", y = " << before.y << " - 1 = " << y;
    else why << ", y stays " << y;
    // Reads the outcome from Stage instead of repeating the test, so the sign printed agrees with
    // the branch taken.
    const bool ends = Stage == 2;
    why << "; x = " << before.x << " + 1 = " << x << "; " << Number{b_2} << " * (" << x
        << " + 1) = " << Number{b_2 * (x + 1.0)} << (ends ? " >= " : " < ") << Number{a_2}
        << " * (" << y << " - 0.5) = " << Number{a_2 * (y - 0.5)};
    if (!ends) {
        why << ": Stage 1";
        return;
    }
    why << ": Stage 2, d = " << Number{b_2} << " * (" << x << " + 0.5)^2 + " << Number{a_2}
        << " * (" << y << " - 1)^2 - " << Number{a_2} << " * " << Number{b_2} << " = "
        << Fixed2{d};
}

// "d 47.25 >= 0: d = 47.25 + 25 * (3 - 2 * 1) = 72.25, x stays 5; y = 1 - 1 = 0 >= 0: Stage 2".
void MidPtEllipse::SecondRegionWhy(const MidPtEllipse& before, Appender& why) const {
    const bool xMoves = before.d < 0;
    why << "d " << Fixed2{before.d} << (xMoves ? " < 0" : " >= 0") << ": d = " << Fixed2{before.d}
        << " + ";
    if (xMoves) why << Number{b_2} << " * (2 * " << before.x << " + 2) + ";
    why << Number{a_2} << " * (3 - 2 * " << before.y << ") = " << Fixed2{d};
    if (xMoves) why << ", x = " << before.x << " + 1 = " << x;
    else why << ", x stays " << x;
    why << "; y = " << before.y << " - 1 = " << y
        << (Stage == 3 ? " < 0: Stage 3" : " >= 0: Stage 2");
}

}  // namespace gridwell
