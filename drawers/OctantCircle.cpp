#include "drawers/OctantCircle.h"

#include <cmath>

#include "core/TextFormat.h"

namespace gridwell {

void OctantCircle::PlotOctants(int a, int b) const {
    const int cx = static_cast<int>(start.x);
    const int cy = static_cast<int>(start.y);
    PlotCell(cx + a, cy + b);
    PlotCell(cx - a, cy + b);
    PlotCell(cx + a, cy - b);
    PlotCell(cx - a, cy - b);
    PlotCell(cx + b, cy + a);
    PlotCell(cx - b, cy + a);
    PlotCell(cx + b, cy - a);
    PlotCell(cx - b, cy - a);
}

void OctantCircle::FitCircle(CellPoint P, CellPoint Q) {
    start = {RoundHalfUp(P.x), RoundHalfUp(P.y)};
    const double ex = double{P.x} - Q.x;
    const double ey = double{P.y} - Q.y;
    const float s = static_cast<float>(ex * ex + ey * ey);
    r = static_cast<int>(RoundHalfUp(std::sqrt(s)));
    const float cx = start.x;
    const float cy = start.y;
    end.x = cx;
    // The limit is 25, not 24: a circle touching y = 25 still keeps its end above.
    end.y = 25.0f - cy < static_cast<float>(r) ? static_cast<float>(double{cy} - r)
                                               : static_cast<float>(double{cy} + r);
    x = 0;
    y = r;
    X = static_cast<float>(double{cx} + x);
    Y = static_cast<float>(double{cy} + y);
}

void OctantCircle::AnnounceCircle(const wchar_t* message) const {
    Announce(message, Format(L"[Init]:r:%02d, d:%02d, (%02d,%02d)",
                             r, d, static_cast<int>(RoundHalfUp(X)),
                             static_cast<int>(RoundHalfUp(Y))));
}

bool OctantCircle::EndStep(std::wstring explanation) {
    ++x;
    X = static_cast<float>(double{start.x} + x);
    Y = static_cast<float>(double{start.y} + y);
    explanation += L"<Copy to eight octant>\r\n";
    SetStatusText(explanation);
    AddParameter(Format(L"x:%02d, y:%02d, d:%02d", static_cast<int>(RoundHalfUp(X)),
                        static_cast<int>(RoundHalfUp(Y)), d));
    if (x > y) {
        Finish();
        return false;
    }
    return true;
}

}  // namespace gridwell
