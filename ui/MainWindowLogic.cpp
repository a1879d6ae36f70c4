#include "ui/MainWindowLogic.h"

#include "core/TextFormat.h"
#include "drawers/Drawers.h"

namespace gridwell {
namespace {

constexpr unsigned kLeftButtonAlone = 0x0001;
constexpr BoardPoint kResetPoint{24, 24};  // cell (0, 23)
constexpr wchar_t kRefusal[] = L"Please Right Click Mouse or Click the [Clear] Button first.";

}  // namespace

const std::array<AlgorithmChoice, 5> kAlgorithms{{
    {L"Line:DDA", "dda", []() -> GeneralDrawer& { return TheDrawers().lineDDA; },
     ShapeKind::Line},
    {L"Line:Bresenham", "bresenham-line",
     []() -> GeneralDrawer& { return TheDrawers().bresenhamLine; }, ShapeKind::Line},
    {L"Circule:Bresenham", "bresenham-circle",
     []() -> GeneralDrawer& { return TheDrawers().bresenhamCir; }, ShapeKind::Circle},
    {L"Circule:Mid-Point", "midpoint-circle",
     []() -> GeneralDrawer& { return TheDrawers().midPtCir; }, ShapeKind::Circle},
    {L"Ellipse:Mid-Point", "midpoint-ellipse",
     []() -> GeneralDrawer& { return TheDrawers().midPtEllipse; }, ShapeKind::Ellipse},
}};

MainWindowLogic::MainWindowLogic(MainWindowView& view)
    : view(view), drawer(&TheDrawers().lineDDA) {}

void MainWindowLogic::Initialise(int boardLeft, int boardTop) {
    board = {boardLeft, boardTop, boardLeft + kBoardPixels, boardTop + kBoardPixels};
    // The cell size comes first: everything below may format a coordinate.
    cellMapping.SetBoardSize(static_cast<std::uint32_t>(board.right - board.left),
                             static_cast<std::uint32_t>(board.bottom - board.top));
    ResetPoints();
    view.SetCoordinatesText(CoordinatesLine());
    view.SetStatusText(L"Ready.\n");
    pointerInside = false;
    boardState = BoardState::Idle;
    shape = ShapeKind::Line;
    cells.ClearCells();
    ProcessDrawers& drawers = TheDrawers();
    drawers.lineDDA.SetHost(*this);
    drawers.bresenhamLine.SetHost(*this);
    drawers.midPtCir.SetHost(*this);
    drawers.bresenhamCir.SetHost(*this);
    drawers.midPtEllipse.SetHost(*this);
    drawer = &drawers.lineDDA;
}

void MainWindowLogic::NextStepCommand() {
    if (!drawer->NextStep()) view.EnableStepButtons(false);
    view.RedrawBoard();
}

void MainWindowLogic::FastForwardCommand() {
    while (drawer->NextStep()) {
    }
    view.EnableStepButtons(false);
    view.RedrawBoard();
}

void MainWindowLogic::SelectAlgorithm(int index) {
    if (index >= 0 && index < static_cast<int>(kAlgorithms.size())) {
        drawer = &kAlgorithms[index].drawer();
        shape = kAlgorithms[index].shape;
    }
    ResetPoints();
    view.EnableStepButtons(false);
    cells.ClearCells();
    boardState = BoardState::Idle;
    view.RedrawBoard();
}

void MainWindowLogic::PointerMoved(unsigned keys, int x, int y) {
    if (!board.Contains(x, y)) {
        // Only the first move off the board redraws, to take the cursor marker away.
        if (pointerInside) {
            view.RedrawBoard();
            pointerInside = false;
        }
        return;
    }
    pointerInside = true;
    cursor = ToBoardPixel(x, y);
    // Shift or Control held freezes the hover point and keeps a drag from starting.
    if (keys == 0 && boardState == BoardState::Idle) start = cursor;
    if (keys == kLeftButtonAlone && boardState != BoardState::Running) {
        end = cursor;
        boardState = BoardState::Picking;
    }
    view.SetCoordinatesText(CoordinatesLine());
    view.RedrawBoard();
}

void MainWindowLogic::LeftButtonPressed(int x, int y) {
    if (!board.Contains(x, y)) return;
    if (boardState == BoardState::Running) {
        view.SetStatusText(kRefusal);
        return;
    }
    boardState = BoardState::Picking;
    end = ToBoardPixel(x, y);
    start = end;
    cells.ClearCells();
    view.RedrawBoard();
}

void MainWindowLogic::LeftButtonReleased(int x, int y) {
    if (boardState == BoardState::Running) return;
    // Released off the board, the figure ends where the pointer last was on it.
    if (board.Contains(x, y)) end = ToBoardPixel(x, y);
    boardState = end == start ? BoardState::Idle : BoardState::Picked;
    view.RedrawBoard();
}

void MainWindowLogic::ResetBoard() {
    cells.ClearCells();
    ResetPoints();
    boardState = BoardState::Idle;
    view.EnableStepButtons(false);
    view.RedrawBoard();
}

void MainWindowLogic::BeginRun() {
    // A drawing the window system forces while the run starts (Wine erases a window that
    // waits for a repaint at once when the Parameters list drops its scroll bar) still
    // finds Picked; it must not start the run a second time.
    if (startingRun) return;
    startingRun = true;
    const CellPoint first{cellMapping.FractionalCellX(start.x),
                          cellMapping.FractionalCellY(start.y)};
    const CellPoint second{cellMapping.FractionalCellX(end.x), cellMapping.FractionalCellY(end.y)};
    view.EnableStepButtons(true);
    drawer->Initialize(first, second);
    boardState = BoardState::Running;
    startingRun = false;
}

void MainWindowLogic::SnapFigurePoints(BoardPoint newStart, BoardPoint newEnd) {
    start = newStart;
    end = newEnd;
}

std::wstring MainWindowLogic::CoordinatesLine() const {
    return Format(L"Current:(%d,%d) Start:(%d,%d) End:(%d,%d)",
                  cellMapping.NearestCellX(cursor.x), cellMapping.NearestCellY(cursor.y),
                  cellMapping.NearestCellX(start.x), cellMapping.NearestCellY(start.y),
                  cellMapping.NearestCellX(end.x), cellMapping.NearestCellY(end.y));
}

void MainWindowLogic::ResetPoints() {
    end = kResetPoint;
    start = end;
    cursor = start;
}

}  // namespace gridwell
