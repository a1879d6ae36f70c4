#pragma once
#include <string>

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
    // What the step did with its numbers, from the drawer as it was before the step.
    void Why(const WuLine& before, std::string& out) const;

private:
    enum Stage { FirstEnd, Columns, SecondEnd, Done };

    // Lights (column, y) and (column, y + 1) of the line's own axes with their
    // intensities, a steep line's cells swapped back, and reports the step.
    bool LightPair(const std::wstring& explanation);
    // An end of the line: its column xend, the line's y there from the end point (x, yAtX),
    // and the share of the column the line covers, xgap; its two intensities follow.
    void TakeEnd(int xend, double x, double yAtX, double gap);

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
    // The last step's: an end's yend and xgap, and the pair it lit from the cell (column, y).
    double yend = 0.0;
    double xgap = 0.0;
    int column = 0;
    int y = 0;
    double intensityBelow = 0.0;
    double intensityAbove = 0.0;
    Stage stage = Done;
    int step = 0;
};

}  // namespace gridwell
