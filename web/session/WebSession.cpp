#include "web/session/WebSession.h"

#include <algorithm>

#include "board/IdealFigure.h"
#include "colour/PickerPixels.h"
#include "trace/StepTable.h"
#include "ui/BoardText.h"
#include "web/session/BoardPicture.h"
#include "web/session/Embedding.h"
#include "web/session/ErrorChart.h"

namespace gridwell::web {
namespace {

// An address's figure to open, an address written without a colour in its algorithm's own.
FigureOrder OrderOf(const FigureAddress& a) {
    const COLORREF colour = a.colour.value_or(kAlgorithms[a.algorithm].drawer.color);
    FigureOrder order{a.algorithm, colour,   a.typed, a.from, a.to, a.first, a.second,
                      a.step,      a.vertices, {}};
    for (const FigureAddress& under : a.over) order.over.push_back(OrderOf(under));
    return order;
}

// The figure under a fill as the address names it.
FigureAddress AddressOf(const FigureOrder& o) {
    FigureAddress address{o.algorithm, o.from, o.to, o.step, o.colour, o.typed, o.first, o.second};
    address.vertices = o.vertices;
    return address;
}

constexpr const char* kEveryStepSaved = "; Save CSV or Save Markdown for every step.";
// The page's grid lines are darker than the desktop's: 3.4 to 1 against the board, which a
// projector and a phone in the sun still show.
constexpr COLORREF kPageGridLineColour = 0x8C8C8C;
constexpr const char* kTooManySteps =
    "This address names no figure: the figure would take more than 100000 steps.";
constexpr const char* kNoExercise = "This address names no exercise.";
constexpr const char* kNoFillExercise =
    "Plot it yourself takes a line, a circle or an ellipse: choose one of them.";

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
    out.Word(ToPixel(kPageGridLineColour));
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
    if (Marking()) {
        if (onBoard) exercise.Toggle(CellAt(at));
        return;
    }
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
    if (Marking()) {
        exercise.marks.ClearCells();
        return;
    }
    logic.RightButtonPressed();
    tools.right = tools.guesses = 0;
}

void WebSession::SetLabelMetrics(const LabelMetrics& metrics) {
    labels = metrics;
    // Before the start the first picture is yet to come.
    if (logic.boardRect().right > 0) boardStale = true;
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
        if (Marking()) exercise.Toggle(CellAt(keyboard.Pointer()));
        else if (tools.predicting) Guess(keyboard.Pointer());
        else NextStep();
        break;
    default: break;
    }
}

void WebSession::NextStep() {
    tools.playing = false;
    if (StepButtonsEnabled()) logic.NextStepCommand();
}

// The figure's last step read from its run: the same texts, cells and buttons as taking
// every step, without telling the page of each.
void WebSession::FastForward() {
    tools.playing = false;
    if (StepButtonsEnabled()) logic.GoToStep(logic.TotalSteps());
}

void WebSession::PreviousStep() {
    tools.playing = false;
    if (PreviousStepEnabled()) logic.StepBack();
}

void WebSession::GoToStep(int k) {
    tools.playing = false;
    if (!Marking()) logic.GoToStep(k);
}

void WebSession::GoToLine(int i) {
    if (logic.CurrentFigure() && i >= 0 && i < static_cast<int>(parameterLines))
        GoToStep(logic.Run().StepOfLine(static_cast<std::size_t>(i)));
}

void WebSession::Clear() {
    tools.playing = false;
    if (Marking()) {
        exercise.marks.ClearCells();
        return;
    }
    logic.ClearCommand();
    tools.right = tools.guesses = 0;
}

void WebSession::SelectAlgorithm(int index) {
    tools.playing = false;
    logic.SelectAlgorithm(index);
    if (exercise.on)
        OpenExercise({logic.algorithm(), exercise.choice.seed, exercise.choice.number});
}

bool WebSession::OpenAddress(std::string_view fragment) {
    // Whatever happens, the address as written gives way to the board's own.
    shown.address.Forget();
    shown.exerciseAddress.Forget();
    if (NamesAnExercise(fragment)) {
        const std::optional<ExerciseChoice> chosen = ParseExerciseAddress(fragment);
        notice = chosen ? "" : kNoExercise;
        if (chosen) OpenExercise(*chosen);
        return chosen.has_value();
    }
    if (NamesEmbeddedBoard(fragment)) {
        embedded = true;
        notice.clear();
        return true;
    }
    const std::optional<FigureAddress> opened = ParseAddress(fragment);
    if (!opened) {
        notice = AddressProblem(fragment);
        return false;
    }
    const COLORREF colour = opened->colour.value_or(kAlgorithms[opened->algorithm].drawer.color);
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
    embedded = opened->embed;
    swatch = colour;
    // The tools the address names come with the figure.
    tools.compareWith = opened->compare;
    tools.predicting = opened->predict;
    tools.stepsShown = opened->steps;
    tools.Compare(logic);
    boardStale = true;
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

void WebSession::Play() { tools.playing = !tools.playing && StepButtonsEnabled(); }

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
    if (logic.CurrentFigure() && !Marking()) tools.saved = TeachingTools::FileOf(logic, kind);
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

GridCell WebSession::CellAt(BoardPoint at) const {
    return {logic.mapping().NearestCellX(at.x), logic.mapping().NearestCellY(at.y)};
}

void WebSession::Guess(BoardPoint at) {
    if (!logic.StepsLeft()) return;
    tools.playing = false;
    const GridCell cell = CellAt(at);
    logic.NextStepCommand();
    const std::vector<GridCell>& lit = logic.LastStepCells();
    const bool right = std::find(lit.begin(), lit.end(), cell) != lit.end();
    ++tools.guesses;
    if (right) ++tools.right;
    tools.guess = TeachingTools::Guess{cell, right, logic.StepsTaken()};
}

void WebSession::ExerciseMode(bool on, std::uint32_t seed) {
    tools.playing = false;
    if (on == exercise.on) return;
    exercise.on = on;
    if (on) {
        OpenExercise({logic.algorithm(), seed, 1});
    } else {
        exercise.onBoard = false;
        boardStale = true;  // a comparison's rings may show again
    }
}

void WebSession::OpenExercise(const ExerciseChoice& choice) {
    tools.playing = false;
    exercise.on = true;
    if (logic.algorithm() != choice.algorithm) logic.SelectAlgorithm(choice.algorithm);
    // A fill has no exercises: the mode waits, the board as it is, for a line, a circle or
    // an ellipse.
    if (!TakesExercises(choice.algorithm)) {
        exercise.onBoard = false;
        return;
    }
    exercise.Choose(choice);
    // A sheet's figure takes at most 20 steps: it is never refused.
    openingExercise = true;
    logic.PickTypedFigure(exercise.first, exercise.second);
    openingExercise = false;
}

bool WebSession::ExerciseShown() const {
    return exercise.on && exercise.onBoard && logic.CurrentFigure().has_value();
}

void WebSession::CheckExercise() {
    if (!Marking()) return;
    exercise.Check(logic.Run().GridAfter(logic.Run().Steps()));
    gradeToSay = true;
    boardStale = true;  // a comparison's rings show now
}

void WebSession::NextExerciseFigure() {
    if (exercise.on && TakesExercises(logic.algorithm()))
        OpenExercise(NextExercise(exercise.choice));
}

void WebSession::ClearExercises() {
    exercise.total = {};
    exercise.figures = 0;
    if (exercise.on && TakesExercises(logic.algorithm())) OpenExercise(exercise.choice);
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
    ++figuresBegun;
    exercise.onBoard = openingExercise;
    chartStale = true;
    tools.FigureBegan(logic);
    notice.clear();
    shown.stepRows.Emptied();  // the table is the new figure's
}

std::optional<FigureAddress> WebSession::CurrentAddress() const {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    if (!figure) return std::nullopt;
    FigureAddress address{figure->algorithm,    figure->from,          figure->to,
                          figure->StepsTaken(), logic.currentDrawer().color, figure->typed,
                          figure->first,        figure->second,        tools.compareWith,
                          tools.predicting,     tools.stepsShown,      figure->vertices, {}};
    for (const FigureOrder& under : figure->over) address.over.push_back(AddressOf(under));
    address.embed = embedded;
    return address;
}

void WebSession::Flush() {
    // Without a figure there is nothing to compare.
    if (!logic.CurrentFigure()) {
        if (!tools.compareCells.empty()) boardStale = true;
        tools.compareCells.clear();
        tools.comparison.clear();
    }
    // A guess is marked while its step is shown.
    if (tools.guess && (!logic.CurrentFigure() || tools.guess->step != logic.StepsTaken())) {
        tools.guess.reset();
        boardStale = true;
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
    // An exercise not yet checked shows nothing of its run.
    const std::wstring& statusShown = Marking() ? std::wstring() : status;
    if (shown.status.Changed(statusShown)) {
        out.Begin(Op::Status);
        out.Text(statusShown);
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
        // An exercise being marked shows nothing of its run, nor of another algorithm's.
        const std::vector<GridCell> none;
        const std::vector<GridCell>& rings = Marking() ? none : tools.compareCells;
        const std::vector<GridCell>& lastStep = logic.LastStepCells();
        const bool sameCells = !shown.cells.Changed({logic.grid(), lastStep, rings});
        std::optional<std::pair<GridCell, bool>> guess;
        if (tools.guess) guess = {tools.guess->cell, tools.guess->right};
        SendBoard(out, {logic.grid(), lastStep, rings, overlays, logic.mapping(), labels, guess},
                  sameCells);
        boardStale = false;
    }
    SendAddress();
}

// The exercise's address while its figure is on the board, else the figure's.
void WebSession::SendAddress() {
    if (ExerciseShown()) {
        shown.address.Forget();  // the figure's goes again once the exercise's is gone
        SendChanged(out, Op::Address, FormatExerciseAddress(exercise.choice),
                    shown.exerciseAddress);
        return;
    }
    shown.exerciseAddress.Forget();
    const std::optional<FigureAddress> address = CurrentAddress();
    if (shown.address.Changed(address)) {
        std::string text;
        if (address) text = FormatAddress(*address);
        else if (embedded) text = kEmbeddedBoard;
        out.Begin(Op::Address);
        out.Text(text);
    }
    SendEmbedding();
}

// The embedded page's title and its link to the figure in a full page; the help's snippet
// that frames the figure as it is now.
void WebSession::SendEmbedding() {
    std::optional<FigureAddress> address = CurrentAddress();
    if (!shown.embedding.Changed({embedded, address, pageAddress})) return;
    const std::string title = EmbeddedTitle(FigureName(logic));
    std::string framed = pageAddress + std::string(kEmbeddedBoard);
    std::string full = pageAddress;
    if (address) {
        address->embed = true;
        framed = pageAddress + FormatAddress(*address);
        address->embed = false;
        full += FormatAddress(*address);
    }
    out.Begin(Op::Embed);
    out.Int(embedded);
    out.Text(embedded ? title : std::string());
    out.Text(full);
    out.Text(FrameSnippet(framed, title));
}

// A step sends one line and a step back none: the lines still shown stay.
void WebSession::SendParameters() {
    const ShownWindow::Change change = shown.parameters.Update(Marking() ? 0 : parameterLines);
    if (change.moved) {
        out.Begin(Op::ResetParameters);
        out.Int(static_cast<int>(change.first));
        out.Int(static_cast<int>(change.kept));
        out.Text(change.first == 0 ? std::string()
                                   : "The list leaves out its first " +
                                         std::to_string(change.first) + " lines" +
                                         kEveryStepSaved);
    }
    for (std::size_t i = change.first + change.kept; i < change.first + change.kept + change.added;
         ++i) {
        out.Begin(Op::AddParameter);
        out.Text(logic.Run().ListLine(i));
    }
}

void WebSession::SendTeaching() {
    if (!logic.StepsLeft()) tools.playing = false;
    SendChanged(out, Op::Notice, notice, shown.notice);
    SendProgress();
    const std::pair<std::string, std::string> boardText =
        Marking() ? exercise.BoardText()
                  : std::pair{DescribeBoard(logic, pointerOnBoard), LitCellsText(logic.grid())};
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
    const bool playable = StepButtonsEnabled();
    if (shown.play.Changed(std::to_string(tools.playing) + std::to_string(playable) +
                           SpeedText(tools.speed))) {
        out.Begin(Op::Play);
        out.Int(tools.playing);
        out.Int(playable);
        out.Int(StepInterval(tools.speed));
        out.Text(SpeedText(tools.speed));
    }
    if (shown.tools.Changed({tools.compareWith, tools.predicting, tools.stepsShown})) {
        out.Begin(Op::Tools);
        out.Int(tools.compareWith);
        out.Int(tools.predicting);
        out.Int(tools.stepsShown);
    }
    SendStepRows();
    SendChanged(out, Op::Comparison, Marking() ? "" : tools.comparison, shown.comparison);
    SendChanged(out, Op::Score, tools.predicting ? ScoreText(tools.right, tools.guesses) : "",
                shown.score);
    if (tools.saved) {
        out.Begin(Op::Save);
        out.Text(tools.saved->name);
        out.Text(tools.saved->type);
        out.Text(tools.saved->text);
        tools.saved.reset();
    }
    SendWhy();
    SendExercise();
}

// The current step's why, and the chart of the figure's errors with the step marked on it.
void WebSession::SendWhy() {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    const bool run = figure && !Marking();
    const int step = run ? figure->StepsTaken() : 0;
    SendChanged(out, Op::Why, run ? std::string(logic.Run().Why(step)) : "", shown.why);
    // A fill has no ideal figure to chart its cells' distance from.
    const bool charted = run && HasIdealFigure(kAlgorithms[logic.algorithm()].shape);
    if (shown.charted.Changed(charted) || (charted && chartStale)) {
        SendErrorChart(out, charted ? &logic.Run() : nullptr);
        shown.errorStep.Forget();  // the new chart marks no step yet
    }
    if (charted) chartStale = false;
    const ChartMark mark = charted ? MarkStep(logic.Run(), step) : ChartMark{};
    if (shown.errorStep.Changed(mark)) {
        out.Begin(Op::ErrorStep);
        out.Int(mark.bar);
        out.Text(mark.text);
    }
}

void WebSession::SendExercise() {
    const bool onBoard = ExerciseShown();
    const int state = !onBoard ? 0 : exercise.grade ? 2 : 1;
    const std::string figure =
        onBoard                             ? exercise.FigureText()
        : !exercise.on                      ? ""
        : !TakesExercises(logic.algorithm()) ? kNoFillExercise
                                            : "No exercise on the board: New figure gives one.";
    const std::string grade = state == 2 ? GradeText(*exercise.grade) : "";
    const std::string total = exercise.TotalText();
    if (shown.exercise.Changed(std::to_string(exercise.on) + std::to_string(state) + figure +
                               "\n" + grade + "\n" + total)) {
        out.Begin(Op::Exercise);
        out.Int(exercise.on);
        out.Int(state);
        out.Text(figure);
        out.Text(grade);
        out.Text(total);
    }
    const FigureRun& run = logic.Run();
    const BoardGrid picture =
        !onBoard ? BoardGrid()
                 : exercise.Picture(exercise.grade ? run.GridAfter(run.Steps()) : BoardGrid());
    if (shown.marks.Changed(picture)) {
        out.Begin(Op::Marks);
        out.Int(picture.LitCount());
        picture.ForEachLit([&](int x, int y, COLORREF kind) {
            const PixelBox disc = CellDisc(x, y, logic.mapping());
            for (const int side : {disc.left, disc.top, disc.right, disc.bottom}) out.Int(side);
            out.Word(kind);
        });
    }
}

// "Step k of n", and what a screen reader is told: every step the figure reaches, however
// it got there (while Play is too fast for that, the step where it stops), else a status
// text that came without a step, as a refusal does.
void WebSession::SendProgress() {
    // An exercise being marked tells nothing of its run, not even its steps.
    const bool running = logic.CurrentFigure().has_value() && !Marking();
    const int k = logic.StepsTaken();
    const int steps = logic.TotalSteps();
    const std::string text =
        running ? "Step " + std::to_string(k) + " of " + std::to_string(steps) : std::string();
    if (shown.progress.Changed({k, steps, text})) {
        out.Begin(Op::Progress);
        out.Int(k);
        out.Int(steps);
        out.Text(text);
    }
    const std::pair<int, int> reached{figuresBegun, running ? k : -1};
    const bool moved = reached != lastReached;
    lastReached = reached;
    std::string said;
    if (reached != announced && running && !tools.PlayingFast()) {
        said = StepAnnouncement(logic);
        // A guess took the step: it is said how it went.
        if (tools.guess && moved && tools.guess->step == k) {
            const GridCell cell = tools.guess->cell;
            said += ". Guess (" + std::to_string(cell.x) + "," + std::to_string(cell.y) + "): " +
                    (tools.guess->right ? "right, " : "wrong, ") +
                    ScoreText(tools.right, tools.guesses);
        }
        announced = reached;
    } else if (statusWrites != statusWritesSaid && !moved) {
        for (wchar_t c : status)
            if (c != L'\r') said += c == L'\n' ? ' ' : static_cast<char>(c < 0x80 ? c : '?');
    }
    if (!running) announced = reached;
    statusWritesSaid = statusWrites;
    // A check is said with its grade first, then the step its run shows.
    if (gradeToSay && exercise.grade)
        said = GradeText(*exercise.grade) + (said.empty() ? "" : ". " + said);
    gradeToSay = false;
    if (said.empty()) return;
    out.Begin(Op::Announce);
    out.Text(said);
}

// The table holds the initialisation's row and a row per step taken, each the trace tool's
// row of the figure's recorded run.
void WebSession::SendStepRows() {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    const std::size_t wanted = figure && tools.stepsShown && !Marking()
                                   ? static_cast<std::size_t>(figure->StepsTaken()) + 1
                                   : 0;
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
        out.Text(CellsText(row.cells));
        out.Text(row.explanation);
        out.Text(row.parameters);
        out.Text(logic.Run().Why(step));
    }
    out.Int(static_cast<int>(wanted) - 1);
    out.Text(change.first == 0 ? std::string()
                               : "The table shows steps " + std::to_string(change.first) +
                                     " to " + std::to_string(wanted - 1) + kEveryStepSaved);
}

}  // namespace gridwell::web
