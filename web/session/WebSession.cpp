#include "web/session/WebSession.h"

#include <algorithm>

#include "board/BoardGrid.h"
#include "colour/ColourModel.h"
#include "colour/PickerPixels.h"
#include "trace/BoardSvg.h"
#include "trace/StepTable.h"
#include "web/session/Teaching.h"

namespace gridwell::web {
namespace {

// The ring round each cell the compared algorithm lights: a shape, not only a colour, tells
// it from the cells of the figure.
constexpr COLORREF kCompareRingColour = 0x8B008B;  // dark magenta

// Sends a text operation when its text differs from what the page shows.
void SendChanged(OutputQueue& out, Op op, const std::string& text, std::string& shown) {
    if (text == shown) return;
    out.Begin(op);
    out.Text(text);
    shown = text;
}

// A long list on the page shows only its last few hundred entries, where the newest is,
// and moves them on a hundred at a time: a browser takes a tenth of a second to add a line
// to a list of fifty thousand, and seconds to lay out a table of a hundred thousand rows.
constexpr std::size_t kMostShown = 500;
constexpr std::size_t kFewestShown = 400;
constexpr const char* kEveryStepSaved = "; Save CSV or Save Markdown for every step.";

// The first of `count` entries the page shows, where it showed them from `first` before.
std::size_t FirstShown(std::size_t first, std::size_t count) {
    if (count > first && count <= first + kMostShown) return first;
    return count <= kMostShown ? 0 : count - kFewestShown;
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
    out.Int(kLabelGap);
    out.Int(kCrossReach);
    out.Begin(Op::AlgorithmList);
    out.Int(static_cast<int>(kAlgorithms.size()));
    for (const Algorithm& algorithm : kAlgorithms) {
        out.Text(algorithm.label);
        out.Text(algorithm.name);
    }
    swatch = logic.currentDrawer().color;
    speed = kFirstSpeed;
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
    if (predicting && onBoard && logic.state() == BoardState::Running) {
        Guess(at);
        return;
    }
    if (onBoard && logic.state() != BoardState::Running) playing = false;  // a new pick
    logic.LeftButtonPressed(x, y);
}

void WebSession::LeftButtonReleased(int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    logic.LeftButtonReleased(x, y);
}

void WebSession::RightButtonPressed(bool onBoard) {
    pointerOnBoard = onBoard;
    playing = false;
    logic.RightButtonPressed();
    right = guesses = 0;
}

void WebSession::BoardFocused() {
    keyboardPointer = lastOnBoard;
    keyboardPicking = false;
    KeyboardMove(PointerKeys());
}

void WebSession::BoardLeft() {
    pointerOnBoard = false;
    RedrawBoard();
}

void WebSession::BoardKeyPressed(BoardKey key, bool far) {
    // A pick the keyboard began may have been ended by the mouse since.
    if (logic.state() != BoardState::Picking) keyboardPicking = false;
    const int distance = (far ? 5 : 1) * static_cast<int>(logic.mapping().cellWidth);
    const auto move = [&](int dx, int dy) {
        const int last = kBoardPixels - 1;
        keyboardPointer = {std::clamp(keyboardPointer.x + dx, 0, last),
                           std::clamp(keyboardPointer.y + dy, 0, last)};
        KeyboardMove(keyboardPicking ? PointerKeys(PointerKeys::Left) : PointerKeys());
    };
    switch (key) {
    case BoardKey::Left: move(-distance, 0); break;
    case BoardKey::Right: move(distance, 0); break;
    case BoardKey::Up: move(0, -distance); break;
    case BoardKey::Down: move(0, distance); break;
    case BoardKey::Press:
        pointerOnBoard = true;
        if (logic.state() == BoardState::Running) {
            if (predicting) Guess(keyboardPointer);
            else NextStep();
        } else if (!keyboardPicking) {
            playing = false;
            logic.LeftButtonPressed(BoardX(keyboardPointer), BoardY(keyboardPointer));
            keyboardPicking = true;
            keyboardPickStart = keyboardPointer;
        } else {
            logic.LeftButtonReleased(BoardX(keyboardPointer), BoardY(keyboardPointer));
            keyboardPicking = false;
        }
        break;
    case BoardKey::Cancel:
        // Released where it began, the pick makes no figure.
        if (keyboardPicking)
            logic.LeftButtonReleased(BoardX(keyboardPickStart), BoardY(keyboardPickStart));
        keyboardPicking = false;
        break;
    }
}

void WebSession::KeyboardMove(PointerKeys keys) {
    pointerOnBoard = true;
    logic.PointerMoved(keys, BoardX(keyboardPointer), BoardY(keyboardPointer));
}

void WebSession::NextStep() {
    playing = false;
    if (logic.StepsLeft()) logic.NextStepCommand();
}

void WebSession::FastForward() {
    playing = false;
    if (logic.StepsLeft()) logic.FastForwardCommand();
}

void WebSession::PreviousStep() {
    playing = false;
    logic.StepBack();
}

void WebSession::Clear() {
    playing = false;
    logic.ClearCommand();
    right = guesses = 0;
}

void WebSession::SelectAlgorithm(int index) {
    playing = false;
    logic.SelectAlgorithm(index);
}

bool WebSession::OpenAddress(std::string_view fragment) {
    std::optional<FigureAddress> opened = ParseAddress(fragment);
    if (opened && opened->typed &&
        trace::RunToEnd({kAlgorithms[opened->algorithm].name, opened->first, opened->second})
            .capped)
        opened.reset();
    if (!opened) {
        const std::string problem = AddressProblem(fragment);
        notice = problem.empty() ? "This address names no figure: the figure would take more "
                                   "than 100000 steps."
                                 : problem;
        addressStale = true;  // the page's address goes back to the board's
        return false;
    }
    playing = false;
    notice.clear();
    addressStale = true;  // the address as written gives way to the board's own
    // The pointer's marker shows again with the pointer's next move.
    pointerOnBoard = false;
    logic.SelectAlgorithm(opened->algorithm);
    logic.currentDrawer().SetColor(opened->colour);
    swatch = opened->colour;
    if (opened->typed)
        logic.PickTypedFigure(opened->first, opened->second);
    else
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

void WebSession::Play() {
    playing = !playing && logic.StepsLeft();
}

void WebSession::PlayTick() {
    if (!playing) return;
    logic.NextStepCommand();
    playing = logic.StepsLeft();
}

void WebSession::SetSpeed(int tenths) { speed = std::clamp(tenths, kSlowest, kFastest); }

void WebSession::DrawTyped(const std::array<std::string, 4>& fields) {
    const TypedFigure typed = ReadTypedFigure(fields);
    typedRefused = typed.refused;
    typedProblem = typed.problem;
    if (typed.refused) return;
    const GeneralDrawer& drawer = logic.currentDrawer();
    if (trace::RunToEnd({kAlgorithms[logic.algorithm()].name, typed.first, typed.second,
                         drawer.color})
            .capped) {
        typedRefused = 0xF;
        typedProblem = "the figure did not finish within " + std::to_string(trace::kMaxSteps) +
                       " steps";
        return;
    }
    playing = false;
    logic.PickTypedFigure(typed.first, typed.second);
}

void WebSession::ShowSteps(bool shown) { stepsShown = shown; }

void WebSession::Save(SaveKind kind) {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    if (!figure) return;
    const trace::Request request = RequestOf(*figure, logic.currentDrawer().color);
    switch (kind) {
    case SaveKind::Png: saved = SavedFile{SaveName(*figure, "png"), "image/png", {}}; break;
    case SaveKind::Svg:
        saved = SavedFile{SaveName(*figure, "svg"), "image/svg+xml",
                          trace::ToSvg(trace::RunFigure(request), figure->StepsTaken())};
        break;
    case SaveKind::Csv:
        saved = SavedFile{SaveName(*figure, "csv"), "text/csv",
                          trace::ToCsv(trace::RunFigure(request))};
        break;
    case SaveKind::Markdown:
        saved = SavedFile{SaveName(*figure, "md"), "text/markdown",
                          trace::ToMarkdown(trace::RunFigure(request))};
        break;
    }
}

void WebSession::CompareWith(int algorithm) {
    compareWith = algorithm >= 0 && algorithm < static_cast<int>(kAlgorithms.size()) ? algorithm : -1;
    Compare();
    boardStale = true;  // its rings
}

void WebSession::Predict(bool on) {
    predicting = on;
    right = guesses = 0;
}

void WebSession::Guess(BoardPoint at) {
    if (!logic.StepsLeft()) return;
    playing = false;
    const GridCell cell{logic.mapping().NearestCellX(at.x), logic.mapping().NearestCellY(at.y)};
    logic.NextStepCommand();
    const std::vector<GridCell>& lit = logic.LastStepCells();
    ++guesses;
    if (std::find(lit.begin(), lit.end(), cell) != lit.end()) ++right;
}

void WebSession::ResetParameters() {
    parameters.clear();
    parametersReset = true;
}

void WebSession::RedrawBoard() {
    const bool starting = logic.state() == BoardState::Picked;
    logic.PrepareDrawing();
    if (starting && logic.CurrentFigure()) FigureBegan();
    overlays = ComposeOverlays(logic.Snapshot(), pointerOnBoard);
    boardStale = true;
}

void WebSession::FigureBegan() {
    const Figure& figure = *logic.CurrentFigure();
    totalSteps = trace::RunToEnd(RequestOf(figure, logic.currentDrawer().color)).steps;
    right = guesses = 0;
    rowSource.reset();
    rows.clear();
    typedFields = FieldsOf(figure);
    typedRefused = 0;
    typedProblem.clear();
    notice.clear();
    Compare();
}

void WebSession::Compare() {
    comparison.clear();
    compareCells.clear();
    const std::optional<Figure>& figure = logic.CurrentFigure();
    if (compareWith < 0 || !figure) return;
    const trace::Request first = RequestOf(*figure, logic.currentDrawer().color);
    trace::Request second = first;
    second.algorithm = kAlgorithms[compareWith].name;
    const trace::Ending a = trace::RunToEnd(first);
    const trace::Ending b = trace::RunToEnd(second);
    if (a.capped || b.capped) {
        comparison = "a figure did not finish within " + std::to_string(trace::kMaxSteps) + " steps";
        return;
    }
    const trace::Comparison c = trace::Compare(first, a.grid, second, b.grid);
    comparison = ComparisonText(c);
    for (const auto& [x, y] : c.both) compareCells.push_back({x, y});
    for (const auto& [x, y] : c.onlySecond) compareCells.push_back({x, y});
}

std::optional<FigureAddress> WebSession::CurrentAddress() const {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    if (!figure) return std::nullopt;
    return FigureAddress{figure->algorithm, figure->from,  figure->to,
                         figure->StepsTaken(), logic.currentDrawer().color, figure->typed,
                         figure->first,        figure->second};
}

void WebSession::Flush() {
    // Without a figure there is nothing to compare.
    if (!logic.CurrentFigure() && !compareCells.empty()) {
        compareCells.clear();
        boardStale = true;
    }
    if (!logic.CurrentFigure()) comparison.clear();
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
    // After the list was emptied and filled again (a step back replays the figure) the
    // lines the page shows still in their places stay: a step back sends no line at all.
    std::size_t same = shownLines.size();
    if (parametersReset) {
        same = 0;
        while (same < shownLines.size() && shownFirstLine + same < parameters.size() &&
               shownLines[same] == parameters[shownFirstLine + same])
            ++same;
        parametersReset = false;
    }
    const std::size_t firstLine = FirstShown(shownFirstLine, parameters.size());
    const std::size_t keptLines = firstLine == shownFirstLine ? same : 0;
    if (firstLine != shownFirstLine || keptLines < shownLines.size()) {
        out.Begin(Op::ResetParameters);
        out.Int(static_cast<int>(keptLines));
        out.Text(firstLine == 0 ? std::string()
                                : "The list leaves out its first " + std::to_string(firstLine) +
                                      " lines" + kEveryStepSaved);
        shownFirstLine = firstLine;
        shownLines.resize(keptLines);
    }
    for (std::size_t i = firstLine + shownLines.size(); i < parameters.size(); ++i) {
        out.Begin(Op::AddParameter);
        out.Text(parameters[i]);
        shownLines.push_back(parameters[i]);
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
    if (address != shownAddress || addressStale) {
        out.Begin(Op::Address);
        out.Text(address ? FormatAddress(*address) : std::string());
        shownAddress = address;
        addressStale = false;
    }
    SendTeaching();
}

void WebSession::SendTeaching() {
    if (!logic.StepsLeft()) playing = false;
    SendChanged(out, Op::Notice, notice, shownNotice);
    const std::string description = DescribeBoard(logic, totalSteps);
    const std::string litCells = LitCellsText(logic.grid());
    if (description != shownDescription || litCells != shownLitCells) {
        out.Begin(Op::BoardText);
        out.Text(description);
        out.Text(litCells);
        shownDescription = description;
        shownLitCells = litCells;
    }
    if (typedFields != shownFields) {
        out.Begin(Op::TypedFields);
        for (const std::string& field : typedFields) out.Text(field);
        shownFields = typedFields;
    }
    if (typedRefused != shownRefused || typedProblem != shownProblem) {
        out.Begin(Op::TypedError);
        out.Word(typedRefused);
        out.Text(typedProblem);
        shownRefused = typedRefused;
        shownProblem = typedProblem;
    }
    const std::string play = std::to_string(playing) + std::to_string(logic.StepsLeft()) +
                             SpeedText(speed);
    if (play != shownPlay) {
        out.Begin(Op::Play);
        out.Int(playing);
        out.Int(logic.StepsLeft());
        out.Int(StepInterval(speed));
        out.Text(SpeedText(speed));
        shownPlay = play;
    }
    SendStepRows();
    SendChanged(out, Op::Comparison, comparison, shownComparison);
    SendChanged(out, Op::Score, predicting ? ScoreText(right, guesses) : "", shownScore);
    if (saved) {
        out.Begin(Op::Save);
        out.Text(saved->name);
        out.Text(saved->type);
        out.Text(saved->text);
        saved.reset();
    }
}

// The table holds the initialisation's row and a row per step taken; rows already shown
// stay, so a step sends one row and a step back none. A long figure's table shows only its
// last rows, where the current one is.
void WebSession::SendStepRows() {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    if (!stepsShown || !figure) {
        rowSource.reset();
        rows.clear();
    } else {
        if (!rowSource) {
            rowSource = std::make_unique<trace::Recorder>(
                RequestOf(*figure, logic.currentDrawer().color));
            rows = {trace::RowOf(0, rowSource->init)};
        }
        while (static_cast<int>(rows.size()) <= figure->StepsTaken()) {
            const int step = static_cast<int>(rows.size());
            rows.push_back(trace::RowOf(step, rowSource->Step()));
        }
    }
    const std::size_t wanted = figure && stepsShown ? static_cast<std::size_t>(figure->StepsTaken()) + 1 : 0;
    const std::size_t first = FirstShown(shownFirstRow, wanted);
    if (first == shownFirstRow && wanted == shownRows) return;
    const std::size_t kept = first == shownFirstRow ? std::min(shownRows, wanted) - first : 0;
    out.Begin(Op::StepRows);
    out.Int(static_cast<int>(first));
    out.Int(static_cast<int>(kept));
    out.Int(static_cast<int>(wanted - first - kept));
    for (std::size_t i = first + kept; i < wanted; ++i) {
        out.Int(rows[i].step);
        out.Text(rows[i].cells);
        out.Text(rows[i].explanation);
        out.Text(rows[i].parameters);
    }
    out.Int(static_cast<int>(wanted) - 1);
    out.Text(first == 0 ? std::string()
                        : "The table shows steps " + std::to_string(rows[first].step) + " to " +
                              std::to_string(rows[wanted - 1].step) + kEveryStepSaved);
    shownFirstRow = first;
    shownRows = wanted;
}

// Board: the lit cells in storage order (count, then per cell its disc's left, top, right,
// bottom and fill colour), the cells' outline colour, the rings of a comparison (count,
// then per ring its cell's disc, then their colour), or only kSameCells when all of these
// are those of the last picture (the page keeps them drawn), then the overlays bottom to
// top (count, then per item its code and fields):
//   line: colour, dotted, x1, y1, x2, y2       circle: colour, dotted, centre x, y, radius
//   ellipse: colour, dotted, left, top, right, bottom (the two corners)
//   marker: x, y, label colour, text colour, cross colour, label
void WebSession::SendBoard() {
    const BoardGrid& grid = logic.grid();
    out.Begin(Op::Board);
    if (shownCells && shownCells->Cells() == grid.Cells() && shownCompareCells == compareCells) {
        out.Int(kSameCells);
        SendOverlays();
        return;
    }
    shownCells = grid;
    shownCompareCells = compareCells;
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
    out.Int(static_cast<int>(compareCells.size()));
    for (const GridCell& cell : compareCells) {
        const PixelBox disc = CellDisc(cell.x, kGridCells - 1 - cell.y, logic.mapping());
        out.Int(disc.left);
        out.Int(disc.top);
        out.Int(disc.right);
        out.Int(disc.bottom);
    }
    out.Word(ToPixel(kCompareRingColour));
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
            // The page's labels are read by people of every eyesight: black or white, which
            // ever stands out more on the label.
            out.Word(ToPixel(ReadableTextColour(LabelColour(item.style))));
            out.Word(ToPixel(kMarkerCrossColour));
            out.Text(item.label);
            break;
        }
    }
}

}  // namespace gridwell::web
