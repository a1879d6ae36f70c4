#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "drawers/FigureInput.h"
#include "drawers/GeneralDrawer.h"

namespace gridwell {

// Seed fill with a stack. The boundary is every cell lit on the board when the fill starts;
// the seed goes on the stack, and each step pops cells until it finds one on the board and
// not yet lit, lights it and pushes its neighbours. The cells filled are the seed's
// connected region of unlit cells: 4-connected through the sides, 8-connected through the
// corners too.
class FloodFill : public GeneralDrawer, public TakesFigureInput {
public:
    // The cells lit on the board: the boundary.
    void TakeInput(const FigureInput& input) override;
    // The seed is the first point's cell; the second point is not used.
    bool Initialize(CellPoint seedPoint, CellPoint) override;
    bool NextStep() override;
    // What the step did with its numbers, from the drawer as it was before the step.
    void Why(const FloodFill& before, std::string& out) const;

protected:
    // A neighbour's place from a cell.
    struct Offset {
        int dx;
        int dy;
    };
    constexpr explicit FloodFill(std::span<const Offset> neighbours) : neighbours(neighbours) {
        inputTaker = this;
    }
    ~FloodFill() = default;

private:
    static constexpr int kCells = kGridCells * kGridCells;

    static int Index(GridCell c) { return c.x + c.y * kGridCells; }
    static bool OnBoard(GridCell c) {
        return 0 <= c.x && c.x < kGridCells && 0 <= c.y && c.y < kGridCells;
    }
    void Push(GridCell c) { stack.push_back(c); }
    int StackSize() const { return static_cast<int>(stack.size()); }

    std::span<const Offset> neighbours;  // in the order they are pushed
    std::array<bool, kCells> boundary{};
    std::array<bool, kCells> lit{};  // the board as the fill finds it: boundary and filled
    // On the heap: the seed and every neighbour of every cell filled is thousands of cells,
    // which the program's own drawers would otherwise carry in its image.
    std::vector<GridCell> stack;
    GridCell seed;
    int filled = 0;
    int step = 0;
    bool done = true;
};

// Through the four sides: pushed right, up, left, down.
class FloodFill4 final : public FloodFill {
public:
    constexpr FloodFill4() : FloodFill(kNeighbours) {}

private:
    static constexpr Offset kNeighbours[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
};

// Through the corners as well: then up-right, up-left, down-left, down-right.
class FloodFill8 final : public FloodFill {
public:
    constexpr FloodFill8() : FloodFill(kNeighbours) {}

private:
    static constexpr Offset kNeighbours[] = {{1, 0},  {0, 1},   {-1, 0}, {0, -1},
                                             {1, 1},  {-1, 1},  {-1, -1}, {1, -1}};
};

}  // namespace gridwell
