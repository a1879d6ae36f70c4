#pragma once
#include "drawers/OctantCircle.h"

namespace gridwell {

// Bresenham's circle: d starts at 3 - 2r and grows by 4x + 6, or by 4(x - y) + 10
// when y moves down as well.
class BresenhamCir final : public OctantCircle {
public:
    bool NextStep() override;
    bool Initialize(CellPoint P, CellPoint Q) override;

    // Appends what the step from `before` to this state did, with its numbers.
    void Why(const BresenhamCir& before, std::string& out) const;
};

}  // namespace gridwell
