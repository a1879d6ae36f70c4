/*
 * Cell centres sit one cell width in from the left edge and one cell height up from the bottom.
 * The cell-to-pixel methods add that offset and the pixel-to-cell ones take it off again, flipping
 * y on the way. All of them use the sizes stored by SetBoardSize.
 */
#include "board/BoardMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/BoardGrid.h"
#include "core/NumberRules.h"

namespace gridwell {
namespace {

// The differences are taken in 64 bits so that no pixel value can overflow them.
// Far enough off the board for any figure, yet well inside an int.
constexpr double kFarthestPixel = 1.0e9;

int PixelNear(double pixel) {
    return static_cast<int>(std::lround(std::clamp(pixel, -kFarthestPixel, kFarthestPixel)));
}

// The absolute value folds the half-cell strip before the first centre into cell 0. With 20-pixel
// cells, x = 0 gives offset -10 and cell 0, x = 29 gives 19 and cell 0, and x = 30 gives 20 and
// cell 1.
int NearestCell(std::int64_t offset, std::uint32_t cellSize) {
    return static_cast<int>(std::llabs(offset) / cellSize);
}

float FractionalCell(std::int64_t offset, std::uint32_t cellSize) {
    float f = static_cast<float>(offset);
    if (f < 0.0f) f = 0.0f;
    return f / static_cast<float>(cellSize);
}

}  // namespace

// Each side must be at least 25 pixels, since the cell sizes become divisors.
void BoardMapping::SetBoardSize(std::uint32_t width, std::uint32_t height) {
    boardWidth = width;
    boardHeight = height;
    cellWidth = width / kGridCells;
    cellHeight = height / kGridCells;
}

int BoardMapping::CellPixelX(int cx) const {
    return static_cast<int>((static_cast<std::uint32_t>(cx) + 1u) * cellWidth);
}

int BoardMapping::CellPixelY(int cy) const {
    return static_cast<int>((24u - static_cast<std::uint32_t>(cy)) * cellHeight);
}

int BoardMapping::NearestCellX(int px) const {
    return NearestCell(std::int64_t{px} - cellWidth / 2, cellWidth);
}

int BoardMapping::NearestCellY(int py) const {
    return NearestCell(std::int64_t{boardHeight} - py - cellHeight / 2, cellHeight);
}

float BoardMapping::FractionalCellX(int px) const {
    return FractionalCell(std::int64_t{px} - cellWidth, cellWidth);
}

float BoardMapping::FractionalCellY(int py) const {
    return FractionalCell(std::int64_t{boardHeight} - py - cellHeight, cellHeight);
}

BoardPoint BoardMapping::FigurePixel(CellPoint p) const {
    return {CellPixelX(static_cast<int>(RoundHalfUp(p.x))),
            CellPixelY(static_cast<int>(RoundHalfUp(p.y)))};
}

// Unlike FigurePixel, this keeps fractions: x = 1.5 gives pixel 50, not 60.
BoardPoint BoardMapping::NearestPixel(CellPoint p) const {
    return {PixelNear((double{p.x} + 1.0) * cellWidth),
            PixelNear(static_cast<double>(boardHeight) - (double{p.y} + 1.0) * cellHeight)};
}

}  // namespace gridwell
