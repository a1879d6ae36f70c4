#pragma once
#include <cstdint>

namespace gridwell {

// Where the user is in picking a figure on the board.
enum class BoardState : std::int32_t { Idle = 0, Picking = 1, Picked = 2, Running = 3 };

// A point in board pixels: x to the right, y downwards, relative to the board's corner.
struct BoardPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// The board's place in the main window's client area; right and bottom lie just outside.
struct BoardRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

}  // namespace gridwell
