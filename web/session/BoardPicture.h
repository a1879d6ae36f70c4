#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardScene.h"
#include "web/session/OutputQueue.h"

namespace gridwell::web {

// The count of lit cells in a Board operation when the cells are the last picture's.
constexpr int kSameCells = -1;

// One picture of the board as the page draws it: its lit cells, the rings of a comparison
// and the overlays above them.
struct BoardPicture {
    const BoardGrid& cells;
    const std::vector<GridCell>& lastStep;  // the cells the last step lit, drawn apart
    const std::vector<GridCell>& rings;
    const Overlays& overlays;
    const BoardMapping& mapping;
    const LabelMetrics& labels;  // the page's label text
    // A guess at the next step's cells, marked on the board: the cell and whether it was right.
    std::optional<std::pair<GridCell, bool>> guess;
};

// The Board operation: the lit cells in storage order (count, then per cell its disc's left,
// top, right, bottom, fill colour and whether the last step lit it, which the page draws
// with a heavier outline), the cells' outline colour, the rings of a comparison
// (count, then per ring its cell's disc, then their colour), or only kSameCells when
// `sameCells` (the page keeps them drawn), then the overlays bottom to top (count, then
// per item its code and fields):
//   line: colour, dotted, x1, y1, x2, y2       circle: colour, dotted, centre x, y, radius
//   ellipse: colour, dotted, left, top, right, bottom (the two corners)
//   marker: x, y, the label's box left, top, right, bottom and baseline, label colour,
//           text colour, cross colour, label
//   guess: the guessed cell's disc left, top, right, bottom, right (1) or wrong (0)
void SendBoard(OutputQueue& out, const BoardPicture& picture, bool sameCells);

}  // namespace gridwell::web
