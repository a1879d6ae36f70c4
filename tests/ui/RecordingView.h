#pragma once
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"

namespace gridwell {

// Records what the logic asks of the window. Its board drawing asks the logic to prepare
// the drawing and composes the picture, as the real drawing does.
class RecordingView final : public MainWindowView {
public:
    void SetStatusText(const std::wstring& text) override {
        status = text;
        calls.push_back("status");
    }
    void SetCoordinatesText(const std::wstring& text) override {
        coordinates = text;
        calls.push_back("coords");
    }
    void ResetParameters() override {
        parameters.clear();
        calls.push_back("reset");
    }
    void AddParameter(const std::wstring& text) override {
        parameters.push_back(text);
        calls.push_back("param");
    }
    void EnableStepButtons(bool enabled) override {
        buttonCalls.push_back(enabled);
        calls.push_back(enabled ? "enable" : "disable");
    }
    void RedrawBoard() override {
        ++redraws;
        calls.push_back("redraw");
        if (!renderer) return;
        renderer->PrepareDrawing();
        overlays = ComposeOverlays(renderer->Snapshot(), false);
    }

    MainWindowLogic* renderer = nullptr;  // null: a drawing that never prepares
    Overlays overlays;  // of the last drawing
    std::wstring status;
    std::wstring coordinates;
    std::vector<std::wstring> parameters;
    std::vector<bool> buttonCalls;
    std::vector<std::string> calls;
    int redraws = 0;
};

}  // namespace gridwell
