#include "drawers/CLineDDA.h"

#include <cmath>

#include "core/TextFormat.h"

namespace gridwell {

// Every real value is computed in double precision and stored once as a float.
bool CLineDDA::Initialize(CellPoint P, CellPoint Q) {
    dx = static_cast<float>(double{Q.x} - P.x);
    dy = static_cast<float>(double{Q.y} - P.y);
    if (std::fabs(dx) > std::fabs(dy)) {
        Length = static_cast<int>(std::fabs(RoundHalfUp(Q.x) - RoundHalfUp(P.x)));
        Flag = 1;
        ix = static_cast<int>(RoundHalfUp(P.x));
        idx = Sign(dx);
        start.y = static_cast<float>(double{dy} / dx * (static_cast<double>(ix) - P.x) + P.y);
        Y = start.y;
        dy = static_cast<float>(double{dy} / std::fabs(double{dx}));
        start.x = static_cast<float>(ix);
        X = start.x;
        end.x = static_cast<float>(idx * Length + ix);
        end.y = static_cast<float>(static_cast<double>(Length) * dy + Y);
    } else if (dy != 0.0f) {
        Length = static_cast<int>(std::fabs(RoundHalfUp(Q.y) - RoundHalfUp(P.y)));
        Flag = 0;
        iy = static_cast<int>(RoundHalfUp(P.y));
        idy = Sign(dy);
        start.x = static_cast<float>(double{dx} / dy * (static_cast<double>(iy) - P.y) + P.x);
        X = start.x;
        dx = static_cast<float>(double{dx} / std::fabs(double{dy}));
        start.y = static_cast<float>(iy);
        Y = start.y;
        end.x = static_cast<float>(static_cast<double>(Length) * dx + X);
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
    if (step > Length) return false;
    if (Flag == 1) {
        PlotCell(ix, static_cast<int>(RoundHalfUp(Y)));
        ix += idx;
        Y = static_cast<float>(double{Y} + dy);
        X = static_cast<float>(ix);
        SetStatusText(L"Flag==1\r\nix+=idx\r\nY+=dy,X=ix");
    } else {
        PlotCell(static_cast<int>(RoundHalfUp(X)), iy);
        iy += idy;
        X = static_cast<float>(double{X} + dx);
        Y = static_cast<float>(iy);
        SetStatusText(L"Flag==0\r\niy+=idy\r\nX+=dx,Y=iy");
    }
    ++step;
    AddParameter(Format(L"[%02d]:x:%02d, y:%02d, Flag:%d",
                        step, static_cast<int>(RoundHalfUp(X)),
                        static_cast<int>(RoundHalfUp(Y)), Flag));
    if (step > Length) {
        Finish();
        return false;
    }
    return true;
}

}  // namespace gridwell
