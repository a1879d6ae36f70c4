#include "ui/MainWindowLogic.h"

#include <algorithm>
#include <utility>

#include "core/TextFormat.h"

namespace gridwell {
namespace {

constexpr BoardPoint kResetPoint{24, 24};  // cell (0, 23)
constexpr wchar_t kRefusal[] = L"Please Right Click Mouse or Click the [Clear] Button first.";

}  // namespace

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
    if (!TakeStep()) EndSteps();
    RequestRedraw();
}

void MainWindowLogic::FastForwardCommand() {
    while (TakeStep()) {
    }
    EndSteps();
    RequestRedraw();
}

bool MainWindowLogic::TakeStep() {
    if (!figure || figure->stepsTaken >= run.Steps()) {
        lastStepCells.clear();
        stepsLeft = false;
        return false;
    }
    const int k = figure->stepsTaken + 1;
    // The colour may have changed since the run was recorded: the steps from here on are
    // drawn in the new one.
    if (drawer->color != run.StepColour(k)) {
        run.Recolour(*drawer, k, drawer->color);
        drawer->SetHost(*this);
    }
    run.Play(k, cells, view);
    figure->stepsTaken = k;
    NoteStepCells(k);
    stepsLeft = k < run.Steps();
    return stepsLeft;
}

void MainWindowLogic::NoteStepCells(int k) {
    lastStepCells.clear();
    if (k == 0) return;
    for (const PlottedCell& plotted : run.Cells(k)) {
        const GridCell cell{plotted.x, plotted.y};
        if (BoardGrid::OnBoard(cell.x, cell.y) &&
            std::find(lastStepCells.begin(), lastStepCells.end(), cell) == lastStepCells.end())
            lastStepCells.push_back(cell);
    }
}

void MainWindowLogic::ForgetFigure() {
    figure.reset();
    lastStepCells.clear();
}

void MainWindowLogic::EndSteps() {
    stepsLeft = false;
    view.EnableStepButtons(false);
}

void MainWindowLogic::SelectAlgorithm(int index) {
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
    RequestRedraw();
}

void MainWindowLogic::PointerMoved(PointerKeys keys, int x, int y) {
    if (!board.Contains(x, y)) {
        // Only the first move off the board redraws, to take the cursor marker away.
        if (pointerInside) {
            RequestRedraw();
            pointerInside = false;
        }
        return;
    }
    pointerInside = true;
    cursor = ToBoardPixel(x, y);
    // Shift or Control held freezes the hover point and keeps a drag from starting.
    if (keys.NoneHeld() && boardState == BoardState::Idle) start = cursor;
    if (keys.LeftAlone() && boardState != BoardState::Running) {
        end = cursor;
        boardState = BoardState::Picking;
    }
    view.SetCoordinatesText(CoordinatesLine());
    RequestRedraw();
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
    RequestRedraw();
}

void MainWindowLogic::LeftButtonReleased(int x, int y) {
    if (boardState == BoardState::Running) return;
    // Released off the board, the figure ends where the pointer last was on it.
    if (board.Contains(x, y)) end = ToBoardPixel(x, y);
    boardState = end == start ? BoardState::Idle : BoardState::Picked;
    RequestRedraw();
}

void MainWindowLogic::ResetBoard() {
    cells.ClearCells();
    ResetPoints();
    boardState = BoardState::Idle;
    ForgetFigure();
    EndSteps();
    RequestRedraw();
}

void MainWindowLogic::RequestRedraw() {
    if (boardState == BoardState::Picked) BeginRun();
    view.RedrawBoard();
}

void MainWindowLogic::Record(CellPoint first, CellPoint second) {
    run.Record(*drawer, first, second);
    drawer->SetHost(*this);
}

void MainWindowLogic::BeginRun() {
    Figure begun{current, typedPick.has_value(), start, end, {}, {}, 0};
    if (typedPick) {
        begun.first = typedPick->first;
        begun.second = typedPick->second;
    } else {
        begun.first = {cellMapping.FractionalCellX(start.x), cellMapping.FractionalCellY(start.y)};
        begun.second = {cellMapping.FractionalCellX(end.x), cellMapping.FractionalCellY(end.y)};
        Record(begun.first, begun.second);
    }
    typedPick.reset();
    lastStepCells.clear();
    stepsLeft = true;
    view.EnableStepButtons(true);
    // The drawer's Initialize, as recorded: the Parameters list emptied, the initialisation
    // message and the "[Init]:" line.
    run.Play(0, cells, view);
    figure = std::move(begun);
    boardState = BoardState::Running;
    // A circle or an ellipse is drawn where the drawer fitted it: its points move there.
    if (shape != ShapeKind::Line) {
        start = cellMapping.FigurePixel(run.Start());
        end = cellMapping.FigurePixel(run.End());
    }
    view.RunBegan();
}

void MainWindowLogic::PlotCell(int x, int y, COLORREF colour) { cells.PlotCell(x, y, colour); }

BoardSnapshot MainWindowLogic::Snapshot() const {
    return {cellMapping, boardState, shape, start, end, cursor, run.Start(), run.End()};
}

void MainWindowLogic::PickFigure(BoardPoint from, BoardPoint to) {
    StartPick(from, to, std::nullopt);
}

std::optional<FigureRun> MainWindowLogic::TypedRun(GeneralDrawer& chosen, COLORREF colour,
                                                  CellPoint first, CellPoint second) {
    const COLORREF kept = chosen.color;
    chosen.SetColor(colour);
    FigureRun tried;
    tried.Record(chosen, first, second);
    chosen.SetHost(*this);
    chosen.SetColor(kept);
    if (tried.Capped()) return std::nullopt;
    return tried;
}

void MainWindowLogic::StartTyped(FigureRun&& recorded, CellPoint first, CellPoint second) {
    run = std::move(recorded);
    StartPick(cellMapping.NearestPixel(first), cellMapping.NearestPixel(second),
              CellPair{first, second});
}

bool MainWindowLogic::PickTypedFigure(CellPoint first, CellPoint second) {
    std::optional<FigureRun> tried = TypedRun(*drawer, drawer->color, first, second);
    if (!tried) return false;
    StartTyped(std::move(*tried), first, second);
    return true;
}

bool MainWindowLogic::OpenFigure(const FigureOrder& order) {
    // A typed figure is tried first, so that a refusal leaves the board alone.
    std::optional<FigureRun> tried;
    if (order.typed) {
        tried = TypedRun(kAlgorithms[order.algorithm].drawer, order.colour, order.first,
                         order.second);
        if (!tried) return false;
    }
    SelectAlgorithm(order.algorithm);
    drawer->SetColor(order.colour);
    if (tried) StartTyped(std::move(*tried), order.first, order.second);
    else PickFigure(order.from, order.to);
    GoToStep(order.step);
    return true;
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
    RequestRedraw();
}

void MainWindowLogic::GoToStep(int k) {
    if (!figure) return;
    k = std::clamp(k, 0, run.Steps());
    const int taken = figure->stepsTaken;
    if (k == taken) return;
    // The list shows the run's lines up to the step: only those that differ change.
    const int shown = run.LineCount(taken);
    const int wanted = run.LineCount(k);
    if (wanted < shown) view.DropParameters(shown - wanted);
    for (int i = shown; i < wanted; ++i) view.AddParameter(run.Line(k, i));
    view.SetStatusText(run.Status(k));
    cells = run.GridAfter(k);
    figure->stepsTaken = k;
    NoteStepCells(k);
    stepsLeft = k < run.Steps();
    view.EnableStepButtons(stepsLeft);
    RequestRedraw();
}

void MainWindowLogic::SetDrawingColour(COLORREF colour) {
    drawer->SetColor(colour);
    if (!figure || !stepsLeft) return;
    run.Recolour(*drawer, figure->stepsTaken + 1, colour);
    drawer->SetHost(*this);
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
