// What the session sends the page at a flush: each operation whose content differs from
// what the page shows, as its mirror remembers it.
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

// The figure under a fill as the address names it.
FigureAddress AddressOf(const FigureOrder& o) {
    FigureAddress address{o.algorithm, o.from, o.to, o.step, o.colour, o.typed, o.first, o.second};
    address.vertices = o.vertices;
    return address;
}

constexpr const char* kEveryStepSaved = "; Save CSV or Save Markdown for every step.";
constexpr const char* kNoFillExercise =
    "Plot it yourself takes a line, a circle or an ellipse: choose one of them.";

// Sends a text operation when its text differs from what the page shows.
void SendChanged(OutputQueue& out, Op op, const std::string& text, Shown<std::string>& shown) {
    if (!shown.Changed(text)) return;
    out.Begin(op);
    out.Text(text);
}

}  // namespace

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
