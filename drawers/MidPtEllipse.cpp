#include "drawers/MidPtEllipse.h"

#include <cmath>

#include "core/TextFormat.h"

namespace gridwell {
namespace {

// The cell of a centre coordinate plus an offset, the sum held as a float.
int CellOf(float centre, int offset) {
    return static_cast<int>(RoundHalfUp(static_cast<float>(double{centre} + offset)));
}

}  // namespace

void MidPtEllipse::PlotQuadrants(int qa, int qb) const {
    PlotCell(CellOf(center.x, qa), CellOf(center.y, qb));
    PlotCell(CellOf(center.x, -qa), CellOf(center.y, qb));
    PlotCell(CellOf(center.x, qa), CellOf(center.y, -qb));
    PlotCell(CellOf(center.x, -qa), CellOf(center.y, -qb));
}

// Every assignment to a float field stores once; the right-hand sides run in double.
bool MidPtEllipse::Initialize(CellPoint P, CellPoint Q) {
    start = {RoundHalfUp(P.x), RoundHalfUp(P.y)};
    const float ha = RoundHalfUp(static_cast<float>((double{Q.x} - P.x) / 2));
    const float hb = RoundHalfUp(static_cast<float>((double{Q.y} - P.y) / 2));
    end = {static_cast<float>(2.0 * ha + start.x), static_cast<float>(2.0 * hb + start.y)};
    a = std::fabs(ha);
    b = std::fabs(hb);
    x = 0;
    y = static_cast<int>(b);
    a_2 = static_cast<float>(double{a} * a);
    b_2 = static_cast<float>(double{b} * b);
    d = static_cast<float>(b_2 - a_2 * (double{b} - 0.25));
    Stage = 0;
    center = {static_cast<float>((double{end.x} + start.x) / 2),
              static_cast<float>((double{end.y} + start.y) / 2)};
    X = static_cast<float>(double{center.x} + x);
    Y = static_cast<float>(double{center.y} + y);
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
        explanation += L"Enter Stage 1\r\n";
        Stage = 1;
        break;
    case 1:
        if (d < 0) {
            explanation += L"d<0, d+=b_2 * (2*x+3)\r\n";
            d = static_cast<float>(d + B2 * (2.0 * x + 3));
        } else {
            explanation += L"d>=0, d+=b^2*(2*x+3)+a^2*(-2*y+2)\r\n";
            d = static_cast<float>(d + B2 * (2.0 * x + 3) + A2 * (2 - 2.0 * y));
            --y;
        }
        ++x;
        if (B2 * (x + 1.0) >= A2 * (y - 0.5)) {
            explanation += L"a^2*(y-0.5)<=b^2*(x+1)\r\n"
                           L"d=b^2*(x+0.5)^2+a^2*(y-1)^2-a^2*b^2\r\n";
            d = static_cast<float>(B2 * ((x + 0.5) * (x + 0.5)) +
                                   A2 * ((y - 1.0) * (y - 1.0)) - A2 * B2);
            Stage = 2;
            explanation += L"Enter Stage 2\r\n";
        }
        break;
    case 2:
        if (d < 0) {
            explanation += L"d<0, d+=b^2*(2*x+2)+a^2*(-2*y+3)\r\n";
            d = static_cast<float>(d + B2 * (2.0 * x + 2) + A2 * (3 - 2.0 * y));
            ++x;
        } else {
            explanation += L"d>=0, d+=a^2*(-2*y+3)\r\n";
            d = static_cast<float>(d + A2 * (3 - 2.0 * y));
        }
        --y;
        if (y < 0) Stage = 3;
        break;
    default:
        return false;
    }
    PlotQuadrants(x, y);
    explanation += L"<Copy to 4 quadrant>\r\n";
    X = RoundHalfUp(static_cast<float>(center.x + static_cast<double>(x)));
    Y = RoundHalfUp(static_cast<float>(center.y + static_cast<double>(y)));
    SetStatusText(explanation);
    AddParameter(Format(L"x:%02d, y:%02d, d:%.2f, Stage:%d",
                        static_cast<int>(RoundHalfUp(X)), static_cast<int>(RoundHalfUp(Y)),
                        d, Stage));
    if (Stage > 2) {
        Finish();
        return false;
    }
    return true;
}

}  // namespace gridwell
