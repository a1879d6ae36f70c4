#pragma once
#include "drawers/GeneralDrawer.h"

namespace gridwell {

// Integer Bresenham line for all eight directions between the two rounded points.
class BresenhamLine final : public GeneralDrawer {
public:
    bool NextStep() override;
    bool Initialize(CellPoint P, CellPoint Q) override;

    // Appends what the step from `before` to this state did, with its numbers: the error term it
    // tested, the cell it lit, the moves and the new error term.
    void Why(const BresenhamLine& before, std::string& out) const;

private:
    // Named, capitals and all, as the explanations and Parameters lines print them.
    int dx = 0;      // extent along the major axis
    int dy = 0;      // extent along the minor axis
    int NError = 0;  // decision variable
    int sx = 0;
    int sy = 0;
    int Flag = 0;  // 1 when the extents were interchanged: y is the major axis
    int step = 0;
};

}  // namespace gridwell
