#pragma once
#include <array>
#include <string>

#include "board/BoardGrid.h"
#include "board/BoardMapping.h"
#include "board/BoardState.h"
#include "drawers/GeneralDrawer.h"
#include "ui/MainWindowView.h"

namespace gridwell {

// One row of the algorithm list, in list order.
struct AlgorithmChoice {
    const wchar_t* label;
    const char* name;            // short, for the trace tool and the page's addresses
    GeneralDrawer& (*drawer)();  // one of the process-wide drawers
    ShapeKind shape;
};

extern const std::array<AlgorithmChoice, 5> kAlgorithms;

// The main window without its windows: the board, the pointer interaction, the commands
// and the host of the drawers. Positions arrive in the window's client coordinates.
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

    void PointerMoved(unsigned keys, int x, int y);
    void LeftButtonPressed(int x, int y);
    void LeftButtonReleased(int x, int y);
    void RightButtonPressed() { ResetBoard(); }
    void RightButtonReleased() {}

    void ResetBoard();
    // Hands the picked points to the current drawer; the first drawing in Picked runs it.
    void BeginRun();

    // What the renderer reads.
    const BoardGrid& grid() const { return cells; }
    const BoardMapping& mapping() const { return cellMapping; }
    const BoardRect& boardRect() const { return board; }
    BoardState state() const { return boardState; }
    ShapeKind shapeKind() const { return shape; }
    BoardPoint startPoint() const { return start; }
    BoardPoint endPoint() const { return end; }
    BoardPoint cursorPoint() const { return cursor; }
    const GeneralDrawer& currentDrawer() const { return *drawer; }
    GeneralDrawer& currentDrawer() { return *drawer; }

    // While a circle or ellipse runs, the renderer puts the points on the drawer's figure.
    void SnapFigurePoints(BoardPoint newStart, BoardPoint newEnd);

    std::wstring CoordinatesLine() const;

    // DrawerHost
    void PlotCell(int x, int y, COLORREF colour) override { cells.PlotCell(x, y, colour); }
    void SetStatusText(const std::wstring& text) override { view.SetStatusText(text); }
    void ResetParameters() override { view.ResetParameters(); }
    void AddParameter(const std::wstring& text) override { view.AddParameter(text); }

private:
    BoardPoint ToBoardPixel(int x, int y) const { return {x - board.left, y - board.top}; }
    void ResetPoints();

    MainWindowView& view;
    BoardGrid cells;
    BoardMapping cellMapping;
    BoardRect board;
    BoardPoint start;
    BoardPoint end;
    BoardPoint cursor;
    bool pointerInside = false;
    BoardState boardState = BoardState::Idle;
    bool startingRun = false;  // BeginRun is under way
    ShapeKind shape = ShapeKind::Line;
    GeneralDrawer* drawer = nullptr;
};

}  // namespace gridwell
