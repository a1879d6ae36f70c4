#pragma once
#include <string>

#include "board/BoardGrid.h"
#include "ui/MainWindowLogic.h"

namespace gridwell {

// The board in words, for a screen reader: the algorithm, the figure's two points in
// cells, the step reached of the figure's steps, and the cells the last step lit, e.g.
// "Line:DDA from (2,3) to (9,6), step 3 of 8; last step lit (4,4)"; a polygon "through"
// its vertices, a fill "from" its seed "over" the figure its boundary is.
std::string DescribeBoard(const MainWindowLogic& logic);
// Every lit cell, by x then y: "Lit cells: (2,3), (3,4)", or "No cell is lit."
std::string LitCellsText(const BoardGrid& grid);

}  // namespace gridwell
