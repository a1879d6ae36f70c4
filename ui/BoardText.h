#pragma once
#include <string>

#include "board/BoardGrid.h"
#include "ui/MainWindowLogic.h"

namespace gridwell {

// The board in words, for a screen reader: the algorithm, the figure's two points in
// cells, the step reached of the figure's steps, and the cells the last step lit, e.g.
// "Line:DDA from (2,3) to (9,6), step 3 of 8; last step lit (4,4)"; a polygon "through"
// its vertices, a fill "from" its seed "over" the figure its boundary is.
// Without a figure it names the cell the pointer is on, while it is on the board.
std::string DescribeBoard(const MainWindowLogic& logic, bool pointerOnBoard);
// The figure on the board by its algorithm and its points in cells, as DescribeBoard names
// it: "Line:DDA from (2,3) to (9,6)"; "" while there is none.
std::string FigureName(const MainWindowLogic& logic);
// The step reached, for a screen reader to say: "Step 3 of 11: lit (4,4). x:04, y:04,
// Flag:1", the cells on the board the step lit and its Parameters line; step 0 is the
// initialisation, the last step says it finished.
std::string StepAnnouncement(const MainWindowLogic& logic);
// Every lit cell, by x then y: "Lit cells: (2,3), (3,4)", or "No cell is lit."
std::string LitCellsText(const BoardGrid& grid);

}  // namespace gridwell
