/*
 * Routes the page's pointer, keyboard, button, address and tool events to the window logic, or to
 * the exercise and teaching tools when they claim them. On a board press an unchecked exercise
 * comes first, a prediction of the next step second, and ordinary picking takes the rest. The
 * logic calls back through the view methods at the end, which note what has changed in counters
 * and flags such as boardStale for the next Flush. Start writes the grid and the algorithm list to
 * the queue, after initialising the logic that holds the board's rectangle and mapping.
 */
#include "web/session/WebSession.h"

#include <algorithm>

#include "colour/PickerPixels.h"
#include "web/session/BoardPicture.h"
#include "web/session/Embedding.h"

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

// The page's grid lines are darker than the desktop's: 3.4 to 1 against the board, which a
// projector and a phone in the sun still show.
constexpr COLORREF kPageGridLineColour = 0x8C8C8C;
constexpr const char* kTooManySteps =
    "This address names no figure: the figure would take more than 100000 steps.";
constexpr const char* kNoExercise = "This address names no exercise.";

}  // namespace

// The queue is held by reference and must outlive the session.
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
    // Kept relative to the board's corner: with the corner at (10, 40), a pointer at (25, 60) is
    // stored as (15, 20). Off the board the last place stays, for BoardFocused to start from.
    if (onBoard) lastOnBoard = {x - logic.boardRect().left, y - logic.boardRect().top};
    logic.PointerMoved(keys, x, y);
}

void WebSession::LeftButtonPressed(int x, int y, bool onBoard) {
    pointerOnBoard = onBoard;
    const BoardPoint at{x - logic.boardRect().left, y - logic.boardRect().top};
    // While marking, a press off the board is dropped as well and does not reach the logic.
    if (Marking()) {
        if (onBoard) exercise.Toggle(CellAt(at));
        return;
    }
    if (tools.predicting && onBoard && logic.state() == BoardState::Running) {
        Guess(at);
        return;
    }
    // Pressing the board of a running figure leaves Play going; in other states the press belongs
    // to a pick and stops it.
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
    // The flag has to fall before RedrawBoard, which composes the overlays with it; otherwise they
    // would still be made for a pointer on the board.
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
    // Jumping is shut while marking, since the cells the run lights are the exercise's answer.
    if (!Marking()) logic.GoToStep(k);
}

void WebSession::GoToLine(int i) {
    // With three lines listed, i may be 0 to 2; anything else is ignored. The step goes through
    // the session's GoToStep, not the logic's, so that playing stops and marking still blocks the
    // jump.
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

// Tries three kinds of address in turn: an exercise, the embedded board, a figure. For a figure,
// the tools, swatch and embedding are set only once the logic has accepted it, so a refused one
// leaves them alone.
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
    // Lowered before OpenFigure, as a redraw called back from the logic reads this flag for its
    // overlays. A refusal puts the old value back.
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
        // Read before the reset below destroys the dialog that holds it.
        const COLORREF chosen = colourDialog->Colour();
        logic.SetDrawingColour(chosen);
        // The whole window is repainted: the swatch and the board.
        swatch = chosen;
        RedrawBoard();
    }
    colourDialog.reset();
}

// A toggle: it stops playing whatever the state, but starts only if a step can be taken, which
// rules out a finished run and an exercise still being marked.
void WebSession::Play() { tools.playing = !tools.playing && StepButtonsEnabled(); }

void WebSession::PlayTick() {
    if (!tools.playing) return;
    // Calls the logic directly, because the session's NextStep would end playing. With one step
    // left the tick takes it, StepsLeft turns false and playing ends by itself; a tick arriving
    // later returns above.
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
        // The logic turned down the figure as a whole, so no single field is to blame: a polygon
        // marks its vertices field, other shapes the four fields of bits 0 to 3.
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

// Takes the next step and scores the cell against what it lit, so a guess costs a step whether
// right or wrong. A step may light several cells, and hitting one of them is enough. With 3 right
// of 4, a miss gives 3 of 5.
void WebSession::Guess(BoardPoint at) {
    if (!logic.StepsLeft()) return;
    tools.playing = false;
    const GridCell cell = CellAt(at);
    logic.NextStepCommand();
    const std::vector<GridCell>& lit = logic.LastStepCells();
    const bool right = std::find(lit.begin(), lit.end(), cell) != lit.end();
    ++tools.guesses;
    if (right) ++tools.right;
    // StepsTaken is read after the step, so the guess carries the number of the step it was about.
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
    // The logic's SelectAlgorithm, not the session's, which with the mode on would first open the
    // former choice's exercise.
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
    // onBoard alone is not enough: Clear leaves it set, and CurrentFigure then tells that the
    // exercise's figure is gone.
    return exercise.on && exercise.onBoard && logic.CurrentFigure().has_value();
}

void WebSession::CheckExercise() {
    if (!Marking()) return;
    // Graded against the grid after the run's last step, whatever step the board is at.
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
    // parameterLines is unsigned, so the count is capped before subtracting: dropping 5 from 2
    // lines leaves 0 instead of wrapping round.
    parameterLines -= std::min<std::size_t>(count, parameterLines);
    shown.parameters.Shrunk(parameterLines);
}

void WebSession::RedrawBoard() {
    overlays = ComposeOverlays(logic.Snapshot(), pointerOnBoard);
    boardStale = true;
}

void WebSession::RunBegan() {
    ++figuresBegun;
    // True only for the figure OpenExercise is picking at this moment. A figure begun in another
    // way finds the flag false, which ends the exercise's hold on the board.
    exercise.onBoard = openingExercise;
    chartStale = true;
    tools.FigureBegan(logic);
    notice.clear();
    shown.stepRows.Emptied();  // the table is the new figure's
}

}  // namespace gridwell::web
