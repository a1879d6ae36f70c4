#pragma once
#include <string>

#include "board/FigureRun.h"

namespace gridwell {

// The controls of the main window that its logic drives: the Current Status box and the
// Parameters list (which a run is played to), the coordinates line, the step buttons and
// the board.
class MainWindowView : public RunView {
public:
    virtual void SetCoordinatesText(const std::wstring& text) = 0;  // the coordinates line
    // "Next Step", then "Fast Forward".
    virtual void EnableStepButtons(bool enabled) = 0;
    // Draws the board at once, from what the logic shows; drawing changes nothing.
    virtual void RedrawBoard() = 0;
    // A figure's run has begun: its initialisation is shown and the buttons are enabled.
    // The desktop's window has nothing more to do then.
    virtual void RunBegan() {}

protected:
    ~MainWindowView() = default;
};

}  // namespace gridwell
