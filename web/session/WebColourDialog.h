#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colour/ColorSelModel.h"
#include "web/session/OutputQueue.h"

namespace gridwell::web {

// Where the colour dialog's parts lie, in dialog client pixels, as the page measured them.
struct ColourDialogGeometry {
    PixelRect square;        // inside of the saturation/value square's frame
    PixelRect bar;           // inside of the hue bar's frame
    PixelRect palette;       // the palette's area
    PixelRect beforeSwatch;  // the "Before:" swatch with its frame
};

// The colour dialog of the page: the colour dialog's model over sliders and fields that
// live in the page. Slider positions and field texts are kept here; every change the page
// has not seen yet is sent at the next Flush, as is a redrawn picture.
class WebColourDialog final : public ColorSelControls {
public:
    WebColourDialog(OutputQueue& out, COLORREF colour, const ColourDialogGeometry& geometry);
    WebColourDialog(const WebColourDialog&) = delete;
    WebColourDialog& operator=(const WebColourDialog&) = delete;

    // The user's actions.
    void SliderMoved(int channel, int position);
    // What the field holds after a keystroke; anything but digits is dropped, as the
    // desktop's number fields do.
    void FieldTyped(int channel, std::string_view typed);
    void LeftButtonPressed(int x, int y);
    void LeftButtonReleased() { model.LeftButtonReleased(); }
    void PointerMoved(PointerKeys keys, int x, int y) { model.PointerMoved(keys, x, y); }
    // The palette by keyboard: the arrows move its cursor a cell (held at the edges), Take
    // takes the cell under it as a click at the cell's centre does. The cursor is ringed
    // while `shown` (the palette has the keyboard's focus).
    void PaletteKeyPressed(PaletteKey key);
    void ShowPaletteCursor(bool shown);

    COLORREF Colour() const { return model.GetCurrentColor(); }
    const ColorSelModel& Model() const { return model; }
    const std::wstring& FieldText(int channel) const { return texts[channel]; }

    // Sends what changed since the last Flush.
    void Flush();

    // ColorSelControls
    void SetTrackbarPos(int channel, int position) override;
    int GetTrackbarPos(int channel) override { return positions[channel]; }
    void SetEditText(int channel, const std::wstring& text) override;
    std::wstring GetEditText(int channel) override { return texts[channel]; }
    void RefreshPicker() override { pictureStale = true; }

private:
    void SendPixels(Op op, const std::vector<std::uint32_t>& pixels, int width, int height);
    void SendPalette();

    OutputQueue& out;
    ColorSelModel model{*this};
    std::array<int, kChannelCount> positions{};
    std::array<std::wstring, kChannelCount> texts;
    // What the page shows.
    std::array<int, kChannelCount> shownPositions{};
    std::array<std::wstring, kChannelCount> shownTexts;
    PixelRect beforeSwatch;
    bool pictureStale = true;
    bool squareRendered = false;
    float renderedHue = 0.0f;
    std::vector<std::uint32_t> squarePixels;  // 0x00RRGGBB, bottom row first, as rendered
    int paletteColumn = 0;  // the palette's cursor
    int paletteRow = 0;
    bool paletteCursorShown = false;
    bool paletteCursorStale = true;
};

}  // namespace gridwell::web
