#include "web/session/WebColourDialog.h"

#include <algorithm>

#include "colour/PickerPixels.h"

namespace gridwell::web {
namespace {

constexpr COLORREF kPaletteFrameColour = 0x00000000;  // the desktop's black pen

// A picker pixel (0x00RRGGBB) as the page's RGBA bytes in one little-endian word.
std::uint32_t Rgba(std::uint32_t pixel) {
    const std::uint32_t red = pixel >> 16 & 0xFF;
    const std::uint32_t green = pixel >> 8 & 0xFF;
    const std::uint32_t blue = pixel & 0xFF;
    return red | green << 8 | blue << 16 | 0xFFu << 24;
}

}  // namespace

WebColourDialog::WebColourDialog(OutputQueue& queue, COLORREF colour,
                                 const ColourDialogGeometry& geometry)
    : out(queue), beforeSwatch(geometry.beforeSwatch) {
    shownPositions.fill(-1);  // nothing shown yet: every slider is sent
    for (int channel = 0; channel < kChannelCount; ++channel) {
        out.Begin(Op::SliderRange);
        out.Int(channel);
        out.Int(kTrackbarMax[channel]);
    }
    model.SetCurrentColor(colour);
    model.squareRect = geometry.square;
    model.barRect = geometry.bar;
    // The bar is the same for every colour: rendered once per dialog.
    const int barWidth = std::max(0, geometry.bar.Width());
    const int barHeight = std::max(0, geometry.bar.Height());
    std::vector<std::uint32_t> bar(static_cast<std::size_t>(barWidth) * barHeight);
    RenderHueBar(bar.data(), barWidth, barHeight);
    SendPixels(Op::HueBar, bar, barWidth, barHeight);
    SendPalette();
    model.Initialize(geometry.palette);
}

void WebColourDialog::SliderMoved(int channel, int position) {
    positions[channel] = std::clamp(position, 0, kTrackbarMax[channel]);
    shownPositions[channel] = position;
    model.SliderMoved(channel);
}

void WebColourDialog::FieldTyped(int channel, std::string_view typed) {
    std::wstring digits;
    for (char c : typed)
        if (c >= '0' && c <= '9') digits.push_back(static_cast<wchar_t>(c));
    // The page shows what was typed; if that held more than digits it is sent again.
    shownTexts[channel] = std::wstring(typed.begin(), typed.end());
    if (digits == texts[channel] && shownTexts[channel] == digits) return;
    texts[channel] = digits;
    model.FieldChanged(channel);
}

void WebColourDialog::LeftButtonPressed(int x, int y) {
    model.LeftButtonPressed(x, y, beforeSwatch);
}

void WebColourDialog::PaletteKeyPressed(PaletteKey key) {
    switch (key) {
    case PaletteKey::Left: paletteColumn = std::max(0, paletteColumn - 1); break;
    case PaletteKey::Right: paletteColumn = std::min(kPaletteColumns - 1, paletteColumn + 1); break;
    case PaletteKey::Up: paletteRow = std::max(0, paletteRow - 1); break;
    case PaletteKey::Down: paletteRow = std::min(kPaletteRows - 1, paletteRow + 1); break;
    case PaletteKey::Take: {
        const PixelRect& palette = model.paletteRect;
        model.LeftButtonPressed(palette.left + kPalettePitch * paletteColumn + kPaletteCell / 2,
                                palette.top + kPalettePitch * paletteRow + kPaletteCell / 2,
                                beforeSwatch);
        model.LeftButtonReleased();
        break;
    }
    }
    paletteCursorShown = true;  // a key shows where it is
    paletteCursorStale = true;
}

void WebColourDialog::ShowPaletteCursor(bool shown) {
    paletteCursorShown = shown;
    paletteCursorStale = true;
}

void WebColourDialog::SetTrackbarPos(int channel, int position) {
    positions[channel] = std::clamp(position, 0, kTrackbarMax[channel]);
}

void WebColourDialog::SetEditText(int channel, const std::wstring& text) {
    texts[channel] = text;
    // The field reports its change at once, as an edit control does.
    model.FieldChanged(channel);
}

void WebColourDialog::Flush() {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (positions[channel] != shownPositions[channel]) {
            out.Begin(Op::SliderPosition);
            out.Int(channel);
            out.Int(positions[channel]);
            shownPositions[channel] = positions[channel];
        }
        if (texts[channel] != shownTexts[channel]) {
            out.Begin(Op::FieldText);
            out.Int(channel);
            out.Text(texts[channel]);
            shownTexts[channel] = texts[channel];
        }
    }
    if (paletteCursorStale) {
        // Cells go in column order, as the Palette operation lists them.
        out.Begin(Op::PaletteCursor);
        out.Int(paletteColumn * kPaletteRows + paletteRow);
        out.Int(paletteCursorShown);
        paletteCursorStale = false;
    }
    if (!pictureStale) return;
    pictureStale = false;
    const PixelRect& square = model.squareRect;
    // The square costs one conversion per pixel: rendered again only for a new hue.
    if (!squareRendered || model.hue != renderedHue) {
        const int width = std::max(0, square.Width());
        const int height = std::max(0, square.Height());
        squarePixels.assign(static_cast<std::size_t>(width) * height, 0);
        RenderSvSquare(model.hue, squarePixels.data(), width, height);
        SendPixels(Op::Square, squarePixels, width, height);
        squareRendered = true;
        renderedHue = model.hue;
    }
    out.Begin(Op::HueMarker);
    out.Word(ToPixel(kHueMarkerColour));
    for (const PixelPoint corner : model.HueMarkerTriangle()) {
        out.Int(corner.x);
        out.Int(corner.y);
    }
    const PixelPoint centre = model.SquareMarkerCentre();
    out.Begin(Op::SquareMarker);
    out.Word(ToPixel(model.SquareMarkerColour()));
    out.Int(centre.x);
    out.Int(centre.y);
    out.Int(kSquareMarkerRadius);
    out.Begin(Op::Swatches);
    out.Word(ToPixel(model.currentColor));
    out.Word(ToPixel(model.beforeColor));
}

void WebColourDialog::SendPixels(Op op, const std::vector<std::uint32_t>& pixels, int width,
                                 int height) {
    out.Begin(op);
    out.Int(width);
    out.Int(height);
    // The surfaces keep the bottom row first; a page image starts at the top.
    for (int row = height - 1; row >= 0; --row)
        for (int column = 0; column < width; ++column)
            out.Word(Rgba(pixels[static_cast<std::size_t>(row) * width + column]));
}

void WebColourDialog::SendPalette() {
    out.Begin(Op::Palette);
    out.Word(ToPixel(kPaletteFrameColour));
    out.Int(kPaletteColumns * kPaletteRows);
    // Cell (column, row) has its corner 13 pixels further per column and per row.
    for (int column = 0; column < kPaletteColumns; ++column) {
        for (int row = 0; row < kPaletteRows; ++row) {
            out.Int(kPalettePitch * column);
            out.Int(kPalettePitch * row);
            out.Int(kPaletteCell);
            out.Int(kPaletteCell);
            out.Word(ToPixel(PaletteColor(column, row)));
        }
    }
}

}  // namespace gridwell::web
