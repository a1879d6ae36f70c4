#pragma once
#include <string>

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

    int r = 0;
    int d = 0;
    int x = 0;
    int y = 0;
};

}  // namespace gridwell
