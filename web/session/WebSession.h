#pragma once
#include <optional>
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
// operations for what changed, the figure's address among them.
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

    void PointerMoved(PointerKeys keys, int x, int y, bool onBoard);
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
    bool StepButtonsEnabled() const { return logic.StepsLeft(); }
    bool PreviousStepEnabled() const { return logic.CanStepBack(); }
    int StepsTaken() const { return logic.StepsTaken(); }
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
    void SendBoard();
    void SendOverlays();

    OutputQueue& out;
    MainWindowLogic logic{*this};
    bool pointerOnBoard = false;

    // What the controls hold.
    std::wstring status;
    std::wstring coordinates;
    std::vector<std::wstring> parameters;
    COLORREF swatch = 0;
    Overlays overlays;  // of the last drawing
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
