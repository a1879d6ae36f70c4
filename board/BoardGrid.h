#pragma once
#include <array>

#include "core/Colour.h"

namespace gridwell {

constexpr int kGridCells = 25;
constexpr int kBoardPixels = 500;

// A cell of the board: x to the right, y upwards.
struct GridCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// Marks a cell that is not lit. Bits 24 to 31 are set, so it is no colour at all and
// a cell lit in pure black (0) stays visible.
constexpr COLORREF kUnlitCell = 0xFFFFFFFF;

// The lit cells of the board. Storage row 0 holds the top row of the picture (y = 24),
// storage row 24 the bottom row (y = 0); cell (x, y) is at x + (24 - y) * 25.
class BoardGrid {
public:
    static constexpr int kCellCount = kGridCells * kGridCells;

    BoardGrid() { ClearCells(); }

    static bool OnBoard(int x, int y) {
        return 0 <= x && x < kGridCells && 0 <= y && y < kGridCells;
    }
    void PlotCell(int x, int y, COLORREF colour) {
        if (!OnBoard(x, y)) return;
        cells[x + (kGridCells - 1 - y) * kGridCells] = colour;
    }
    void ClearCells() { cells.fill(kUnlitCell); }

    COLORREF At(int index) const { return cells[index]; }
    const std::array<COLORREF, kCellCount>& Cells() const { return cells; }

private:
    std::array<COLORREF, kCellCount> cells;
};

}  // namespace gridwell
