#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"

namespace gridwell {

// The main window's controls for tests and benchmarks: records what the logic asks of the
// window, in order, and, with a logic to read, draws the board as the real drawing does
// (composing the picture from the logic's snapshot, which changes nothing).
class RecordingView final : public MainWindowView {
public:
    void SetStatusText(const std::wstring& text) override {
        status = text;
        statuses.push_back(text);
        Record("status");
    }
    void SetCoordinatesText(const std::wstring& text) override {
        coordinates = text;
        Record("coords");
    }
    void ResetParameters() override {
        parameters.clear();
        Record("reset");
    }
    void AddParameter(const std::wstring& text) override {
        parameters.push_back(text);
        Record("param");
    }
    void DropParameters(int count) override {
        parameters.resize(parameters.size() - std::min<std::size_t>(count, parameters.size()));
        Record("drop");
    }
    void EnableStepButtons(bool enabled) override {
        buttonCalls.push_back(enabled);
        stepButtonsEnabled = enabled;
        Record(enabled ? "enable" : "disable");
    }
    void RedrawBoard() override {
        ++redraws;
        Record("redraw");
        Draw();
    }
    // The picture of the board, as a drawing (or a background erase) composes it.
    void Draw() { Draw(pointerOnBoard); }
    void Draw(bool pointerIsOnBoard) {
        if (logic) overlays = ComposeOverlays(logic->Snapshot(), pointerIsOnBoard);
    }
    // Forgets the calls and statuses recorded so far.
    void StartOver() {
        calls.clear();
        statuses.clear();
    }

    const MainWindowLogic* logic = nullptr;  // null: a drawing that draws nothing
    bool pointerOnBoard = false;             // where the live pointer is, for the drawing
    // Called after each call is recorded, with its name: a window system may draw inside
    // any of them.
    std::function<void(const std::string& call)> hook;

    Overlays overlays;  // of the last drawing
    std::wstring status;
    std::wstring coordinates;
    std::vector<std::wstring> parameters;
    std::vector<std::wstring> statuses;  // every status text written, in order
    std::vector<bool> buttonCalls;
    bool stepButtonsEnabled = false;  // as the template creates them
    std::vector<std::string> calls;
    int redraws = 0;

private:
    void Record(const std::string& call) {
        calls.push_back(call);
        if (hook) hook(call);
    }
};

}  // namespace gridwell
