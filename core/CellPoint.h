#pragma once

namespace gridwell {

// A point in cell units: x to the right, y upwards; cell c's centre is at c.
struct CellPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const CellPoint&, const CellPoint&) = default;
};

}  // namespace gridwell
