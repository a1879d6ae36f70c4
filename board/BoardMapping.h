#pragma once
#include <cstdint>

#include "board/BoardState.h"
#include "core/CellPoint.h"

namespace gridwell {

// Converts between cells (x right, y up, 0..24) and board pixels (x right, y down,
// 0..499). Cell centres sit on the grid lines: column c at x = (c + 1) * cellWidth,
// row r at y = (24 - r) * cellHeight, so column 24 lies on the right edge and row 24
// on the top edge of the board.
struct BoardMapping {
    std::uint32_t boardWidth = 500;
    std::uint32_t boardHeight = 500;
    std::uint32_t cellWidth = 20;
    std::uint32_t cellHeight = 20;

    // Sets the cell size from the board size, 25 cells each way.
    void SetBoardSize(std::uint32_t width, std::uint32_t height);

    int CellPixelX(int cx) const;
    int CellPixelY(int cy) const;
    // The cell shown in texts: the nearest centre, halfway going to the larger cell.
    int NearestCellX(int px) const;
    int NearestCellY(int py) const;
    // The point handed to a drawer: proportional between centres, 0 in the strips
    // left of column 0 and below row 0.
    float FractionalCellX(int px) const;
    float FractionalCellY(int py) const;
    // The board pixel of a drawer's point (its ideal figure's), each coordinate rounded
    // half up to a cell.
    BoardPoint FigurePixel(CellPoint p) const;
    // The board pixel nearest to a point in cells: on the board, the pixel that
    // FractionalCellX and FractionalCellY take back to it most closely.
    BoardPoint NearestPixel(CellPoint p) const;
};

}  // namespace gridwell
