#pragma once
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"

namespace gridwell {

// Records what the logic asks of the window. Its board drawing does to the logic what the
// real drawing does: starts the run in Picked and puts a running circle or ellipse on the
// drawer's points.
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
        if (renderer) ComposeOverlays(*renderer, false);
    }

    MainWindowLogic* renderer = nullptr;  // null: drawing leaves the logic alone
    std::wstring status;
    std::wstring coordinates;
    std::vector<std::wstring> parameters;
    std::vector<bool> buttonCalls;
    std::vector<std::string> calls;
    int redraws = 0;
};

}  // namespace gridwell
