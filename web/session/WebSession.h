#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardScene.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"
#include "web/session/FigureAddress.h"
#include "web/session/OutputQueue.h"
#include "web/session/WebColourDialog.h"

namespace gridwell::web {

// The main window of the page: the window logic behind a view whose controls live in the
// page. The session keeps what each control shows and, at every Flush, sends the page the
// operations for what changed. It also keeps what the desktop has no need of: the figure
// as it was begun, so that a step can be taken back and a figure handed on as an address.
//
// Positions are in the window area's pixels, the page's stand-in for the client area.
// onBoard is the page's live knowledge of the pointer: whether its last event was over
// the board.
class WebSession final : public MainWindowView {
public:
    // The count of lit cells in a Board operation when the cells are the last picture's.
    static constexpr int kSameCells = -1;

    explicit WebSession(OutputQueue& out);
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // The window's set-up and first picture; (boardLeft, boardTop) is the board's corner.
    void Start(int boardLeft, int boardTop);

    void PointerMoved(unsigned keys, int x, int y, bool onBoard);
    void LeftButtonPressed(int x, int y, bool onBoard);
    void LeftButtonReleased(int x, int y, bool onBoard);
    void RightButtonPressed(bool onBoard);
    // The pointer left the page: the next picture has no pointer marker.
    void PointerLeft() { pointerOnBoard = false; }

    // The buttons and the list. A step command whose button is disabled does nothing.
    void NextStep();
    void PreviousStep();
    void FastForward();
    void Clear();
    void SelectAlgorithm(int index);
    // Restores the figure of an address (location.hash); false, with nothing touched, for
    // anything that is not one.
    bool OpenAddress(std::string_view fragment);

    // The colour command: the dialog opens with the current drawer's colour; OK gives the
    // chosen colour to that drawer and repaints the swatch and the board.
    void OpenColourDialog(const ColourDialogGeometry& geometry);
    WebColourDialog* ColourDialog() { return colourDialog ? &*colourDialog : nullptr; }
    void CloseColourDialog(bool ok);

    // Sends what changed since the last Flush.
    void Flush();

    const MainWindowLogic& Logic() const { return logic; }
    const std::wstring& Status() const { return status; }
    const std::wstring& Coordinates() const { return coordinates; }
    const std::vector<std::wstring>& Parameters() const { return parameters; }
    bool StepButtonsEnabled() const { return stepButtons; }
    bool PreviousStepEnabled() const;
    int StepsTaken() const;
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
    void EnableStepButtons(bool enabled) override { stepButtons = enabled; }
    void RedrawBoard() override;

private:
    // The figure as it was picked: its points as pressed and released (before the drawing
    // snaps a circle's or an ellipse's onto the drawer's figure) and the colour each step
    // was taken in. Two equal points make one too, with no run.
    struct Figure {
        BoardPoint from;
        BoardPoint to;
        std::vector<COLORREF> stepColours;  // the colour each step was taken in
    };

    // Steps taken from the Parameters list: every step appends exactly one line to the
    // drawer's "[Init]:" line.
    void RecordSteps(COLORREF colour);
    // Picks the figure again as a user would and takes `steps` steps (fewer when the
    // figure ends first), step i in colours[i] when colours are given.
    void Replay(BoardPoint from, BoardPoint to, int steps, std::span<const COLORREF> colours);
    void SendBoard();
    void SendOverlays();

    OutputQueue& out;
    MainWindowLogic logic{*this};
    int algorithm = 0;  // the row of the algorithm list that is current
    bool pointerOnBoard = false;

    // What the controls hold.
    std::wstring status;
    std::wstring coordinates;
    std::vector<std::wstring> parameters;
    bool stepButtons = false;
    COLORREF swatch = 0;
    Overlays overlays;  // of the last drawing
    std::optional<Figure> figure;
    std::optional<WebColourDialog> colourDialog;

    // What the page shows of them.
    std::wstring shownStatus;
    std::wstring shownCoordinates;
    std::size_t shownParameters = 0;
    bool parametersReset = false;
    int shownButtons = 0;
    COLORREF shownSwatch = kUnlitCell;
    int shownAlgorithm = 0;
    std::optional<FigureAddress> shownAddress;
    bool boardStale = false;
    std::optional<BoardGrid> shownCells;
};

}  // namespace gridwell::web
