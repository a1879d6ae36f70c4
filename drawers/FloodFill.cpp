/*
 * Fills the region around a seed cell using an explicit stack. TakeInput records the boundary,
 * Initialize copies it into lit and pushes the seed, and each NextStep pops until it has lit one
 * cell or emptied the stack. TakeInput has to come before Initialize, which takes its copy at that
 * moment. The steps change only lit, so another Initialize restarts the fill against the same
 * boundary.
 */
#include "drawers/FloodFill.h"

#include "core/TextFormat.h"
#include "drawers/StepWhy.h"

namespace gridwell {
namespace {

constexpr wchar_t kPop[] = L"Pop until unlit, on the board\r\n";
constexpr wchar_t kLight[] = L"Light it\r\nPush right, up, left, down\r\n";
constexpr wchar_t kCorners[] = L"Push up-right, up-left,\r\n  down-left, down-right\r\n";
constexpr wchar_t kFilled[] = L"Stack empty: region filled\r\n";
constexpr wchar_t kNothing[] = L"Seed lit or off the board:\r\nnothing to fill\r\n";

}  // namespace

void FloodFill::TakeInput(const FigureInput& input) {
    // Clears the cells of an earlier fill first. Cells off the board are skipped because Index
    // would map them to a wrong place: (-1, 1) would land on the last cell of row 0.
    boundary.fill(false);
    for (const GridCell& c : input.lit)
        if (OnBoard(c)) boundary[Index(c)] = true;
}

bool FloodFill::Initialize(CellPoint seedPoint, CellPoint) {
    seed = {static_cast<int>(RoundHalfUp(seedPoint.x)), static_cast<int>(RoundHalfUp(seedPoint.y))};
    lit = boundary;
    stack.clear();
    Push(seed);
    filled = 0;
    step = 0;
    // done starts out true, so NextStep does nothing before the first Initialize.
    done = false;
    start = {static_cast<float>(seed.x), static_cast<float>(seed.y)};
    end = start;
    X = start.x;
    Y = start.y;
    Announce(L"Flood Fill Initialized.\r\nPlease Click [Next] or [Fast Forward]",
             Format(L"[Init]:seed:(%02d,%02d), stack:%d", seed.x, seed.y, StackSize()));
    return true;
}

bool FloodFill::NextStep() {
    if (done) return false;
    ++step;
    while (!stack.empty()) {
        const GridCell c = stack.back();
        stack.pop_back();
        // Neighbours are pushed untested, so a cell can be on the stack several times; the copies
        // are dropped here. OnBoard must be tested first, as it guards the index into lit.
        if (!OnBoard(c) || lit[Index(c)]) continue;
        lit[Index(c)] = true;
        ++filled;
        PlotCell(c.x, c.y);
        // The last neighbour pushed is the first one popped, so the four-way fill tries the cell
        // below next.
        for (const Offset& n : neighbours) Push({c.x + n.dx, c.y + n.dy});
        X = static_cast<float>(c.x);
        Y = static_cast<float>(c.y);
        return ReportStep(std::wstring(kPop) + kLight + (neighbours.size() > 4 ? kCorners : L""),
                          Format(L"[%02d]:(%02d,%02d), stack:%d", step, c.x, c.y, StackSize()),
                          false);
    }
    // Emptying the stack takes a step of its own that lights nothing: a region of 3 cells finishes
    // on step 4.
    done = true;
    return ReportStep(filled ? std::wstring(kPop) + kFilled : std::wstring(kNothing),
                      Format(L"[%02d]:stack:%d", step, StackSize()), true);
}

// "Popped 3 cells, 2 of them lit or off the board: lit (5, 6), pushed its 4 neighbours;
// stack 12 - 3 + 4 = 13; step 4".
void FloodFill::Why(const FloodFill& before, std::string& out) const {
    Appender why(out);
    const bool lights = filled > before.filled;
    const int pushed = lights ? static_cast<int>(neighbours.size()) : 0;
    // The pops are not counted as they happen but worked out from the stack sizes: 12 before, 13
    // after and 4 pushed give 12 - 13 + 4 = 3.
    const int popped = before.StackSize() - StackSize() + pushed;
    if (!lights && filled == 0) {
        why << "Seed " << Cell{seed.x, seed.y} << " lit or off the board: nothing to fill; step "
            << step;
        return;
    }
    why << "Popped " << popped << (popped == 1 ? " cell" : " cells");
    const int passed = popped - (lights ? 1 : 0);  // lit already or off the board
    if (passed == popped) why << ", all lit or off the board";
    else if (passed > 0) why << ", " << passed << " of them lit or off the board";
    if (lights)
        why << ": lit " << Cell{static_cast<int>(X), static_cast<int>(Y)} << ", pushed its "
            << pushed << " neighbours; stack " << before.StackSize() << " - " << popped << " + "
            << pushed << " = " << StackSize();
    else why << ": stack empty, the region's " << filled << " cells filled";
    why << "; step " << step;
}

}  // namespace gridwell
