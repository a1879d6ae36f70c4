/*
 * Carries a figure from pick to last step without touching a window. A drag or a direct pick ends
 * in state Picked, and the redraw that follows reaches PrepareDrawing, which starts the run
 * through BeginRun. From then on the step commands drive the current drawer, which plots back into
 * this object as its host. The figure keeps the drawer's input and the colour of each step, which
 * is what StepBack needs to run it again.
 */
#include "ui/MainWindowLogic.h"

#include <algorithm>
#include <utility>

#include "core/TextFormat.h"

namespace gridwell {
namespace {

constexpr BoardPoint kResetPoint{24, 24};  // cell (0, 23)
constexpr wchar_t kRefusal[] = L"Please Right Click Mouse or Click the [Clear] Button first.";

}  // namespace

// The drawer is set here already, so Snapshot and currentDrawer have one to read before
// Initialise.
MainWindowLogic::MainWindowLogic(MainWindowView& view)
    : view(view), drawer(&kAlgorithms[0].drawer) {}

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
    // Hosted in the order the drawers are made.
    std::vector<const Algorithm*> made;
    for (const Algorithm& algorithm : kAlgorithms) made.push_back(&algorithm);
    std::ranges::sort(made, {}, &Algorithm::made);
    for (const Algorithm* algorithm : made) algorithm->drawer.SetHost(*this);
    current = 0;
    drawer = &kAlgorithms[0].drawer;
}

void MainWindowLogic::NextStepCommand() {
    // The step that reports no more to come also turns the buttons off, so no further press is
    // needed to find the end.
    if (!TakeStep()) EndSteps();
    view.RedrawBoard();
}

void MainWindowLogic::FastForwardCommand() {
    // All the remaining steps are taken before the single redraw below.
    while (TakeStep()) {
    }
    EndSteps();
    view.RedrawBoard();
}

bool MainWindowLogic::TakeStep() {
    const COLORREF colour = drawer->color;
    lastStepCells.clear();
    const bool more = drawer->NextStep();
    // stepsLeft is read before it is cleared, so the last step is recorded too: if the fourth
    // NextStep returns false, the figure still has four colours.
    if (stepsLeft) figure->stepColours.push_back(colour);
    if (!more) stepsLeft = false;
    return more;
}

void MainWindowLogic::ForgetFigure() {
    figure.reset();
    lastStepCells.clear();
}

// The state stays Running after the last step. The finished figure thus keeps its place on the
// board, a left press is still refused, and StepBack can reopen it.
void MainWindowLogic::EndSteps() {
    stepsLeft = false;
    view.EnableStepButtons(false);
}

void MainWindowLogic::SelectAlgorithm(int index) {
    // An index such as -1 keeps the algorithm, but the board is still cleared below.
    if (index >= 0 && index < static_cast<int>(kAlgorithms.size())) {
        current = index;
        drawer = &kAlgorithms[index].drawer;
        shape = kAlgorithms[index].shape;
    }
    ResetPoints();
    ForgetFigure();
    EndSteps();
    cells.ClearCells();
    boardState = BoardState::Idle;
    view.RedrawBoard();
}

void MainWindowLogic::PointerMoved(PointerKeys keys, int x, int y) {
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
    if (keys.NoneHeld() && boardState == BoardState::Idle) start = cursor;
    // Only the end follows a drag; the start stays where the press put it, because the line above
    // needs all keys up.
    if (keys.LeftAlone() && boardState != BoardState::Running) {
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
    // Press and release on one pixel is a click and makes no figure. Otherwise Picked must be set
    // before the redraw, which is what starts the run.
    boardState = end == start ? BoardState::Idle : BoardState::Picked;
    view.RedrawBoard();
}

void MainWindowLogic::ResetBoard() {
    cells.ClearCells();
    ResetPoints();
    boardState = BoardState::Idle;
    ForgetFigure();
    EndSteps();
    view.RedrawBoard();
}

void MainWindowLogic::PrepareDrawing() {
    if (boardState == BoardState::Picked) BeginRun();
    // Tested after BeginRun, so the very drawing that starts a circle or an ellipse already shows
    // the drawer's points. A line keeps the points as picked.
    if (boardState == BoardState::Running && shape != ShapeKind::Line) {
        start = cellMapping.FigurePixel(drawer->start);
        end = cellMapping.FigurePixel(drawer->end);
    }
}

void MainWindowLogic::BeginRun() {
    if (startingRun) return;
    startingRun = true;
    Figure begun{current, typedPick.has_value(), start, end, {}, {}, {}};
    if (typedPick) {
        begun.first = typedPick->first;
        begun.second = typedPick->second;
    } else {
        begun.first = {cellMapping.FractionalCellX(start.x), cellMapping.FractionalCellY(start.y)};
        begun.second = {cellMapping.FractionalCellX(end.x), cellMapping.FractionalCellY(end.y)};
    }
    // Used up here, or the next drag would run these typed cells instead of its own points.
    typedPick.reset();
    lastStepCells.clear();
    stepsLeft = true;
    view.EnableStepButtons(true);
    drawer->Initialize(begun.first, begun.second);
    // Set only once Initialize has returned. A drawing forced before that finds Picked, is turned
    // away by startingRun, and leaves start and end alone.
    figure = std::move(begun);
    boardState = BoardState::Running;
    startingRun = false;
}

void MainWindowLogic::PlotCell(int x, int y, COLORREF colour) {
    cells.PlotCell(x, y, colour);
    const GridCell cell{x, y};
    // The grid is handed every plot, but this list takes only cells on the board. A cell plotted
    // twice in one step keeps its first place.
    if (BoardGrid::OnBoard(x, y) &&
        std::find(lastStepCells.begin(), lastStepCells.end(), cell) == lastStepCells.end())
        lastStepCells.push_back(cell);
}

BoardSnapshot MainWindowLogic::Snapshot() const {
    return {cellMapping, boardState, shape, start, end, cursor, drawer->start, drawer->end};
}

void MainWindowLogic::PickFigure(BoardPoint from, BoardPoint to) {
    StartPick(from, to, std::nullopt);
}

void MainWindowLogic::PickTypedFigure(CellPoint first, CellPoint second) {
    // The nearest pixels serve the picture and the coordinates line; the exact cells travel in
    // typedPick for the drawer.
    StartPick(cellMapping.NearestPixel(first), cellMapping.NearestPixel(second),
              CellPair{first, second});
}

void MainWindowLogic::StartPick(BoardPoint from, BoardPoint to,
                                std::optional<CellPair> typedCells) {
    if (stepsLeft) EndSteps();
    ForgetFigure();
    cells.ClearCells();
    start = from;
    end = to;
    cursor = to;
    view.SetCoordinatesText(CoordinatesLine());
    // Typed points make a figure even when they are one: the drawer is given them as they are.
    typedPick = typedCells;
    boardState = typedCells || from != to ? BoardState::Picked : BoardState::Idle;
    view.RedrawBoard();
}

// A drawer only steps forwards, so going back means starting over: after five steps one colour is
// dropped and the figure is run again for four. The drawer is still the figure's own, since
// choosing another algorithm forgets the figure.
void MainWindowLogic::StepBack() {
    if (!CanStepBack()) return;
    std::vector<COLORREF>& colours = figure->stepColours;
    colours.pop_back();
    // The replay changes the drawer's colour, so the current one is kept and put back for the
    // steps still to come.
    const COLORREF present = drawer->color;
    cells.ClearCells();
    drawer->Initialize(figure->first, figure->second);
    lastStepCells.clear();
    for (const COLORREF colour : colours) {
        drawer->SetColor(colour);
        lastStepCells.clear();
        // Called directly, not through TakeStep, which could append to the very list this loop
        // walks.
        drawer->NextStep();
    }
    drawer->SetColor(present);
    // The step just removed can be taken again, even if the figure had reached its end.
    stepsLeft = true;
    view.EnableStepButtons(true);
    view.RedrawBoard();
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
