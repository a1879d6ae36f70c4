#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "colour/ColorSelModel.h"

namespace gridwell {

// The colour dialog's sliders and fields for tests and soaks, behaving as the real
// controls do: a slider keeps its position within its range and stays silent, a field
// reports every new text before the setter returns. It records what the model asked of
// it, and whether each field's text is the user's (typed, not rewritten since).
class FakeColourControls final : public ColorSelControls {
public:
    void SetTrackbarPos(int channel, int position) override {
        positions[channel] = std::clamp(position, 0, kTrackbarMax[channel]);
        calls.push_back({'T', static_cast<char>('0' + channel)});
    }
    int GetTrackbarPos(int channel) override { return positions[channel]; }
    void SetEditText(int channel, const std::wstring& text) override {
        texts[channel] = text;
        typed[channel] = false;
        calls.push_back({'E', static_cast<char>('0' + channel)});
        model->FieldChanged(channel);
    }
    std::wstring GetEditText(int channel) override { return texts[channel]; }
    void RefreshPicker() override { ++refreshes; }

    // The user's actions.
    void Type(int channel, const std::wstring& text) {
        texts[channel] = text;
        typed[channel] = true;
        model->FieldChanged(channel);
    }
    void Slide(int channel, int position) {
        positions[channel] = std::clamp(position, 0, kTrackbarMax[channel]);
        model->SliderMoved(channel);
    }

    ColorSelModel* model = nullptr;
    std::array<int, kChannelCount> positions{};
    std::array<std::wstring, kChannelCount> texts;
    std::array<bool, kChannelCount> typed{};
    std::vector<std::string> calls;  // "T3": slider 3 set, "E0": field 0 set
    int refreshes = 0;
};

}  // namespace gridwell
