#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardMapping.h"
#include "board/BoardScene.h"
#include "board/BoardState.h"
#include "board/FigureRun.h"
#include "core/PointerKeys.h"
#include "drawers/Algorithms.h"
#include "ui/MainWindowView.h"

namespace gridwell {

// A whole figure to open at once, as an address names it: its algorithm and colour, its
// points (board pixels as dragged, or cells as typed; a polygon's vertices in cells) and
// the step to show; for a fill, the figures drawn first, each to its end, whose cells are
// its boundary.
struct FigureOrder {
    int algorithm = 0;
    COLORREF colour = 0;
    bool typed = false;
    BoardPoint from;
    BoardPoint to;
    CellPoint first;
    CellPoint second;
    int step = 0;
    std::vector<CellPoint> vertices = {};
    std::vector<FigureOrder> over = {};  // their steps are not used

    friend bool operator==(const FigureOrder&, const FigureOrder&) = default;
};

// The figure on the board as it was picked, and how far it has run.
struct Figure {
    int algorithm = 0;  // its row of kAlgorithms
    bool typed = false;  // typed in cells, not picked with the pointer
    BoardPoint from;     // board pixels: as pressed and released, or nearest the typed cells
    BoardPoint to;
    CellPoint first;  // what the drawer was given
    CellPoint second;
    int stepsTaken = 0;
    std::vector<CellPoint> vertices;  // a polygon's, in cells
    std::vector<FigureOrder> over;    // a fill's: the figure its boundary was drawn by

    int StepsTaken() const { return stepsTaken; }
};

// The main window without its windows: the board, the pointer interaction, the commands,
// the host of the drawers and the figure they run, recorded once when its run begins and
// then played to the window step by step. Positions arrive in the window's client
// coordinates.
class MainWindowLogic final : public DrawerHost {
public:
    // `offered`: the algorithm list, the first rows of kAlgorithms; the desktop's five unless
    // said otherwise.
    explicit MainWindowLogic(MainWindowView& view,
                             std::span<const Algorithm> offered = kWindowAlgorithms);

    // The window's set-up once its controls exist; (boardLeft, boardTop) is where the
    // board's placeholder sits.
    void Initialise(int boardLeft, int boardTop);

    void NextStepCommand();
    void FastForwardCommand();
    void ClearCommand() { ResetBoard(); }
    // index as the algorithm list reports it; outside the list keeps the drawer. Choosing a
    // fill keeps the figure on the board, drawn to its end, as its boundary (a fill's own
    // cells go); choosing any other empties the board.
    void SelectAlgorithm(int index);

    // A polygon is picked a vertex a release, the rubber band following the pointer from
    // the last; a press on its first vertex or on its last again closes it, with three
    // vertices or more (it closes by itself at the most). A fill's seed is the cell a press
    // and release share; the cells on the board stay, its boundary.
    void PointerMoved(PointerKeys keys, int x, int y);
    void LeftButtonPressed(int x, int y);
    void LeftButtonReleased(int x, int y);
    void RightButtonPressed() { ResetBoard(); }
    void RightButtonReleased() {}
    // Closes the polygon being picked, if it has three vertices or more.
    void FinishPick();
    // Drops the polygon being picked, as a right click would.
    void CancelPick();

    void ResetBoard();

    // What a picture of the board is composed from. Drawing only reads it: the run has
    // begun before any drawing is asked for.
    BoardSnapshot Snapshot() const;

    // Picks a figure as a drag from `from` to `to` (board pixels) would, in any state;
    // its run begins unless the two points are the same. A fill's seed is the cell of `to`;
    // a polygon is no figure of two points, and nothing happens.
    void PickFigure(BoardPoint from, BoardPoint to);
    // Picks the figure of two points in cells, handed to the drawer as they are. A figure
    // that would take more than kMaxSteps steps is refused: false, and nothing changes.
    bool PickTypedFigure(CellPoint first, CellPoint second);
    // The same for a polygon's vertices, with the polygon's algorithm.
    bool PickTypedPolygon(const std::vector<CellPoint>& vertices);
    // Opens a whole figure at its step: the algorithm chosen, its colour given, the figure
    // picked and run to the step (or its last), on an empty board or, for a fill, on its
    // `over` figures drawn to their ends. False, with nothing changed, for a typed figure
    // that would take more than kMaxSteps steps.
    bool OpenFigure(const FigureOrder& order);
    // Shows the figure after step k (held to 0 and the figure's steps), read from its run:
    // the Parameters lines that differ, the status text and the board of that step.
    void GoToStep(int k);
    void StepBack() { GoToStep(StepsTaken() - 1); }
    // Gives the current drawer a colour; the steps not yet taken will be drawn in it.
    void SetDrawingColour(COLORREF colour);

    // The figure while it runs; none in the other states.
    const std::optional<Figure>& CurrentFigure() const { return figure; }
    // Its run, recorded to the end.
    const FigureRun& Run() const { return run; }
    int StepsTaken() const { return figure ? figure->StepsTaken() : 0; }
    // The steps the figure takes in all; 0 without one.
    int TotalSteps() const { return figure ? run.Steps() : 0; }
    // Whether the figure has a step left, which the step buttons show.
    bool StepsLeft() const { return stepsLeft; }
    bool CanStepBack() const { return StepsTaken() > 0; }
    // The board cells the last step lit, each once, in the order it plotted them; none
    // before the first step.
    const std::vector<GridCell>& LastStepCells() const { return lastStepCells; }

    // What the renderer reads.
    const BoardGrid& grid() const { return cells; }
    const BoardMapping& mapping() const { return cellMapping; }
    const BoardRect& boardRect() const { return board; }
    BoardState state() const { return boardState; }
    ShapeKind shapeKind() const { return shape; }
    int algorithm() const { return current; }
    std::span<const Algorithm> Algorithms() const { return offered; }
    // A polygon's vertices in board pixels, as picked so far or while it runs.
    const std::vector<BoardPoint>& PolygonPoints() const { return polygon; }
    BoardPoint startPoint() const { return start; }
    BoardPoint endPoint() const { return end; }
    BoardPoint cursorPoint() const { return cursor; }
    const GeneralDrawer& currentDrawer() const { return *drawer; }
    GeneralDrawer& currentDrawer() { return *drawer; }

    std::wstring CoordinatesLine() const;

    // DrawerHost, between runs: the drawers run for a figure report to its run.
    void PlotCell(int x, int y, COLORREF colour) override;
    void SetStatusText(const std::wstring& text) override { view.SetStatusText(text); }
    void ResetParameters() override { view.ResetParameters(); }
    void AddParameter(const std::wstring& text) override { view.AddParameter(text); }

private:
    // A typed figure's cells.
    struct CellPair {
        CellPoint first;
        CellPoint second;
        std::vector<CellPoint> vertices;
    };

    BoardPoint ToBoardPixel(int x, int y) const { return {x - board.left, y - board.top}; }
    void ResetPoints();
    // Every redraw the logic asks for: in Picked the run begins first.
    void RequestRedraw();
    void BeginRun();
    // Records the figure on the current drawer, which is hosted by the window again after.
    void Record(const FigureStart& figure);
    // The board a figure of the current algorithm starts on: a fill's boundary, else empty.
    BoardGrid StartBoard() const { return shape == ShapeKind::Seed ? boundary : BoardGrid(); }
    bool SameCell(BoardPoint a, BoardPoint b) const;
    // The polygon being picked closes: its run begins.
    void ClosePolygon();
    // Plays the next step of the run, or returns false when none is left.
    bool TakeStep();
    void EndSteps();
    void ForgetFigure();
    void StartPick(BoardPoint from, BoardPoint to, std::optional<CellPair> typedCells);
    // A typed figure's run on `chosen` in `colour`, or none when it would take more than
    // kMaxSteps steps; and the pick of a typed figure whose run is recorded.
    std::optional<FigureRun> TypedRun(const Algorithm& chosen, COLORREF colour,
                                      const FigureStart& figure);
    void StartTyped(FigureRun&& recorded, const CellPair& typed);
    // Opens one figure of an order, its typed run recorded already when it is given.
    void Open(const FigureOrder& order, std::optional<FigureRun> tried);
    // The board cells step k lit, for LastStepCells.
    void NoteStepCells(int k);

    MainWindowView& view;
    std::span<const Algorithm> offered;
    BoardGrid cells;
    BoardMapping cellMapping;
    BoardRect board;
    BoardPoint start;
    BoardPoint end;
    BoardPoint cursor;
    bool pointerInside = false;
    BoardState boardState = BoardState::Idle;
    ShapeKind shape = ShapeKind::Line;
    int current = 0;  // the row of kAlgorithms in use
    GeneralDrawer* drawer = nullptr;

    // The cells of a typed figure until its run begins; its run is recorded already.
    std::optional<CellPair> typedPick;
    std::vector<BoardPoint> polygon;  // its vertices, as picked or nearest the typed ones
    // What a fill starts on, and the figure that drew it; kept while a fill's algorithm is
    // chosen.
    BoardGrid boundary;
    std::vector<FigureOrder> boundaryFigure;
    std::optional<Figure> figure;
    FigureRun run;
    bool stepsLeft = false;
    std::vector<GridCell> lastStepCells;
};

}  // namespace gridwell
