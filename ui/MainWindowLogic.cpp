#include "ui/MainWindowLogic.h"

#include <algorithm>
#include <utility>

#include "core/TextFormat.h"
#include "drawers/ScanlineFill.h"

namespace gridwell {
namespace {

constexpr BoardPoint kResetPoint{24, 24};  // cell (0, 23)
constexpr wchar_t kRefusal[] = L"Please Right Click Mouse or Click the [Clear] Button first.";

}  // namespace

MainWindowLogic::MainWindowLogic(MainWindowView& view, std::span<const Algorithm> offered)
    : view(view), offered(offered), drawer(&offered[0].drawer) {}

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
    for (const Algorithm& algorithm : offered) made.push_back(&algorithm);
    std::ranges::sort(made, {}, &Algorithm::made);
    for (const Algorithm* algorithm : made) algorithm->drawer.SetHost(*this);
    current = 0;
    drawer = &offered[0].drawer;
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

// The state stays Running after the last step. The finished figure thus keeps its place on the
// board, a left press is still refused, and StepBack can reopen it.
void MainWindowLogic::EndSteps() {
    stepsLeft = false;
    view.EnableStepButtons(false);
}

void MainWindowLogic::SelectAlgorithm(int index) {
    if (index >= 0 && index < static_cast<int>(offered.size())) {
        current = index;
        drawer = &offered[index].drawer;
        shape = offered[index].shape;
    }
    if (shape != ShapeKind::Seed) {
        boundary.ClearCells();
        boundaryFigure.clear();
    } else if (figure && kAlgorithms[figure->algorithm].shape != ShapeKind::Seed) {
        // The figure on the board becomes the fill's boundary, drawn to its end; a fill's
        // own cells go, its boundary stays.
        const Figure& drawn = *figure;
        boundary = run.GridAfter(run.Steps());
        boundaryFigure = {{drawn.algorithm, kAlgorithms[drawn.algorithm].drawer.color, drawn.typed,
                           drawn.from, drawn.to, drawn.first, drawn.second, run.Steps(),
                           drawn.vertices, {}}};
    }
    ResetPoints();
    ForgetFigure();
    EndSteps();
    cells = StartBoard();
    polygon.clear();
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
    // Between a polygon's vertices its next edge follows the pointer, no button held.
    if (keys.NoneHeld() && boardState == BoardState::Picking && shape == ShapeKind::Polygon)
        end = cursor;
    view.SetCoordinatesText(CoordinatesLine());
    RequestRedraw();
}

void MainWindowLogic::LeftButtonPressed(int x, int y) {
    if (!board.Contains(x, y)) return;
    if (boardState == BoardState::Running) {
        view.SetStatusText(kRefusal);
        return;
    }
    const BoardPoint at = ToBoardPixel(x, y);
    if (shape == ShapeKind::Polygon && boardState == BoardState::Picking && !polygon.empty()) {
        end = at;
        const bool closing = SameCell(at, polygon.front()) || SameCell(at, polygon.back());
        if (closing && polygon.size() >= ScanlineFill::kFewestVertices) ClosePolygon();
        else RequestRedraw();
        return;
    }
    boardState = BoardState::Picking;
    end = at;
    start = end;
    cells = StartBoard();
    polygon.clear();
    RequestRedraw();
}

void MainWindowLogic::LeftButtonReleased(int x, int y) {
    if (boardState == BoardState::Running) return;
    // Released off the board, the figure ends where the pointer last was on it.
    if (board.Contains(x, y)) end = ToBoardPixel(x, y);
    if (shape == ShapeKind::Polygon) {
        if (boardState != BoardState::Picking) return;
        // A release on the first or the last vertex's cell adds none: it closes, or is a
        // click too many.
        if (polygon.empty() || (!SameCell(end, polygon.front()) && !SameCell(end, polygon.back())))
            polygon.push_back(end);
        if (polygon.size() == ScanlineFill::kMostVertices) ClosePolygon();
        else RequestRedraw();
        return;
    }
    if (shape == ShapeKind::Seed) {
        // The seed is the cell both the press and the release fall in.
        const bool seed = boardState == BoardState::Picking && SameCell(end, start);
        end = start;
        boardState = seed ? BoardState::Picked : BoardState::Idle;
        RequestRedraw();
        return;
    }
    boardState = end == start ? BoardState::Idle : BoardState::Picked;
    RequestRedraw();
}

void MainWindowLogic::FinishPick() {
    if (shape == ShapeKind::Polygon && boardState == BoardState::Picking &&
        polygon.size() >= ScanlineFill::kFewestVertices)
        ClosePolygon();
}

void MainWindowLogic::CancelPick() {
    if (shape == ShapeKind::Polygon && boardState == BoardState::Picking) ResetBoard();
}

void MainWindowLogic::ClosePolygon() {
    start = polygon.front();
    end = polygon.back();
    boardState = BoardState::Picked;
    RequestRedraw();
}

bool MainWindowLogic::SameCell(BoardPoint a, BoardPoint b) const {
    return cellMapping.NearestCellX(a.x) == cellMapping.NearestCellX(b.x) &&
           cellMapping.NearestCellY(a.y) == cellMapping.NearestCellY(b.y);
}

void MainWindowLogic::ResetBoard() {
    cells.ClearCells();
    boundary.ClearCells();
    boundaryFigure.clear();
    polygon.clear();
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

void MainWindowLogic::Record(const FigureStart& started) {
    run.Record(kAlgorithms[current], *drawer, started);
    drawer->SetHost(*this);
}

void MainWindowLogic::BeginRun() {
    Figure begun{current, typedPick.has_value(), start, end, {}, {}, 0, {}, {}};
    const auto cellOf = [&](BoardPoint p) {
        return CellPoint{cellMapping.FractionalCellX(p.x), cellMapping.FractionalCellY(p.y)};
    };
    if (shape == ShapeKind::Seed) begun.over = boundaryFigure;
    if (typedPick) {
        begun.first = typedPick->first;
        begun.second = typedPick->second;
        begun.vertices = typedPick->vertices;
    } else {
        if (shape == ShapeKind::Polygon) {
            for (const BoardPoint& p : polygon) begun.vertices.push_back(cellOf(p));
            begun.first = begun.vertices[0];
            begun.second = begun.vertices[1];
        } else if (shape == ShapeKind::Seed) {
            // The seed is a whole cell, the one the click fell in.
            begun.first = {static_cast<float>(cellMapping.NearestCellX(end.x)),
                           static_cast<float>(cellMapping.NearestCellY(end.y))};
            begun.second = begun.first;
        } else {
            begun.first = cellOf(start);
            begun.second = cellOf(end);
        }
        Record({begun.first, begun.second, begun.vertices, StartBoard()});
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
    // A circle, an ellipse or a seed is drawn where the drawer fitted it: its points move
    // there.
    if (shape != ShapeKind::Line && shape != ShapeKind::Polygon) {
        start = cellMapping.FigurePixel(run.Start());
        end = cellMapping.FigurePixel(run.End());
    }
    view.RunBegan();
}

void MainWindowLogic::PlotCell(int x, int y, COLORREF colour) { cells.PlotCell(x, y, colour); }

BoardSnapshot MainWindowLogic::Snapshot() const {
    return {cellMapping, boardState, shape, start, end, cursor, run.Start(), run.End(), polygon};
}

void MainWindowLogic::PickFigure(BoardPoint from, BoardPoint to) {
    if (shape == ShapeKind::Polygon) return;  // no figure of two points
    polygon.clear();
    StartPick(from, to, std::nullopt);
}

std::optional<FigureRun> MainWindowLogic::TypedRun(const Algorithm& chosen, COLORREF colour,
                                                  const FigureStart& started) {
    GeneralDrawer& typed = chosen.drawer;
    const COLORREF kept = typed.color;
    typed.SetColor(colour);
    FigureRun tried;
    tried.Record(chosen, typed, started);
    typed.SetHost(*this);
    typed.SetColor(kept);
    if (tried.Capped()) return std::nullopt;
    return tried;
}

void MainWindowLogic::StartTyped(FigureRun&& recorded, const CellPair& typed) {
    run = std::move(recorded);
    polygon.clear();
    for (const CellPoint& v : typed.vertices) polygon.push_back(cellMapping.NearestPixel(v));
    const bool isPolygon = !polygon.empty();
    StartPick(isPolygon ? polygon.front() : cellMapping.NearestPixel(typed.first),
              isPolygon ? polygon.back() : cellMapping.NearestPixel(typed.second), typed);
}

bool MainWindowLogic::PickTypedFigure(CellPoint first, CellPoint second) {
    std::optional<FigureRun> tried =
        TypedRun(kAlgorithms[current], drawer->color, {first, second, {}, StartBoard()});
    if (!tried) return false;
    StartTyped(std::move(*tried), {first, second, {}});
    return true;
}

bool MainWindowLogic::PickTypedPolygon(const std::vector<CellPoint>& vertices) {
    const CellPair typed{vertices.at(0), vertices.at(1), vertices};
    std::optional<FigureRun> tried = TypedRun(kAlgorithms[current], drawer->color,
                                              {typed.first, typed.second, vertices, {}});
    if (!tried) return false;
    StartTyped(std::move(*tried), typed);
    return true;
}

bool MainWindowLogic::OpenFigure(const FigureOrder& order) {
    // The typed figures are tried first, so that a refusal leaves the board alone. A fill
    // never takes more steps than the board has cells.
    const auto tryTyped = [&](const FigureOrder& o, std::optional<FigureRun>& tried) {
        if (!o.typed || kAlgorithms[o.algorithm].shape == ShapeKind::Seed) return true;
        tried = TypedRun(kAlgorithms[o.algorithm], o.colour, {o.first, o.second, o.vertices, {}});
        return tried.has_value();
    };
    std::vector<std::optional<FigureRun>> triedOver(order.over.size());
    std::optional<FigureRun> tried;
    for (std::size_t i = 0; i < order.over.size(); ++i)
        if (!tryTyped(order.over[i], triedOver[i])) return false;
    if (!tryTyped(order, tried)) return false;
    // A new board: nothing of the figure before stays under a fill.
    ForgetFigure();
    boundary.ClearCells();
    boundaryFigure.clear();
    for (std::size_t i = 0; i < order.over.size(); ++i) {
        Open(order.over[i], std::move(triedOver[i]));
        GoToStep(TotalSteps());
    }
    Open(order, std::move(tried));
    GoToStep(order.step);
    return true;
}

void MainWindowLogic::Open(const FigureOrder& order, std::optional<FigureRun> tried) {
    SelectAlgorithm(order.algorithm);
    drawer->SetColor(order.colour);
    if (!order.typed) PickFigure(order.from, order.to);
    else if (tried) StartTyped(std::move(*tried), {order.first, order.second, order.vertices});
    else PickTypedFigure(order.first, order.second);  // a fill, on the boundary just drawn
}

void MainWindowLogic::StartPick(BoardPoint from, BoardPoint to,
                                std::optional<CellPair> typedCells) {
    if (stepsLeft) EndSteps();
    ForgetFigure();
    cells = StartBoard();
    start = from;
    end = to;
    cursor = to;
    view.SetCoordinatesText(CoordinatesLine());
    // Typed points make a figure even when they are one: the drawer is given them as they
    // are; so does a click, a fill's seed.
    const bool figureMade = typedCells || from != to || shape == ShapeKind::Seed;
    typedPick = std::move(typedCells);
    boardState = figureMade ? BoardState::Picked : BoardState::Idle;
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
