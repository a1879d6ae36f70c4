/*
 * Holds a dialog's working colour as RGB and as HSV and keeps its sliders, fields and picker in
 * agreement. Slider, field and pointer input sets one form; ApplyChange then derives the other,
 * has the picker redrawn and lets UpdateControls write the controls. Writing a field re-enters
 * FieldChanged before the write returns, and that echo ends when the number read is the one the
 * model already shows. SetCurrentColor has to run before Initialize, which displays the HSV values
 * without deriving them.
 */
#include "colour/ColorSelModel.h"

#include <algorithm>
#include <climits>

#include "colour/ColourModel.h"
#include "core/TextFormat.h"

namespace gridwell {
namespace {

// Relies on the Channel order, in which R, G and B come before H, S and V.
bool IsRgb(int channel) { return channel <= ChannelB; }

// Channels R, G and B are numbered 0 to 2, matching their byte positions in 0x00BBGGRR, so G is
// found 8 bits up.
unsigned ComponentOf(COLORREF colour, int channel) { return colour >> (8 * channel) & 0xFFu; }

std::wstring NumberText(int n) { return Format(L"%d", n); }

}  // namespace

COLORREF PaletteColor(int column, int row) {
    if (column == 0) {
        // Rows 0 to 3 give the levels 1, 0.75, 0.5 and 0.25, truncated to the greys 255, 191, 127
        // and 63.
        const float level = static_cast<float>(1.0 - 0.25 * row);
        const unsigned grey = static_cast<unsigned>(static_cast<float>(level * 255.0));
        return MakeColour(grey, grey, grey);
    }
    const float value = static_cast<float>(1.0 - 0.2 * row);
    return HsvToRgb(static_cast<float>(30 * (column - 1)), 1.0f, value);
}

int ReadFieldNumber(const std::wstring& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == L' ' || text[at] == L'\t')) ++at;
    bool negative = false;
    // The index moves past either sign, but only a minus makes the result negative.
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
    long long magnitude = 0;  // stops growing once past every 32-bit value
    // The cap is applied after each digit, so the next multiplication by 10 stays far inside 64
    // bits however long the text is.
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at)
        magnitude = std::min(magnitude * 10 + (text[at] - L'0'), 1LL << 32);
    const long long number = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

void ColorSelModel::SetCurrentColor(COLORREF colour) {
    currentColor = colour;
    DeriveHsv();
}

void ColorSelModel::DeriveHsv() {
    const Hsv hsv = RgbToHsv(currentColor);
    hue = hsv.H;
    saturation = hsv.S;
    value = hsv.V;
}

void ColorSelModel::Initialize(const PixelRect& palette) {
    paletteRect = palette;
    // Taken once here; later changes leave it alone, so the opening colour can be restored
    // repeatedly.
    beforeColor = currentColor;
    dragMode = DragNone;
    // The empty source exempts no control, so all sliders and fields are filled.
    UpdateControls({});
}

int ColorSelModel::IntegerView(int channel) const {
    switch (channel) {
    case ChannelH: return HueDegrees(hue);
    case ChannelS: return PercentOf(saturation);
    case ChannelV: return PercentOf(value);
    default: return static_cast<int>(ComponentOf(currentColor, channel));
    }
}

int ColorSelModel::HueMarkerY() const {
    // Counts whole degrees down from the top: hue 90 leaves 270, which on a 228-pixel bar is 270 *
    // 228 / 360 = 171 rows below its top.
    const unsigned fromTop = static_cast<unsigned>(360.0 - hue);
    return barRect.top + static_cast<int>(fromTop * static_cast<unsigned>(barRect.Height()) / 360u);
}

std::array<PixelPoint, 3> ColorSelModel::HueMarkerTriangle() const {
    const int tipX = barRect.left - 2;
    const int y = HueMarkerY();
    return {{{tipX, y}, {tipX - 5, y - 4}, {tipX - 5, y + 4}}};
}

PixelPoint ColorSelModel::SquareMarkerCentre() const {
    // Inverts the mapping in TrackPointer, with value measured from the bottom, hence the 1 -
    // value.
    return {squareRect.left + static_cast<int>(squareRect.Width() * static_cast<double>(saturation)),
            squareRect.top + static_cast<int>(squareRect.Height() * (1.0 - static_cast<double>(value)))};
}

COLORREF ColorSelModel::SquareMarkerColour() const {
    return value > 0.5f ? 0x00000000 : 0x00FFFFFF;
}

void ColorSelModel::UpdateControls(ChangeSource source) {
    // The H slider shows floor(hue), which the slider itself keeps within its range.
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (source != ChangeSource::Slider(channel))
            controls.SetTrackbarPos(channel, IntegerView(channel));
    // The H, S and V fields copy their slider, so typed hue 360 stays in its field
    // while the slider shows 359.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        // The field being typed in is left alone, so its text is not replaced under the user.
        // Typing 53 for S keeps 53 there even though its slider shows 52.
        if (source == ChangeSource::Field(channel)) continue;
        const int shown = IsRgb(channel) ? IntegerView(channel) : controls.GetTrackbarPos(channel);
        controls.SetEditText(channel, NumberText(shown));
    }
}

void ColorSelModel::ApplyChange(ChangeDirection direction, ChangeSource source) {
    // An RGB change recomputes hue, so a grey resets it to 0. An HSV change leaves hue and
    // saturation as set, so lowering the value to black does not lose them.
    if (direction == ChangeDirection::Rgb)
        DeriveHsv();
    else
        currentColor = HsvToRgb(hue, saturation, value);
    controls.RefreshPicker();
    UpdateControls(source);
}

void ColorSelModel::StoreNumber(int channel, int number, ChangeSource source) {
    switch (channel) {
    case ChannelH: hue = static_cast<float>(number); break;
    case ChannelS: saturation = FromPercent(number); break;
    case ChannelV: value = FromPercent(number); break;
    default: {
        const unsigned shift = 8u * static_cast<unsigned>(channel);
        // The mask confines the number to its own byte; the other two components keep their bits.
        const unsigned byte = static_cast<unsigned>(number) & 0xFFu;
        currentColor = (currentColor & ~(0xFFu << shift)) | byte << shift;
        ApplyChange(ChangeDirection::Rgb, source);
        return;
    }
    }
    ApplyChange(ChangeDirection::Hsv, source);
}

// The position is read back from the control, and there is no test for an unchanged number: a
// notification at 210 turns a hue of 210.6 into 210.
void ColorSelModel::SliderMoved(int channel) {
    StoreNumber(channel, controls.GetTrackbarPos(channel), ChangeSource::Slider(channel));
}

void ColorSelModel::FieldChanged(int channel) {
    // Rewriting the field below reports the change again; that nested call stores the
    // number, and this one then finds the model already showing it.
    const std::wstring text = controls.GetEditText(channel);
    int number = ReadFieldNumber(text);
    if (number > kFieldLimit[channel]) {
        number = kFieldLimit[channel];
        controls.SetEditText(channel, NumberText(number));
    } else if (text.empty()) {
        // Only truly empty text is rewritten as 0. A lone minus sign also reads as 0 but stays, so
        // a user can go on typing.
        controls.SetEditText(channel, NumberText(number));
    }
    // Besides ending the echo, this keeps precision: a field showing 210 for hue 210.6 does not
    // round the model to 210.
    if (number == IntegerView(channel)) return;
    StoreNumber(channel, number, ChangeSource::Field(channel));
}

void ColorSelModel::PickColour(COLORREF colour) {
    currentColor = colour;
    ApplyChange(ChangeDirection::Rgb, {});
}

void ColorSelModel::LeftButtonPressed(int x, int y, const PixelRect& beforeSwatch) {
    // The bar zone takes in the gap between square and bar, where the hue marker sits.
    const PixelRect barZone{squareRect.right + 1, barRect.top, barRect.right, barRect.bottom};
    if (squareRect.Contains(x, y)) {
        // The mode is set before TrackPointer, which acts on it, and lasts until the button is
        // released, so a drag may leave the area it began in. Swatch and palette clicks start no
        // drag.
        dragMode = DragSquare;
        TrackPointer(x, y);
    } else if (barZone.Contains(x, y)) {
        dragMode = DragBar;
        TrackPointer(x, y);
    } else if (beforeSwatch.Contains(x, y)) {
        PickColour(beforeColor);
    } else if (paletteRect.Contains(x, y)) {
        // The area may reach past the last row or column; there is no colour there.
        const int column = (x - paletteRect.left) / kPalettePitch;
        // Dividing by the pitch assigns the gap after a cell to that cell: offset 25 falls in cell
        // 1, while a vertical offset of 52 gives row 4 and is refused below.
        const int row = (y - paletteRect.top) / kPalettePitch;
        if (column < kPaletteColumns && row < kPaletteRows) PickColour(PaletteColor(column, row));
    }
}

void ColorSelModel::PointerMoved(PointerKeys keys, int x, int y) {
    if (keys.LeftAlone()) TrackPointer(x, y);
}

void ColorSelModel::TrackPointer(int x, int y) {
    if (dragMode == DragSquare) {
        const int w = squareRect.Width();
        const int h = squareRect.Height();
        // Clamping holds a pointer outside the square at its edge. The last column of 228 is 227,
        // so dragging reaches a saturation of 227/228, not 1.
        const int dx = std::clamp(x - squareRect.left, 0, w - 1);
        const int dy = std::clamp(y - squareRect.top, 0, h - 1);
        saturation = static_cast<float>(static_cast<double>(dx) / w);
        value = static_cast<float>(1.0 - static_cast<double>(dy) / h);
        ApplyChange(ChangeDirection::Hsv, {});
    } else if (dragMode == DragBar) {
        const int hb = barRect.Height();
        const int dy = std::clamp(y - barRect.top, 0, hb - 1);
        // The top row gives 360, which the remainder turns into 0. On a 228-pixel bar, row 57
        // gives 360 - 90 = 270 and the last row, 227, gives 2.
        hue = static_cast<float>((360 - dy * 360 / hb) % 360);
        ApplyChange(ChangeDirection::Hsv, {});
    }
}

}  // namespace gridwell
