#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardScene.h"
#include "trace/StepTable.h"
#include "trace/Trace.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"
#include "web/session/FigureAddress.h"
#include "web/session/OutputQueue.h"
#include "web/session/WebColourDialog.h"

namespace gridwell::web {

// The keys of the focused board, as the page hands them on.
enum class BoardKey : std::uint32_t { Left = 1, Right = 2, Up = 3, Down = 4, Press = 5, Cancel = 6 };

// The files the page saves of the figure on the board.
enum class SaveKind : std::uint32_t { Png = 1, Svg = 2, Csv = 3, Markdown = 4 };

// The main window of the page: the window logic behind a view whose controls live in the
// page, and the page's teaching tools around it (the board by keyboard, play, typed
// figures, the step table, saving, comparing, predicting). The session keeps what each
// control shows and, at every Flush, sends the page the operations for what changed, the
// figure's address among them.
//
// Positions are in the window area's pixels, the page's stand-in for the client area.
// onBoard is the page's live knowledge of the pointer: whether its last event was over
// the board.
class WebSession final : public MainWindowView {
public:
    // The count of lit cells in a Board operation when the cells are the last picture's.
    static constexpr int kSameCells = -1;
    // Where the keyboard pointer starts on a board the mouse has not been over: cell (12, 12).
    static constexpr BoardPoint kKeyboardStart{260, 240};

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
    // The pointer left the page: the next picture has no pointer marker.
    void PointerLeft() { pointerOnBoard = false; }

    // The board by keyboard. Taking the focus puts the keyboard pointer where the mouse last
    // was on the board; the arrows move it a cell (`far`: five), Press presses the left
    // button there and releases it the next time, or takes the next step (a guess, when
    // predicting) while a figure runs; Cancel releases a pick where it began.
    void BoardFocused();
    void BoardLeft();
    void BoardKeyPressed(BoardKey key, bool far);

    // The buttons and the list. A step command whose button is disabled does nothing.
    void NextStep();
    void PreviousStep();
    void FastForward();
    void Clear();
    void SelectAlgorithm(int index);
    // Opens the figure of an address (location.hash). Anything else changes nothing on the
    // board and says, in the notice, that the address named no figure; the page gets the
    // board's own address back. Returns whether the address was one.
    bool OpenAddress(std::string_view fragment);

    // The colour command: the dialog opens with the current drawer's colour; OK gives the
    // chosen colour to that drawer and repaints the swatch and the board.
    void OpenColourDialog(const ColourDialogGeometry& geometry);
    WebColourDialog* ColourDialog() { return colourDialog ? &*colourDialog : nullptr; }
    void CloseColourDialog(bool ok);

    // Play: steps at the chosen speed until the figure ends; every other command pauses it.
    void Play();
    void PlayTick();
    void SetSpeed(int tenths);
    // A figure typed in cells, picked with the current algorithm, or the fields refused.
    void DrawTyped(const std::array<std::string, 4>& fields);
    void ShowSteps(bool shown);
    void Save(SaveKind kind);
    // The second algorithm to compare with the figure's, -1 for none.
    void CompareWith(int algorithm);
    void Predict(bool on);

    // Sends what changed since the last Flush.
    void Flush();

    const MainWindowLogic& Logic() const { return logic; }
    const std::wstring& Status() const { return status; }
    const std::wstring& Coordinates() const { return coordinates; }
    const std::vector<std::wstring>& Parameters() const { return parameters; }
    bool StepButtonsEnabled() const { return logic.StepsLeft(); }
    bool PreviousStepEnabled() const { return logic.CanStepBack(); }
    int StepsTaken() const { return logic.StepsTaken(); }
    bool Playing() const { return playing; }
    // The figure on the board and its step, as the page's address names it; none while the
    // board has no figure.
    std::optional<FigureAddress> CurrentAddress() const;
    // The page's fragment, "" for none.
    std::string Address() const {
        const std::optional<FigureAddress> address = CurrentAddress();
        return address ? FormatAddress(*address) : std::string();
    }

    // MainWindowView
    void SetStatusText(const std::wstring& text) override { status = text; }
    void SetCoordinatesText(const std::wstring& text) override { coordinates = text; }
    void ResetParameters() override;
    void AddParameter(const std::wstring& text) override { parameters.push_back(text); }
    // The step buttons follow the logic's StepsLeft, read at every Flush.
    void EnableStepButtons(bool) override {}
    void RedrawBoard() override;

private:
    // What a figure's first drawing works out once for it.
    void FigureBegan();
    void Compare();
    void Guess(BoardPoint at);
    // A pointer event at a board pixel of the keyboard pointer.
    void KeyboardMove(PointerKeys keys);
    int BoardX(BoardPoint p) const { return logic.boardRect().left + p.x; }
    int BoardY(BoardPoint p) const { return logic.boardRect().top + p.y; }

    void SendBoard();
    void SendOverlays();
    void SendTeaching();
    void SendStepRows();

    OutputQueue& out;
    MainWindowLogic logic{*this};
    bool pointerOnBoard = false;
    BoardPoint lastOnBoard = kKeyboardStart;  // where the mouse was last seen on the board

    // The board by keyboard.
    BoardPoint keyboardPointer = kKeyboardStart;
    bool keyboardPicking = false;
    BoardPoint keyboardPickStart;

    // What the controls hold.
    std::wstring status;
    std::wstring coordinates;
    std::vector<std::wstring> parameters;
    COLORREF swatch = 0;
    Overlays overlays;  // of the last drawing
    std::optional<WebColourDialog> colourDialog;
    std::string notice;
    int totalSteps = 0;  // of the figure on the board
    bool playing = false;
    int speed = 0;  // tenths of a step a second
    unsigned typedRefused = 0;
    std::string typedProblem;
    std::array<std::string, 4> typedFields;
    bool stepsShown = false;
    std::unique_ptr<trace::Recorder> rowSource;  // the figure's steps, as far as rows were asked
    std::vector<trace::StepRow> rows;
    int compareWith = -1;
    std::string comparison;
    std::vector<GridCell> compareCells;  // where the second algorithm ends
    bool predicting = false;
    int right = 0;
    int guesses = 0;
    struct SavedFile {
        std::string name;
        const char* type;
        std::string text;
    };
    std::optional<SavedFile> saved;

    // What the page shows of them.
    std::wstring shownStatus;
    std::wstring shownCoordinates;
    std::size_t shownFirstLine = 0;        // the Parameters list's lines on the page: from
    std::vector<std::wstring> shownLines;  // this one of the list, these
    bool parametersReset = false;
    int shownButtons = 0;
    COLORREF shownSwatch = kUnlitCell;
    int shownAlgorithm = 0;
    std::optional<FigureAddress> shownAddress;
    bool addressStale = false;  // sent again even when the same, to take back a bad one
    bool boardStale = false;
    std::optional<BoardGrid> shownCells;
    std::vector<GridCell> shownCompareCells;
    std::string shownNotice;
    std::string shownDescription;
    std::string shownLitCells;
    std::array<std::string, 4> shownFields;
    unsigned shownRefused = 0;
    std::string shownProblem;
    std::string shownPlay;
    std::size_t shownFirstRow = 0;  // the step table's rows from this one
    std::size_t shownRows = 0;      // up to this one
    std::string shownComparison;
    std::string shownScore;
};

}  // namespace gridwell::web
