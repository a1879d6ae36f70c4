#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardScene.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"
#include "web/session/BoardKeyboard.h"
#include "web/session/Exercise.h"
#include "web/session/FigureAddress.h"
#include "web/session/OutputQueue.h"
#include "web/session/PageMirror.h"
#include "web/session/TeachingTools.h"
#include "web/session/WebColourDialog.h"

namespace gridwell::web {

// The main window of the page: the window logic behind a view whose controls live in the
// page, and the page's teaching tools around it. The session routes each input to the
// logic or a tool, keeps what each control holds and, at every Flush, sends the page the
// operations for what changed, the figure's address among them (SessionFlush.cpp).
//
// Positions are in the window area's pixels, the page's stand-in for the client area.
// onBoard is the page's live knowledge of the pointer: whether its last event was over
// the board.
class WebSession final : public MainWindowView {
public:
    explicit WebSession(OutputQueue& out);
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // The window's set-up and first picture; (boardLeft, boardTop) is the board's corner.
    void Start(int boardLeft, int boardTop);

    void PointerMoved(PointerKeys keys, int x, int y, bool onBoard);
    // With predicting on, a press on the board while a figure runs is a guess.
    void LeftButtonPressed(int x, int y, bool onBoard);
    void LeftButtonReleased(int x, int y, bool onBoard);
    void RightButtonPressed(bool onBoard);
    // Enter and Escape on the page: a polygon being picked closes, or is dropped.
    void FinishPick() { logic.FinishPick(); }
    void CancelPick() { logic.CancelPick(); }
    // The pointer left the page: the next picture has no pointer marker.
    void PointerLeft() { pointerOnBoard = false; }
    // How large the page draws the labels' text; the board is drawn again with it.
    void SetLabelMetrics(const LabelMetrics& metrics);

    // The board by keyboard (see BoardKeyboard): the focus puts its pointer where the mouse
    // last was on the board; Press while a figure runs takes the next step, or guesses it.
    void BoardFocused();
    void BoardLeft();
    void BoardKeyPressed(BoardKey key, bool far);

    // The buttons and the list. A step command whose button is disabled does nothing.
    void NextStep();
    void PreviousStep();
    void FastForward();
    // The scrubber or a step table's row: the figure shown after step k. A Parameters line:
    // the step that added the list's line i.
    void GoToStep(int k);
    void GoToLine(int i);
    void Clear();
    void SelectAlgorithm(int index);
    // Opens the figure of an address (location.hash). Anything else changes nothing on the
    // board and says, in the notice, that the address named no figure; the page gets the
    // board's own address back. The address of an embedded board (kEmbeddedBoard) embeds
    // the page and leaves the board as it is. Returns whether the address was one.
    bool OpenAddress(std::string_view fragment);
    // The page's own address without its fragment, which its links and frames point to.
    void SetPageAddress(std::string_view address) { pageAddress = address; }

    // The colour command: the dialog opens with the current drawer's colour; OK gives the
    // chosen colour to that drawer and repaints the swatch and the board.
    void OpenColourDialog(const ColourDialogGeometry& geometry);
    WebColourDialog* ColourDialog() { return colourDialog ? &*colourDialog : nullptr; }
    void CloseColourDialog(bool ok);

    // The teaching tools (see TeachingTools).
    void Play();
    void PlayTick();
    void SetSpeed(int tenths);
    // A figure typed in cells, picked with the current algorithm, or the fields refused.
    void DrawTyped(const TypedFields& fields);
    void ShowSteps(bool shown) { tools.stepsShown = shown; }
    void Save(SaveKind kind);
    // The second algorithm to compare with the figure's, -1 for none.
    void CompareWith(int algorithm);
    void Predict(bool on);

    // Plot it yourself (see Exercise). On: exercise 1 of `seed` for the current algorithm,
    // its run not shown until it is checked; a press on the board or Enter there marks a
    // cell, a right click or Clear takes the marks away, the step commands wait. Off: the
    // figure stays as an ordinary one.
    void ExerciseMode(bool on, std::uint32_t seed);
    // Grades the marks; the run is then shown and stepped as any other.
    void CheckExercise();
    void NextExerciseFigure();
    // The total starts again, and the figure on the board unmarked.
    void ClearExercises();

    // Sends what changed since the last Flush.
    void Flush();

    const MainWindowLogic& Logic() const { return logic; }
    bool StepButtonsEnabled() const { return logic.StepsLeft() && !Marking(); }
    bool PreviousStepEnabled() const { return logic.CanStepBack() && !Marking(); }
    int StepsTaken() const { return logic.StepsTaken(); }
    bool Playing() const { return tools.playing; }
    // The figure on the board and its step, as the page's address names it; none while the
    // board has no figure.
    std::optional<FigureAddress> CurrentAddress() const;

    // MainWindowView
    void SetStatusText(const std::wstring& text) override {
        status = text;
        ++statusWrites;
    }
    void SetCoordinatesText(const std::wstring& text) override { coordinates = text; }
    void ResetParameters() override;
    void AddParameter(const std::wstring&) override { ++parameterLines; }
    void DropParameters(int count) override;
    // The step buttons follow the logic's StepsLeft, read at every Flush.
    void EnableStepButtons(bool) override {}
    void RedrawBoard() override;
    void RunBegan() override;

private:
    void Guess(BoardPoint at);
    GridCell CellAt(BoardPoint at) const;
    void OpenExercise(const ExerciseChoice& choice);
    // The exercise's figure is on the board; not yet checked, its run is not shown.
    bool ExerciseShown() const;
    bool Marking() const { return ExerciseShown() && !exercise.grade; }
    void SendAddress();
    void SendWhy();
    void SendExercise();
    void SendWindow();
    void SendParameters();
    void SendTeaching();
    void SendStepRows();
    void SendProgress();
    void SendEmbedding();

    OutputQueue& out;
    MainWindowLogic logic{*this, kAlgorithms};  // every algorithm, the desktop's five first
    BoardKeyboard keyboard{logic};
    TeachingTools tools;
    Exercise exercise;
    bool openingExercise = false;  // the figure begun now is the exercise's
    bool chartStale = false;       // a new figure: its errors are charted anew
    bool gradeToSay = false;       // an exercise was checked: its grade is said
    bool pointerOnBoard = false;
    BoardPoint lastOnBoard = BoardKeyboard::kStart;  // where the mouse was last seen on it

    // What the controls hold.
    std::wstring status;
    std::wstring coordinates;
    // The Parameters list: its lines are those of the figure's run (the logic fills the
    // list only from the run), so that a jump over a hundred thousand steps copies no text.
    std::size_t parameterLines = 0;
    COLORREF swatch = 0;
    Overlays overlays;  // of the last drawing
    LabelMetrics labels;
    bool boardStale = false;
    std::optional<WebColourDialog> colourDialog;
    std::string notice;
    int figuresBegun = 0;  // tells one figure's steps from another's
    std::pair<int, int> announced{0, -1};    // the figure and step said last
    std::pair<int, int> lastReached{0, -1};  // and those shown at the last Flush
    int statusWrites = 0;  // every status text written, the same one again too
    int statusWritesSaid = 0;

    // Shown in another page's frame, as the address said (embed=1).
    bool embedded = false;
    std::string pageAddress;

    PageMirror shown;
};

}  // namespace gridwell::web
