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
    out.Begin(Op::AlgorithmList);
    out.Int(static_cast<int>(kAlgorithms.size()));
    for (const AlgorithmChoice& choice : kAlgorithms) out.Text(choice.label);
    algorithm = 0;
    swatch = logic.currentDrawer().color;
    // The first display paints the whole window, the board with it.
    RedrawBoard();
}

void WebSession::PointerMoved(unsigned keys, int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    logic.PointerMoved(keys, x, y);
}

void WebSession::LeftButtonPressed(int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    logic.LeftButtonPressed(x, y);
}

void WebSession::LeftButtonReleased(int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    if (logic.state() == BoardState::Running) return;  // the logic ignores it too
    logic.LeftButtonReleased(x, y);
    // Two equal points make no figure but an address all the same, which opens to none;
    // a run was begun by the drawing after the release (see RedrawBoard).
    if (logic.state() != BoardState::Running)
        figure = Figure{logic.startPoint(), logic.endPoint(), {}};
}


void WebSession::RightButtonPressed(bool onBoard) {
    pointerOnBoard = onBoard;
    logic.RightButtonPressed();
    figure.reset();
}

void WebSession::NextStep() {
    if (!stepButtons) return;
    const COLORREF colour = logic.currentDrawer().color;
    logic.NextStepCommand();
    RecordSteps(colour);
}

void WebSession::FastForward() {
    if (!stepButtons) return;
    const COLORREF colour = logic.currentDrawer().color;
    logic.FastForwardCommand();
    RecordSteps(colour);
}

void WebSession::PreviousStep() {
    if (!PreviousStepEnabled()) return;
    const Figure begun = *figure;
    const std::span<const COLORREF> colours(begun.stepColours);
    Replay(begun.from, begun.to, static_cast<int>(colours.size()) - 1,
           colours.first(colours.size() - 1));
}

void WebSession::Clear() {
    logic.ClearCommand();
    figure.reset();
}

void WebSession::SelectAlgorithm(int index) {
    logic.SelectAlgorithm(index);
    if (index >= 0 && index < static_cast<int>(kAlgorithms.size())) algorithm = index;
    figure.reset();
}

bool WebSession::OpenAddress(std::string_view fragment) {
    const std::optional<FigureAddress> opened = ParseAddress(fragment);
    if (!opened) return false;
    SelectAlgorithm(opened->algorithm);
    logic.currentDrawer().SetColor(opened->colour);
    swatch = opened->colour;
    Replay(opened->from, opened->to, opened->step, {});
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

bool WebSession::PreviousStepEnabled() const {
    return logic.state() == BoardState::Running && figure && !figure->stepColours.empty();
}

int WebSession::StepsTaken() const {
    return figure ? static_cast<int>(figure->stepColours.size()) : 0;
}

void WebSession::ResetParameters() {
    parameters.clear();
    parametersReset = true;
}

void WebSession::RedrawBoard() {
    if (logic.state() == BoardState::Picked) figure = Figure{logic.startPoint(), logic.endPoint(), {}};
    // Composing the picture starts the run in Picked, as drawing the board does.
    overlays = ComposeOverlays(logic, pointerOnBoard);
    boardStale = true;
}

void WebSession::RecordSteps(COLORREF colour) {
    if (!figure) return;
    const std::size_t taken = parameters.empty() ? 0 : parameters.size() - 1;
    figure->stepColours.resize(taken, colour);
}

void WebSession::Replay(BoardPoint from, BoardPoint to, int steps,
                        std::span<const COLORREF> colours) {
    GeneralDrawer& drawer = logic.currentDrawer();
    const COLORREF present = drawer.color;
    const BoardRect& board = logic.boardRect();
    logic.ClearCommand();
    logic.LeftButtonPressed(board.left + from.x, board.top + from.y);
    // The drawing after the release begins the run (see RedrawBoard).
    LeftButtonReleased(board.left + to.x, board.top + to.y, pointerOnBoard);
    for (int step = 0; step < steps && stepButtons; ++step) {
        if (!colours.empty()) drawer.SetColor(colours[static_cast<std::size_t>(step)]);
        NextStep();
    }
    drawer.SetColor(present);
    // The reset put the pointer's point in the board's corner, where a pointer still over
    // the board would have its marker drawn: none is drawn until the pointer moves again
    // (only a move writes the coordinates line, so the point is not moved back here).
    if (pointerOnBoard) {
        pointerOnBoard = false;
        RedrawBoard();
    }
}

std::optional<FigureAddress> WebSession::CurrentAddress() const {
    if (!figure) return std::nullopt;
    return FigureAddress{algorithm, figure->from, figure->to, StepsTaken(),
                         logic.currentDrawer().color};
}

void WebSession::Flush() {
    if (colourDialog) colourDialog->Flush();
    if (shownAlgorithm != algorithm) {
        out.Begin(Op::Algorithm);
        out.Int(algorithm);
        shownAlgorithm = algorithm;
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
    const int buttons = (stepButtons ? 1 : 0) | (PreviousStepEnabled() ? 2 : 0);
    if (buttons != shownButtons) {
        out.Begin(Op::Buttons);
        out.Int(stepButtons);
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
