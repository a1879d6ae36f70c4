#pragma once

namespace gridwell {

// The board's cells each way.
constexpr int kGridCells = 25;

// A cell of the board: x to the right, y upwards.
struct GridCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

}  // namespace gridwell
