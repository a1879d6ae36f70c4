#include "web/session/WebSession.h"

#include <algorithm>

#include "colour/PickerPixels.h"
#include "trace/StepTable.h"
#include "ui/BoardText.h"
#include "web/session/BoardPicture.h"

namespace gridwell::web {
namespace {

FigureOrder OrderOf(const FigureAddress& a) {
    FigureOrder order{a.algorithm, a.colour, a.typed, a.from, a.to, a.first, a.second, a.step,
                      a.vertices, {}};
    for (const FigureAddress& under : a.over) order.over.push_back(OrderOf(under));
    return order;
}

FigureAddress AddressOf(const FigureOrder& o) {
    FigureAddress address{o.algorithm, o.from,  o.to,       o.step, o.colour,
                          o.typed,     o.first, o.second, o.vertices, {}};
    for (const FigureOrder& under : o.over) address.over.push_back(AddressOf(under));
    return address;
}

constexpr const char* kEveryStepSaved = "; Save CSV or Save Markdown for every step.";
constexpr const char* kTooManySteps =
    "This address names no figure: the figure would take more than 100000 steps.";

// Sends a text operation when its text differs from what the page shows.
void SendChanged(OutputQueue& out, Op op, const std::string& text, Shown<std::string>& shown) {
    if (!shown.Changed(text)) return;
    out.Begin(op);
    out.Text(text);
}

}  // namespace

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
    out.Int(kCrossReach);
    out.Begin(Op::AlgorithmList);
    out.Int(static_cast<int>(logic.Algorithms().size()));
    for (const Algorithm& algorithm : logic.Algorithms()) {
        out.Text(algorithm.label);
        out.Text(algorithm.name);
    }
    swatch = logic.currentDrawer().color;
    // The first display paints the whole window, the board with it.
    RedrawBoard();
}

void WebSession::PointerMoved(PointerKeys keys, int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    if (onBoard) lastOnBoard = {x - logic.boardRect().left, y - logic.boardRect().top};
    logic.PointerMoved(keys, x, y);
}

void WebSession::LeftButtonPressed(int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    const BoardPoint at{x - logic.boardRect().left, y - logic.boardRect().top};
    if (tools.predicting && onBoard && logic.state() == BoardState::Running) {
        Guess(at);
        return;
    }
    if (onBoard && logic.state() != BoardState::Running) tools.playing = false;  // a new pick
    logic.LeftButtonPressed(x, y);
}

void WebSession::LeftButtonReleased(int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    logic.LeftButtonReleased(x, y);
}

void WebSession::RightButtonPressed(bool onBoard) {
    pointerOnBoard = onBoard;
    tools.playing = false;
    logic.RightButtonPressed();
    tools.right = tools.guesses = 0;
}

void WebSession::SetLabelMetrics(const LabelMetrics& metrics) {
    labels = metrics;
    boardStale = true;
}

void WebSession::BoardFocused() {
    pointerOnBoard = true;
    keyboard.Focused(lastOnBoard);
}

void WebSession::BoardLeft() {
    pointerOnBoard = false;
    RedrawBoard();
}

void WebSession::BoardKeyPressed(BoardKey key, bool far) {
    // Every key but Escape acts where the keyboard pointer is, on the board.
    if (key != BoardKey::Cancel) pointerOnBoard = true;
    switch (keyboard.KeyPressed(key, far)) {
    case BoardKeyboard::Outcome::Pressed: tools.playing = false; break;
    case BoardKeyboard::Outcome::Step:
        if (tools.predicting) Guess(keyboard.Pointer());
        else NextStep();
        break;
    default: break;
    }
}

void WebSession::NextStep() {
    tools.playing = false;
    if (logic.StepsLeft()) logic.NextStepCommand();
}

// The figure's last step read from its run: the same texts, cells and buttons as taking
// every step, without telling the page of each.
void WebSession::FastForward() {
    tools.playing = false;
    if (logic.StepsLeft()) logic.GoToStep(logic.TotalSteps());
}

void WebSession::PreviousStep() {
    tools.playing = false;
    logic.StepBack();
}

void WebSession::Clear() {
    tools.playing = false;
    logic.ClearCommand();
    tools.right = tools.guesses = 0;
}

void WebSession::SelectAlgorithm(int index) {
    tools.playing = false;
    logic.SelectAlgorithm(index);
}

bool WebSession::OpenAddress(std::string_view fragment) {
    // Whatever happens, the address as written gives way to the board's own.
    shown.address.Forget();
    const std::optional<FigureAddress> opened = ParseAddress(fragment);
    if (!opened) {
        notice = AddressProblem(fragment);
        return false;
    }
    const FigureOrder order = OrderOf(*opened);
    // The pointer's marker shows again with the pointer's next move.
    const bool wasOnBoard = pointerOnBoard;
    pointerOnBoard = false;
    if (!logic.OpenFigure(order)) {
        pointerOnBoard = wasOnBoard;
        notice = kTooManySteps;
        return false;
    }
    tools.playing = false;
    notice.clear();
    swatch = opened->colour;
    return true;
}

void WebSession::OpenColourDialog(const ColourDialogGeometry& geometry) {
    colourDialog.emplace(out, logic.currentDrawer().color, geometry);
}

void WebSession::CloseColourDialog(bool ok) {
    if (ok && colourDialog) {
        const COLORREF chosen = colourDialog->Colour();
        logic.SetDrawingColour(chosen);
        // The whole window is repainted: the swatch and the board.
        swatch = chosen;
        RedrawBoard();
    }
    colourDialog.reset();
}

void WebSession::Play() { tools.playing = !tools.playing && logic.StepsLeft(); }

void WebSession::PlayTick() {
    if (!tools.playing) return;
    logic.NextStepCommand();
    tools.playing = logic.StepsLeft();
}

void WebSession::SetSpeed(int tenths) { tools.speed = std::clamp(tenths, kSlowest, kFastest); }

void WebSession::DrawTyped(const TypedFields& fields) {
    const ShapeKind shape = logic.shapeKind();
    const TypedFigure typed = ReadTypedFigure(fields, shape);
    tools.refused = typed.refused;
    tools.problem = typed.problem;
    if (typed.refused) return;
    const bool picked = shape == ShapeKind::Polygon ? logic.PickTypedPolygon(typed.vertices)
                                                    : logic.PickTypedFigure(typed.first, typed.second);
    if (!picked) {
        tools.refused = shape == ShapeKind::Polygon ? 1u << kVerticesField : 0xFu;
        tools.problem =
            "the figure did not finish within " + std::to_string(kMaxSteps) + " steps";
        return;
    }
    tools.playing = false;
}

void WebSession::Save(SaveKind kind) {
    if (logic.CurrentFigure()) tools.saved = TeachingTools::FileOf(logic, kind);
}

void WebSession::CompareWith(int algorithm) {
    const bool listed = algorithm >= 0 && algorithm < static_cast<int>(kAlgorithms.size());
    tools.compareWith = listed ? algorithm : -1;
    tools.Compare(logic);
    boardStale = true;  // its rings
}

void WebSession::Predict(bool on) {
    tools.predicting = on;
    tools.right = tools.guesses = 0;
}

void WebSession::Guess(BoardPoint at) {
    if (!logic.StepsLeft()) return;
    tools.playing = false;
    const GridCell cell{logic.mapping().NearestCellX(at.x), logic.mapping().NearestCellY(at.y)};
    logic.NextStepCommand();
    const std::vector<GridCell>& lit = logic.LastStepCells();
    ++tools.guesses;
    if (std::find(lit.begin(), lit.end(), cell) != lit.end()) ++tools.right;
}

void WebSession::ResetParameters() {
    parameterLines = 0;
    shown.parameters.Emptied();
}

void WebSession::DropParameters(int count) {
    parameterLines -= std::min<std::size_t>(count, parameterLines);
    shown.parameters.Shrunk(parameterLines);
}

void WebSession::RedrawBoard() {
    overlays = ComposeOverlays(logic.Snapshot(), pointerOnBoard);
    boardStale = true;
}

void WebSession::RunBegan() {
    tools.FigureBegan(logic);
    notice.clear();
    shown.stepRows.Emptied();  // the table is the new figure's
}

std::optional<FigureAddress> WebSession::CurrentAddress() const {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    if (!figure) return std::nullopt;
    FigureAddress address{figure->algorithm, figure->from,  figure->to,
                          figure->StepsTaken(), logic.currentDrawer().color, figure->typed,
                          figure->first,        figure->second, figure->vertices, {}};
    for (const FigureOrder& under : figure->over) address.over.push_back(AddressOf(under));
    return address;
}

void WebSession::Flush() {
    // Without a figure there is nothing to compare.
    if (!logic.CurrentFigure()) {
        if (!tools.compareCells.empty()) boardStale = true;
        tools.compareCells.clear();
        tools.comparison.clear();
    }
    if (colourDialog) colourDialog->Flush();
    SendWindow();
    SendTeaching();
}

void WebSession::SendWindow() {
    if (shown.algorithm.Changed(logic.algorithm())) {
        out.Begin(Op::Algorithm);
        out.Int(logic.algorithm());
    }
    if (shown.status.Changed(status)) {
        out.Begin(Op::Status);
        out.Text(status);
    }
    if (shown.coordinates.Changed(coordinates)) {
        out.Begin(Op::Coordinates);
        out.Text(coordinates);
    }
    SendParameters();
    if (shown.buttons.Changed((StepButtonsEnabled() ? 1 : 0) | (PreviousStepEnabled() ? 2 : 0))) {
        out.Begin(Op::Buttons);
        out.Int(StepButtonsEnabled());
        out.Int(PreviousStepEnabled());
    }
    if (shown.swatch.Changed(swatch)) {
        out.Begin(Op::Swatch);
        out.Word(ToPixel(swatch));
    }
    if (boardStale) {
        const bool sameCells = !shown.cells.Changed({logic.grid(), tools.compareCells});
        SendBoard(out, {logic.grid(), tools.compareCells, overlays, logic.mapping(), labels},
                  sameCells);
        boardStale = false;
    }
    const std::optional<FigureAddress> address = CurrentAddress();
    if (shown.address.Changed(address)) {
        out.Begin(Op::Address);
        out.Text(address ? FormatAddress(*address) : std::string());
    }
}

// A step sends one line and a step back none: the lines still shown stay.
void WebSession::SendParameters() {
    const ShownWindow::Change change = shown.parameters.Update(parameterLines);
    if (change.moved) {
        out.Begin(Op::ResetParameters);
        out.Int(static_cast<int>(change.kept));
        out.Text(change.first == 0 ? std::string()
                                   : "The list leaves out its first " +
                                         std::to_string(change.first) + " lines" +
                                         kEveryStepSaved);
    }
    for (std::size_t i = change.first + change.kept; i < parameterLines; ++i) {
        out.Begin(Op::AddParameter);
        out.Text(logic.Run().ListLine(i));
    }
}

void WebSession::SendTeaching() {
    if (!logic.StepsLeft()) tools.playing = false;
    SendChanged(out, Op::Notice, notice, shown.notice);
    const std::pair<std::string, std::string> boardText{DescribeBoard(logic),
                                                        LitCellsText(logic.grid())};
    if (shown.boardText.Changed(boardText)) {
        out.Begin(Op::BoardText);
        out.Text(boardText.first);
        out.Text(boardText.second);
    }
    if (shown.typedFields.Changed(tools.fields)) {
        out.Begin(Op::TypedFields);
        for (const std::string& field : tools.fields) out.Text(field);
    }
    if (shown.typedError.Changed({tools.refused, tools.problem})) {
        out.Begin(Op::TypedError);
        out.Word(tools.refused);
        out.Text(tools.problem);
    }
    const bool playable = logic.StepsLeft();
    if (shown.play.Changed(std::to_string(tools.playing) + std::to_string(playable) +
                           SpeedText(tools.speed))) {
        out.Begin(Op::Play);
        out.Int(tools.playing);
        out.Int(playable);
        out.Int(StepInterval(tools.speed));
        out.Text(SpeedText(tools.speed));
    }
    SendStepRows();
    SendChanged(out, Op::Comparison, tools.comparison, shown.comparison);
    SendChanged(out, Op::Score, tools.predicting ? ScoreText(tools.right, tools.guesses) : "",
                shown.score);
    if (tools.saved) {
        out.Begin(Op::Save);
        out.Text(tools.saved->name);
        out.Text(tools.saved->type);
        out.Text(tools.saved->text);
        tools.saved.reset();
    }
}

// The table holds the initialisation's row and a row per step taken, each the trace tool's
// row of the figure's recorded run.
void WebSession::SendStepRows() {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    const std::size_t wanted =
        figure && tools.stepsShown ? static_cast<std::size_t>(figure->StepsTaken()) + 1 : 0;
    const ShownWindow::Change change = shown.stepRows.Update(wanted);
    if (!change.moved && change.added == 0) return;
    out.Begin(Op::StepRows);
    out.Int(static_cast<int>(change.first));
    out.Int(static_cast<int>(change.kept));
    out.Int(static_cast<int>(change.added));
    for (std::size_t i = change.first + change.kept; i < wanted; ++i) {
        const int step = static_cast<int>(i);
        const trace::StepRow row = trace::RowOf(step, logic.Run().Group(step));
        out.Int(row.step);
        out.Text(row.cells);
        out.Text(row.explanation);
        out.Text(row.parameters);
    }
    out.Int(static_cast<int>(wanted) - 1);
    out.Text(change.first == 0 ? std::string()
                               : "The table shows steps " + std::to_string(change.first) +
                                     " to " + std::to_string(wanted - 1) + kEveryStepSaved);
}

}  // namespace gridwell::web
