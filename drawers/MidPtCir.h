#pragma once
#include "drawers/OctantCircle.h"

namespace gridwell {

// Mid-point circle: d starts at 1 - r and grows by 2x + 3, or by 2(x - y) + 5 when y
// moves down as well.
class MidPtCir final : public OctantCircle {
public:
    bool NextStep() override;
    bool Initialize(CellPoint P, CellPoint Q) override;

    // Appends what the step from `before` to this state did, with its numbers.
    void Why(const MidPtCir& before, std::string& out) const;
};

}  // namespace gridwell
