#include "web/session/WebSession.h"

#include "board/BoardGrid.h"
#include "colour/PickerPixels.h"

namespace gridwell::web {

WebSession::WebSession(OutputQueue& queue) : out(queue) {}

void WebSession::Start(int boardLeft, int boardTop) {
    logic.Initialise(boardLeft, boardTop);
    const BoardMapping& mapping = logic.mapping();
    out.Begin(Op::Grid);
    out.Word(ToPixel(kWhite));
    out.Word(ToPixel(kGridLineColour));
    out.Word(mapping.boardWidth);
    out.Word(mapping.boardHeight);
    out.Word(mapping.cellWidth);
    out.Word(mapping.cellHeight);
    out.Int(kGridCells);
    out.Int(kDottedRun);
    out.Int(kLabelGap);
    out.Int(kCrossReach);
    out.Begin(Op::AlgorithmList);
    out.Int(static_cast<int>(kAlgorithms.size()));
    for (const Algorithm& algorithm : kAlgorithms) {
        out.Text(algorithm.label);
        out.Text(algorithm.name);
    }
    swatch = logic.currentDrawer().color;
    // The first display paints the whole window, the board with it.
    RedrawBoard();
}

void WebSession::PointerMoved(PointerKeys keys, int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    logic.PointerMoved(keys, x, y);
}

void WebSession::LeftButtonPressed(int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    logic.LeftButtonPressed(x, y);
}

void WebSession::LeftButtonReleased(int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    logic.LeftButtonReleased(x, y);
}

void WebSession::RightButtonPressed(bool onBoard) {
    pointerOnBoard = onBoard;
    logic.RightButtonPressed();
}

void WebSession::NextStep() {
    if (logic.StepsLeft()) logic.NextStepCommand();
}

void WebSession::FastForward() {
    if (logic.StepsLeft()) logic.FastForwardCommand();
}

void WebSession::PreviousStep() { logic.StepBack(); }

void WebSession::Clear() { logic.ClearCommand(); }

void WebSession::SelectAlgorithm(int index) { logic.SelectAlgorithm(index); }

bool WebSession::OpenAddress(std::string_view fragment) {
    const std::optional<FigureAddress> opened = ParseAddress(fragment);
    if (!opened) return false;
    // The pointer's marker shows again with the pointer's next move.
    pointerOnBoard = false;
    logic.SelectAlgorithm(opened->algorithm);
    logic.currentDrawer().SetColor(opened->colour);
    swatch = opened->colour;
    logic.PickFigure(opened->from, opened->to);
    for (int step = 0; step < opened->step && logic.StepsLeft(); ++step) logic.NextStepCommand();
    return true;
}

void WebSession::OpenColourDialog(const ColourDialogGeometry& geometry) {
    colourDialog.emplace(out, logic.currentDrawer().color, geometry);
}

void WebSession::CloseColourDialog(bool ok) {
    if (ok && colourDialog) {
        const COLORREF chosen = colourDialog->Colour();
        logic.currentDrawer().SetColor(chosen);
        // The whole window is repainted: the swatch and the board.
        swatch = chosen;
        RedrawBoard();
    }
    colourDialog.reset();
}

void WebSession::ResetParameters() {
    parameters.clear();
    parametersReset = true;
}

void WebSession::RedrawBoard() {
    logic.PrepareDrawing();
    overlays = ComposeOverlays(logic.Snapshot(), pointerOnBoard);
    boardStale = true;
}

std::optional<FigureAddress> WebSession::CurrentAddress() const {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    if (!figure) return std::nullopt;
    return FigureAddress{figure->algorithm, figure->from, figure->to, figure->StepsTaken(),
                         logic.currentDrawer().color};
}

void WebSession::Flush() {
    if (colourDialog) colourDialog->Flush();
    if (shownAlgorithm != logic.algorithm()) {
        shownAlgorithm = logic.algorithm();
        out.Begin(Op::Algorithm);
        out.Int(shownAlgorithm);
    }
    if (status != shownStatus) {
        out.Begin(Op::Status);
        out.Text(status);
        shownStatus = status;
    }
    if (coordinates != shownCoordinates) {
        out.Begin(Op::Coordinates);
        out.Text(coordinates);
        shownCoordinates = coordinates;
    }
    if (parametersReset) {
        out.Begin(Op::ResetParameters);
        shownParameters = 0;
        parametersReset = false;
    }
    for (; shownParameters < parameters.size(); ++shownParameters) {
        out.Begin(Op::AddParameter);
        out.Text(parameters[shownParameters]);
    }
    const int buttons = (StepButtonsEnabled() ? 1 : 0) | (PreviousStepEnabled() ? 2 : 0);
    if (buttons != shownButtons) {
        out.Begin(Op::Buttons);
        out.Int(StepButtonsEnabled());
        out.Int(PreviousStepEnabled());
        shownButtons = buttons;
    }
    if (swatch != shownSwatch) {
        out.Begin(Op::Swatch);
        out.Word(ToPixel(swatch));
        shownSwatch = swatch;
    }
    if (boardStale) {
        SendBoard();
        boardStale = false;
    }
    const std::optional<FigureAddress> address = CurrentAddress();
    if (address != shownAddress) {
        out.Begin(Op::Address);
        out.Text(address ? FormatAddress(*address) : std::string());
        shownAddress = address;
    }
}

// Board: the lit cells in storage order (count, then per cell its disc's left, top, right,
// bottom and fill colour) and the cells' outline colour, or only kSameCells when they are
// those of the last picture (the page keeps them drawn), then the overlays bottom to top
// (count, then per item its code and fields):
//   line: colour, dotted, x1, y1, x2, y2       circle: colour, dotted, centre x, y, radius
//   ellipse: colour, dotted, left, top, right, bottom (the two corners)
//   marker: x, y, label colour, text colour, cross colour, label
void WebSession::SendBoard() {
    const BoardGrid& grid = logic.grid();
    out.Begin(Op::Board);
    if (shownCells && shownCells->Cells() == grid.Cells()) {
        out.Int(kSameCells);
        SendOverlays();
        return;
    }
    shownCells = grid;
    int lit = 0;
    for (int index = 0; index < BoardGrid::kCellCount; ++index) lit += grid.At(index) != kUnlitCell;
    out.Int(lit);
    for (int row = 0; row < kGridCells; ++row) {
        for (int column = 0; column < kGridCells; ++column) {
            const COLORREF colour = grid.At(column + row * kGridCells);
            if (colour == kUnlitCell) continue;
            const PixelBox disc = CellDisc(column, row, logic.mapping());
            out.Int(disc.left);
            out.Int(disc.top);
            out.Int(disc.right);
            out.Int(disc.bottom);
            out.Word(ToPixel(colour));
        }
    }
    out.Word(ToPixel(kCellOutlineColour));
    SendOverlays();
}

void WebSession::SendOverlays() {
    out.Int(static_cast<int>(overlays.size()));
    for (const SceneItem& item : overlays) {
        const bool dotted = item.pen == ScenePen::RubberBand;
        switch (item.kind) {
        case SceneItem::Line:
        case SceneItem::Ellipse:
            out.Code(item.kind == SceneItem::Line ? SceneCode::Line : SceneCode::Ellipse);
            out.Word(ToPixel(PenColour(item.pen)));
            out.Int(dotted);
            out.Int(item.a.x);
            out.Int(item.a.y);
            out.Int(item.b.x);
            out.Int(item.b.y);
            break;
        case SceneItem::Circle:
            out.Code(SceneCode::Circle);
            out.Word(ToPixel(PenColour(item.pen)));
            out.Int(dotted);
            out.Int(item.a.x);
            out.Int(item.a.y);
            out.Int(item.radius);
            break;
        case SceneItem::Marker:
            out.Code(SceneCode::Marker);
            out.Int(item.a.x);
            out.Int(item.a.y);
            out.Word(ToPixel(LabelColour(item.style)));
            out.Word(ToPixel(kWhite));
            out.Word(ToPixel(kMarkerCrossColour));
            out.Text(item.label);
            break;
        }
    }
}

}  // namespace gridwell::web
