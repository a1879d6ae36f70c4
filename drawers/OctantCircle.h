#pragma once
#include <string>

#include "core/TextFormat.h"

#include "drawers/GeneralDrawer.h"

namespace gridwell {

// What the two circle drawers share: the centre and radius from the picked points, the
// octant from the top of the circle clockwise to the diagonal (x up from 0, y down
// from r, x <= y), its eight-way copy and the end of each step. They differ only in
// the decision variable d.
class OctantCircle : public GeneralDrawer {
public:
    void PlotOctants(int a, int b) const;

protected:
    ~OctantCircle() = default;

    // Centre (rounded first point), radius (distance of the unrounded points, rounded),
    // end point and the first octant point (0, r).
    void FitCircle(CellPoint P, CellPoint Q);
    void AnnounceCircle(const wchar_t* message) const;
    // Moves x on, reports the step after its decision and tells whether another follows.
    bool EndStep(const wchar_t* decision);
    // The why of the step from `before` to this state is its decision,
    // "d -7 <= 0: lit (12, 17) + 7 mirrors; ", the update of d and y, and its move,
    // "; x = 0 + 1 = 1; next (13, 17)".
    void WhyDecision(const OctantCircle& before, Appender& why) const;
    void WhyMove(const OctantCircle& before, Appender& why) const;

    int r = 0;
    int d = 0;
    int x = 0;
    int y = 0;
};

}  // namespace gridwell
