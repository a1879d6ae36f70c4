#include "win32/ScreenBoard.h"

namespace gridwell {
namespace {

// Divisions rounding down and up, also for the negative pixels of figure points above
// the board.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

}  // namespace

int ScreenBoard::ToScreen(int boardPixel) const {
    // The first screen pixel of the board pixel.
    return CeilDiv(boardPixel * Cell(), kLogicCell);
}

POINT ScreenBoard::ToLogic(int x, int y, const BoardRect& logicBoard) const {
    const RECT screen = Rect();
    const POINT point{x, y};
    if (!PtInRect(&screen, point)) return {logicBoard.left - 1, logicBoard.top - 1};
    // Each board pixel is the screen pixels that ToScreen takes it to and those up to the next.
    return {logicBoard.left + FloorDiv((x - left) * kLogicCell, Cell()),
            logicBoard.top + FloorDiv((y - top) * kLogicCell, Cell())};
}

}  // namespace gridwell
