#pragma once
#include "core/TextFormat.h"
#include "drawers/GeneralDrawer.h"

namespace gridwell {

// Mid-point ellipse in its bounding box: the quadrant from the top (0, b) clockwise to
// the right end, stage 1 while the curve is flatter than 45 degrees (x moves every
// step), stage 2 after it (y moves every step).
class MidPtEllipse final : public GeneralDrawer {
public:
    bool NextStep() override;
    bool Initialize(CellPoint P, CellPoint Q) override;

    void PlotQuadrants(int a, int b) const;

    // Appends what the step from `before` to this state did, with its numbers: the
    // decision variable it tested, the moves, the region's test and the cell it lit.
    void Why(const MidPtEllipse& before, std::string& out) const;

private:
    // From this state: d after a step of the first region, y moving down too or not;
    // whether the first region ends here; d at the start of the second; d after a step
    // of the second, x moving on too or not.
    float FirstRegionD(bool yMoves) const;
    bool FirstRegionEnds() const;
    float SecondRegionStart() const;
    float SecondRegionD(bool xMoves) const;
    void FirstRegionWhy(const MidPtEllipse& before, Appender& why) const;
    void SecondRegionWhy(const MidPtEllipse& before, Appender& why) const;

    int x = 0;
    int y = 0;
    float a = 0.0f;
    float b = 0.0f;
    // a squared and b squared, spelt as the first stage's explanation writes "b_2".
    float a_2 = 0.0f;
    float b_2 = 0.0f;
    float d = 0.0f;
    int Stage = 0;  // 0 before the first step, 1 and 2 the regions, 3 finished
    CellPoint center;
};

}  // namespace gridwell
