/*
 * Checks the board's cell store and the mapping between pixels and cells. The BoardGrid tests plot
 * cells and read them back through At, Lit, LitCount, ForEachLit and whole-grid equality. The
 * Mapping tests share a fixture with a 500 by 500 board, so their expected numbers all rest on
 * cells of 20 pixels.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardMapping.h"

namespace gridwell {
namespace {

// The lit cells come in storage order: the top row of the picture first, each row from
// x = 0, which is the order the board draws them in.
TEST(BoardGrid, VisitsTheTopRowFirst) {
    BoardGrid grid;
    grid.PlotCell(0, 0, 0x123456);
    grid.PlotCell(24, 24, 0x654321);
    grid.PlotCell(3, 10, 0x000001);
    grid.PlotCell(2, 10, 0x000002);
    std::vector<std::tuple<int, int, COLORREF>> visited;
    grid.ForEachLit([&](int x, int y, COLORREF c) { visited.emplace_back(x, y, c); });
    EXPECT_EQ(visited, (std::vector<std::tuple<int, int, COLORREF>>{
                           {24, 24, 0x654321}, {2, 10, 2}, {3, 10, 1}, {0, 0, 0x123456}}));
    EXPECT_EQ(grid.At(3, 10), 0x000001u);
    EXPECT_EQ(grid.LitCount(), 4);
}

TEST(BoardGrid, DropsCellsOffTheBoard) {
    BoardGrid grid;
    // Comparing whole grids at the end also catches an off-board plot that lands in some other
    // cell.
    const BoardGrid before = grid;
    for (auto [x, y] : {std::pair{25, 0}, {-1, 3}, {4, 25}, {0, -1}, {-2147483647 - 1, 0}}) {
        grid.PlotCell(x, y, 0x00FF00);
        EXPECT_EQ(grid.At(x, y), kUnlitCell) << "off the board nothing is lit";
    }
    EXPECT_EQ(grid, before);
}

TEST(BoardGrid, KeepsTheLastColourAndLightsBlack) {
    BoardGrid grid;
    grid.PlotCell(5, 5, 0x0000FF);
    grid.PlotCell(5, 5, 0x00FF00);
    EXPECT_EQ(grid.At(5, 5), 0x00FF00u);
    // Black is a colour like any other: the cell is lit in black, not emptied.
    grid.PlotCell(5, 5, 0x000000);
    EXPECT_EQ(grid.At(5, 5), 0u);
    EXPECT_TRUE(grid.Lit(5, 5));
}

TEST(BoardGrid, ClearCellsUnlightsAll) {
    BoardGrid grid;
    // Plotting in colour 0 makes sure that clearing also reaches cells lit in black.
    for (int i = 0; i < 25; ++i) grid.PlotCell(i, i, 0);
    grid.ClearCells();
    EXPECT_EQ(grid.LitCount(), 0);
    EXPECT_EQ(grid, BoardGrid());
}

class Mapping : public testing::Test {
protected:
    void SetUp() override { m.SetBoardSize(500, 500); }
    BoardMapping m;
};

TEST_F(Mapping, CellSizeIsOneTwentyFifthOfTheBoard) {
    EXPECT_EQ(m.cellWidth, 20u);
    EXPECT_EQ(m.cellHeight, 20u);
}

// Cell x has its centre at 20 * (x + 1) and cell y at 480 - 20 * y, as pixel y grows downwards.
// Cells off the board follow the same rule, hence the negative pixels.
TEST_F(Mapping, CellCentresSitOnTheGridLines) {
    EXPECT_EQ(m.CellPixelX(0), 20);
    EXPECT_EQ(m.CellPixelX(24), 500);
    EXPECT_EQ(m.CellPixelY(0), 480);
    EXPECT_EQ(m.CellPixelY(24), 0);
    EXPECT_EQ(m.CellPixelY(25), -20);
    EXPECT_EQ(m.CellPixelX(-2), -20);
}

// A pixel halfway between two centres goes to the higher cell on both axes: x = 30 lies between 20
// and 40 and gives 1, y = 10 lies between 0 and 20 and gives 24. Pixels outside the outermost
// centres stay on the board, so x = 0 gives 0 and not -1.
TEST_F(Mapping, NearestCellFollowsTheTables) {
    const std::pair<int, int> xs[] = {{0, 0}, {29, 0}, {30, 1}, {49, 1}, {50, 2},
                                      {489, 23}, {490, 24}, {499, 24}};
    for (auto [px, cell] : xs) EXPECT_EQ(m.NearestCellX(px), cell) << px;
    const std::pair<int, int> ys[] = {{0, 24}, {10, 24}, {11, 23}, {30, 23}, {31, 22},
                                      {470, 1}, {471, 0}, {499, 0}};
    for (auto [py, cell] : ys) EXPECT_EQ(m.NearestCellY(py), cell) << py;
}

// Cell 24's centre is at x = 500, one past the board's last pixel, and must still map back to 24.
TEST_F(Mapping, NearestCellInvertsTheCentres) {
    for (int c = 0; c < 25; ++c) {
        EXPECT_EQ(m.NearestCellX(m.CellPixelX(c)), c);
        EXPECT_EQ(m.NearestCellY(m.CellPixelY(c)), c);
    }
}

// The value is (px - 20) / 20 across and (480 - py) / 20 up, so y = 250 gives 11.5. Pixels left of
// or below cell 0's centre give 0.
TEST_F(Mapping, FractionalCellIsProportionalAndClampedBelow) {
    EXPECT_EQ(m.FractionalCellX(0), 0.0f);
    EXPECT_EQ(m.FractionalCellX(20), 0.0f);
    EXPECT_EQ(m.FractionalCellX(30), 0.5f);
    EXPECT_EQ(m.FractionalCellX(499), 479.0f / 20.0f);
    EXPECT_EQ(m.FractionalCellX(21), 0.05f);  // a division, not a product with 0.05f
    EXPECT_EQ(m.FractionalCellY(0), 24.0f);
    EXPECT_EQ(m.FractionalCellY(250), 11.5f);
    EXPECT_EQ(m.FractionalCellY(480), 0.0f);
    EXPECT_EQ(m.FractionalCellY(499), 0.0f);
    for (int c = 0; c < 25; ++c) {
        EXPECT_EQ(m.FractionalCellX(m.CellPixelX(c)), static_cast<float>(c));
        EXPECT_EQ(m.FractionalCellY(m.CellPixelY(c)), static_cast<float>(c));
    }
}

}  // namespace
}  // namespace gridwell
