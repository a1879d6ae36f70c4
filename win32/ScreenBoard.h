#pragma once
#include <windows.h>

#include "board/BoardGrid.h"
#include "board/BoardState.h"
#include "win32/Dpi.h"

namespace gridwell {

// The board as the screen shows it: 25 cells of MulDiv(20, dpi, 96) pixels each (20, 25,
// 30 and 40 at 96, 120, 144 and 192 DPI) from its corner in the window's client area.
// The window logic keeps to the 500 x 500 board pixels of a 20-pixel cell; this is where
// the two meet, so that the same cells give the same texts at every resolution.
struct ScreenBoard {
    static constexpr int kLogicCell = kBoardPixels / kGridCells;

    int left = 0;
    int top = 0;
    int dpi = kDefaultDpi;

    int Cell() const { return ScaledForDpi(kLogicCell, dpi); }
    int Size() const { return kGridCells * Cell(); }
    RECT Rect() const { return {left, top, left + Size(), top + Size()}; }
    // A length drawn on the board, given in pixels of a 96-DPI screen.
    int Scaled(int pixels) const { return ScaledForDpi(pixels, dpi); }

    // Board pixels to the board's own screen pixels: cell centres and grid lines land
    // exactly on theirs.
    int ToScreen(int boardPixel) const;
    BoardPoint ToScreen(BoardPoint p) const { return {ToScreen(p.x), ToScreen(p.y)}; }

    // A client pixel as the window logic, whose board is `logicBoard`, takes it: on the
    // screen's board, the logic's client pixel of the board pixel under it; off it, a
    // pixel just off the logic's board.
    POINT ToLogic(int x, int y, const BoardRect& logicBoard) const;
};

}  // namespace gridwell
