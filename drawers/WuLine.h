#pragma once
#include "drawers/GeneralDrawer.h"

namespace gridwell {

// Xiaolin Wu's anti-aliased line. Along the major axis (x, after a steep line's x and y
// swap) each column lights the two cells the exact line runs between, each with the
// share of the line it is nearer to; the two end columns are weighted by how much of
// them the line covers (xgap). Steps: the first end, each column between, the second end.
class WuLine final : public GeneralDrawer {
public:
    bool NextStep() override;
    bool Initialize(CellPoint P, CellPoint Q) override;

private:
    enum Stage { FirstEnd, Columns, SecondEnd, Done };

    // Lights (column, y) and (column, y + 1) of the line's own axes with their
    // intensities, a steep line's cells swapped back, and reports the step.
    bool LightPair(int column, double intensityBelow, double intensityAbove, int y,
                   const std::wstring& explanation);

    // The points in the line's own axes: x0 <= x1, |slope| <= 1.
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    int steep = 0;  // 1: x and y were swapped
    double gradient = 0.0;
    double intery = 0.0;  // the line's y in the next column
    int xpxl1 = 0;        // the two ends' columns, each end's xend
    int xpxl2 = 0;
    int x = 0;  // the next column
    Stage stage = Done;
    int step = 0;
};

}  // namespace gridwell
