/*
 * Traces one quadrant of an ellipse as offsets from its centre and mirrors each point into the
 * other three. Initialize fits whole half-axes and seeds d; NextStep then runs as a state machine
 * on Stage, updating d and the offsets before it plots. The arithmetic runs in double precision,
 * and d is stored as a float after each update.
 */
#include "drawers/MidPtEllipse.h"

#include <cmath>

#include "core/TextFormat.h"

namespace gridwell {
namespace {

// The cell of a centre coordinate plus an offset, the sum held as a float.
int CellOf(float centre, int offset) {
    return static_cast<int>(RoundHalfUp(Stored(double{centre} + offset)));
}

}  // namespace

void MidPtEllipse::PlotQuadrants(int qa, int qb) const {
    // On an axis an offset is 0 and mirrored cells coincide, so the same cell is plotted twice.
    PlotCell(CellOf(center.x, qa), CellOf(center.y, qb));
    PlotCell(CellOf(center.x, -qa), CellOf(center.y, qb));
    PlotCell(CellOf(center.x, qa), CellOf(center.y, -qb));
    PlotCell(CellOf(center.x, -qa), CellOf(center.y, -qb));
}

bool MidPtEllipse::Initialize(CellPoint P, CellPoint Q) {
    start = {RoundHalfUp(P.x), RoundHalfUp(P.y)};
    // The halves are rounded while signed, so end stays on the side of the second point. (0, 0)
    // and (5, 3) give 3 and 2, which moves end to (6, 4) and puts the centre on the whole cell (3,
    // 2).
    const float ha = RoundHalfUp(Stored((double{Q.x} - P.x) / 2));
    const float hb = RoundHalfUp(Stored((double{Q.y} - P.y) / 2));
    end = {Stored(2.0 * ha + start.x), Stored(2.0 * hb + start.y)};
    a = std::fabs(ha);
    b = std::fabs(hb);
    x = 0;
    y = static_cast<int>(b);
    a_2 = Stored(double{a} * a);
    b_2 = Stored(double{b} * b);
    // The ellipse function at (1, b - 0.5), between the first two candidate cells, multiplied out.
    // For a = 4, b = 2 it is 4 - 16 * 1.75 = -24.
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

bool MidPtEllipse::NextStep() {
    const double A2 = a_2;
    const double B2 = b_2;
    std::wstring explanation;
    switch (Stage) {
    case 0:
        // The first step changes no offset, so the top point (0, b) itself gets plotted.
        explanation += L"Enter Stage 1\r\n";
        Stage = 1;
        break;
    case 1:
        if (d < 0) {
            explanation += L"d<0, d+=b_2 * (2*x+3)\r\n";
            d = Stored(d + B2 * (2.0 * x + 3));
        } else {
            explanation += L"d>=0, d+=b^2*(2*x+3)+a^2*(-2*y+2)\r\n";
            // Both increments use x and y from before the move, so the updates of y and x have to
            // follow.
            d = Stored(d + B2 * (2.0 * x + 3) + A2 * (2 - 2.0 * y));
            --y;
        }
        ++x;
        // Tested at the new point: with a = 4, b = 2 the move to (3, 1) gives 4 * 4 >= 16 * 0.5
        // and ends stage 1.
        if (B2 * (x + 1.0) >= A2 * (y - 0.5)) {
            explanation += L"a^2*(y-0.5)<=b^2*(x+1)\r\n"
                           L"d=b^2*(x+0.5)^2+a^2*(y-1)^2-a^2*b^2\r\n";
            // Stage 2 decides between cells in the row below, so d is computed afresh at (x + 0.5,
            // y - 1); at (3, 1) above it is 49 + 0 - 64 = -15.
            d = Stored(B2 * ((x + 0.5) * (x + 0.5)) +
                                   A2 * ((y - 1.0) * (y - 1.0)) - A2 * B2);
            Stage = 2;
            explanation += L"Enter Stage 2\r\n";
        }
        break;
    case 2:
        if (d < 0) {
            explanation += L"d<0, d+=b^2*(2*x+2)+a^2*(-2*y+3)\r\n";
            d = Stored(d + B2 * (2.0 * x + 2) + A2 * (3 - 2.0 * y));
            ++x;
        } else {
            explanation += L"d>=0, d+=a^2*(-2*y+3)\r\n";
            d = Stored(d + A2 * (3 - 2.0 * y));
        }
        --y;
        if (y < 0) Stage = 3;
        break;
    default:
        return false;
    }
    PlotQuadrants(x, y);
    explanation += L"<Copy to 4 quadrant>\r\n";
    X = RoundHalfUp(Stored(center.x + static_cast<double>(x)));
    Y = RoundHalfUp(Stored(center.y + static_cast<double>(y)));
    return ReportStep(explanation,
                      Format(L"x:%02d, y:%02d, d:%.2f, Stage:%d", static_cast<int>(RoundHalfUp(X)),
                             static_cast<int>(RoundHalfUp(Y)), d, Stage),
                      Stage > 2);
}

}  // namespace gridwell
