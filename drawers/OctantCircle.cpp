/*
 * Holds the steps that octant-based circle drawers have in common. FitCircle sets the centre,
 * radius and first point; a derived drawer then sets its own d before AnnounceCircle prints it. In
 * each step the drawer plots, updates d and y, and calls EndStep last, which moves x and reports.
 */
#include "drawers/OctantCircle.h"

#include <cmath>

#include "core/TextFormat.h"
#include "drawers/StepWhy.h"

namespace gridwell {

void OctantCircle::PlotOctants(int a, int b) const {
    // The casts lose nothing, since FitCircle leaves whole numbers in start. With a = 0 or a = b
    // some of the eight cells coincide and are plotted twice.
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
    // Uses the points as picked: (2.4, 3) and (5.4, 7) differ by 3 and 4, so r is 5 wherever the
    // centre rounds to.
    const float s = Stored(ex * ex + ey * ey);
    r = static_cast<int>(RoundHalfUp(std::sqrt(s)));
    const float cx = start.x;
    const float cy = start.y;
    // The end sits straight above or below the centre. With cy = 18, a radius of 7 gives 25, while
    // a radius of 8 exceeds the limit and gives 18 - 8 = 10.
    end.x = cx;
    // The limit is 25, not 24: a circle touching y = 25 still keeps its end above.
    end.y = 25.0f - cy < static_cast<float>(r) ? Stored(double{cy} - r) : Stored(double{cy} + r);
    x = 0;
    y = r;
    X = Stored(double{cx} + x);
    Y = Stored(double{cy} + y);
}

void OctantCircle::AnnounceCircle(const wchar_t* message) const {
    Announce(message, Format(L"[Init]:r:%02d, d:%02d, (%02d,%02d)",
                             r, d, static_cast<int>(RoundHalfUp(X)),
                             static_cast<int>(RoundHalfUp(Y))));
}

bool OctantCircle::EndStep(const wchar_t* decision) {
    // x moves only after the caller has used its old value for plotting and for d. The figure is
    // complete once x passes y.
    ++x;
    X = Stored(double{start.x} + x);
    Y = Stored(double{start.y} + y);
    return ReportStep(std::wstring(decision) + L"<Copy to eight octant>\r\n",
                      Format(L"x:%02d, y:%02d, d:%02d", static_cast<int>(RoundHalfUp(X)),
                             static_cast<int>(RoundHalfUp(Y)), d),
                      x > y);
}

void OctantCircle::WhyDecision(const OctantCircle& before, Appender& why) const {
    why << "d " << before.d << (before.d > 0 ? " > 0" : " <= 0") << ": lit "
        << Cell{static_cast<int>(start.x) + before.x, static_cast<int>(start.y) + before.y}
        << " + 7 mirrors; ";
}

void OctantCircle::WhyMove(const OctantCircle& before, Appender& why) const {
    why << "; x = " << before.x << " + 1 = " << x << "; next "
        << Cell{static_cast<int>(RoundHalfUp(X)), static_cast<int>(RoundHalfUp(Y))};
}

}  // namespace gridwell
