#pragma once
#include <optional>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardMapping.h"
#include "board/BoardScene.h"
#include "board/BoardState.h"
#include "core/PointerKeys.h"
#include "drawers/Algorithms.h"
#include "ui/MainWindowView.h"

namespace gridwell {

// The figure on the board as it was picked, and how far it has run.
struct Figure {
    int algorithm = 0;  // its row of kAlgorithms
    bool typed = false;  // typed in cells, not picked with the pointer
    BoardPoint from;     // board pixels: as pressed and released, or nearest the typed cells
    BoardPoint to;
    CellPoint first;  // what the drawer was given
    CellPoint second;
    std::vector<COLORREF> stepColours;  // the colour each step taken was drawn in

    int StepsTaken() const { return static_cast<int>(stepColours.size()); }
};

// The main window without its windows: the board, the pointer interaction, the commands,
// the host of the drawers and the figure they run. Positions arrive in the window's client
// coordinates.
class MainWindowLogic final : public DrawerHost {
public:
    explicit MainWindowLogic(MainWindowView& view);

    // The window's set-up once its controls exist; (boardLeft, boardTop) is where the
    // board's placeholder sits.
    void Initialise(int boardLeft, int boardTop);

    void NextStepCommand();
    void FastForwardCommand();
    void ClearCommand() { ResetBoard(); }
    // index as the algorithm list reports it; outside the list keeps the drawer.
    void SelectAlgorithm(int index);

    void PointerMoved(PointerKeys keys, int x, int y);
    void LeftButtonPressed(int x, int y);
    void LeftButtonReleased(int x, int y);
    void RightButtonPressed() { ResetBoard(); }
    void RightButtonReleased() {}

    void ResetBoard();

    // What every drawing of the board asks first: in Picked it starts the run, and in
    // Running it puts a circle's or an ellipse's points on the drawer's figure.
    void PrepareDrawing();
    // What the picture is composed from, once the drawing is prepared.
    BoardSnapshot Snapshot() const;

    // Picks a figure as a drag from `from` to `to` (board pixels) would, in any state;
    // the next drawing starts its run unless the two points are the same.
    void PickFigure(BoardPoint from, BoardPoint to);
    // Picks the figure of two points in cells, handed to the drawer as they are.
    void PickTypedFigure(CellPoint first, CellPoint second);
    // Takes the last step back: the figure is run again to the step before it, each step
    // in its own colour.
    void StepBack();

    // The figure while it runs; none in the other states.
    const std::optional<Figure>& CurrentFigure() const { return figure; }
    int StepsTaken() const { return figure ? figure->StepsTaken() : 0; }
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
    BoardPoint startPoint() const { return start; }
    BoardPoint endPoint() const { return end; }
    BoardPoint cursorPoint() const { return cursor; }
    const GeneralDrawer& currentDrawer() const { return *drawer; }
    GeneralDrawer& currentDrawer() { return *drawer; }

    std::wstring CoordinatesLine() const;

    // DrawerHost
    void PlotCell(int x, int y, COLORREF colour) override;
    void SetStatusText(const std::wstring& text) override { view.SetStatusText(text); }
    void ResetParameters() override { view.ResetParameters(); }
    void AddParameter(const std::wstring& text) override { view.AddParameter(text); }

private:
    struct CellPair {
        CellPoint first;
        CellPoint second;
    };

    BoardPoint ToBoardPixel(int x, int y) const { return {x - board.left, y - board.top}; }
    void ResetPoints();
    void BeginRun();
    // One NextStep of the drawer, recorded in the figure while it has steps left.
    bool TakeStep();
    void EndSteps();
    void ForgetFigure();
    void StartPick(BoardPoint from, BoardPoint to, std::optional<CellPair> typedCells);

    MainWindowView& view;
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

    std::optional<CellPair> typedPick;  // the cells of a typed figure until its run starts
    std::optional<Figure> figure;
    bool stepsLeft = false;
    std::vector<GridCell> lastStepCells;
    // A drawing that the window system forces from inside BeginRun (Wine erases a window
    // that waits for a repaint at once when the Parameters list drops its scroll bar) finds
    // the state still Picked: it must not start the run a second time.
    bool startingRun = false;
};

}  // namespace gridwell
