#pragma once
#include <string>

namespace gridwell {

// The controls of the main window that its logic drives.
class MainWindowView {
public:
    virtual void SetStatusText(const std::wstring& text) = 0;  // Current Status, whole text
    virtual void SetCoordinatesText(const std::wstring& text) = 0;  // the coordinates line
    virtual void ResetParameters() = 0;                        // Parameters list emptied
    virtual void AddParameter(const std::wstring& text) = 0;   // one line appended
    // "Next Step", then "Fast Forward".
    virtual void EnableStepButtons(bool enabled) = 0;
    // Draws the board at once. A drawing in state Picked starts the run (BeginRun).
    virtual void RedrawBoard() = 0;

protected:
    ~MainWindowView() = default;
};

}  // namespace gridwell
