#pragma once
#include "drawers/GeneralDrawer.h"

namespace gridwell {

// Digital differential analyser: one whole cell per step along the major axis, the
// minor coordinate accumulated as a real number and rounded half up.
class CLineDDA final : public GeneralDrawer {
public:
    bool NextStep() override;
    bool Initialize(CellPoint P, CellPoint Q) override;

    // Appends what the step from `before` to this state did, with its numbers: the minor
    // coordinate's rounding that chose the cell, the moves, and the next sample.
    void Why(const CLineDDA& before, std::string& out) const;

private:
    // Named, capitals and all, as the explanations and Parameters lines print them.
    int step = 0;
    int ix = 0;
    int iy = 0;
    int idx = 0;
    int idy = 0;
    int Flag = 0;    // 1: x is the major axis, 0: y is
    int Length = 0;  // whole-cell moves along the major axis
    float dx = 0.0f;
    float dy = 0.0f;
};

}  // namespace gridwell
