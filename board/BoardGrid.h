#pragma once
#include <array>

#include "core/Colour.h"
#include "core/GridCell.h"

namespace gridwell {

constexpr int kBoardPixels = 500;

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
        if (OnBoard(x, y)) cells[Index(x, y)] = colour;
    }
    void ClearCells() { cells.fill(kUnlitCell); }

    // The colour of cell (x, y), kUnlitCell when it is not lit or not on the board.
    COLORREF At(int x, int y) const { return OnBoard(x, y) ? cells[Index(x, y)] : kUnlitCell; }
    bool Lit(int x, int y) const { return At(x, y) != kUnlitCell; }
    int LitCount() const {
        int lit = 0;
        for (COLORREF colour : cells) lit += colour != kUnlitCell;
        return lit;
    }
    // visit(x, y, colour) for every lit cell, in storage order: the top row first, each
    // row from x = 0.
    template <class Visit>
    void ForEachLit(Visit visit) const {
        for (int y = kGridCells - 1; y >= 0; --y)
            for (int x = 0; x < kGridCells; ++x)
                if (const COLORREF colour = cells[Index(x, y)]; colour != kUnlitCell)
                    visit(x, y, colour);
    }

    friend bool operator==(const BoardGrid&, const BoardGrid&) = default;

private:
    static int Index(int x, int y) { return x + (kGridCells - 1 - y) * kGridCells; }

    std::array<COLORREF, kCellCount> cells;
};

}  // namespace gridwell
