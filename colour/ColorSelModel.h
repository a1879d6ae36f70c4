#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/Colour.h"
#include "core/PointerKeys.h"

namespace gridwell {

// The rows of sliders and fields, in their order on screen.
enum Channel : int { ChannelR, ChannelG, ChannelB, ChannelH, ChannelS, ChannelV };
constexpr int kChannelCount = 6;

// Each slider runs from 0 to its maximum. The H field takes 360 so that hue 360 can be
// typed, while its slider stops at 359.
constexpr int kTrackbarMax[kChannelCount] = {255, 255, 255, 359, 100, 100};
constexpr int kFieldLimit[kChannelCount] = {255, 255, 255, 360, 100, 100};

// The frames of the square and the hue bar are this many pixels, whatever the dialog
// units: the square's inside and the bar's height are 228 pixels.
constexpr int kPickerFrame = 230;

// The palette: 12 x 4 cells of 10 x 10 pixels on a 13-pixel pitch.
constexpr int kPaletteColumns = 12;
constexpr int kPaletteRows = 4;
constexpr int kPaletteCell = 10;
constexpr int kPalettePitch = 13;

// Column 0 is a grey ramp from white; columns 1 to 11 are the hues 0, 30, ..., 300 at
// full saturation, darker row by row. Defined for the 12 x 4 cells.
COLORREF PaletteColor(int column, int row);

// Dialog client pixels; left and top inside, right and bottom outside, as a Win32 RECT.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The markers: a blue triangle beside the hue bar and a ring on the square.
constexpr COLORREF kHueMarkerColour = 0x00F00000;  // blue 240
constexpr int kSquareMarkerRadius = 5;

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// What a move with the left button held changes.
enum DragMode : std::int32_t { DragNone = 0, DragSquare = 1, DragBar = 2 };

// Which form of the working colour was set; the other one is derived from it.
enum class ChangeDirection { Rgb, Hsv };

// The control that caused a change, skipped when the controls are brought in line;
// none for the pointer and the opening of the dialog.
struct ChangeSource {
    enum Kind { None, Trackbar, Edit };
    Kind kind = None;
    int channel = 0;

    static ChangeSource Slider(int channel) { return {Trackbar, channel}; }
    static ChangeSource Field(int channel) { return {Edit, channel}; }
    bool operator==(const ChangeSource&) const = default;
};

// The dialog's controls as the model sees them. The colour dialog implements this over
// its trackbars and edits; tests record the calls.
class ColorSelControls {
public:
    // A slider keeps the position within its range and sends no notification.
    virtual void SetTrackbarPos(int channel, int position) = 0;
    virtual int GetTrackbarPos(int channel) = 0;
    // An edit reports the new text (EN_CHANGE, so FieldChanged) before this returns.
    virtual void SetEditText(int channel, const std::wstring& text) = 0;
    virtual std::wstring GetEditText(int channel) = 0;
    // Redraws the square, the markers, the swatches and the palette.
    virtual void RefreshPicker() = 0;

protected:
    ~ColorSelControls() = default;
};

// The colour dialog's working colour, held in RGB and HSV form and kept in step with
// every control. Whichever form a control or the pointer set is kept exactly; the
// other is derived from it, so a colour set in RGB keeps its components.
class ColorSelModel {
public:
    explicit ColorSelModel(ColorSelControls& controls) : controls(controls) {}
    ColorSelModel(const ColorSelModel&) = delete;
    ColorSelModel& operator=(const ColorSelModel&) = delete;

    // Before the dialog opens: the working colour and its HSV form.
    void SetCurrentColor(COLORREF colour);
    COLORREF GetCurrentColor() const { return currentColor; }

    // When the dialog opens, with its controls present and barRect set: remembers the
    // opening colour for "Before:" and shows the colour in every control.
    void Initialize(const PixelRect& palette);

    // A slider notification of any kind, also one that leaves the position as it was.
    void SliderMoved(int channel);
    // A field's text changed (typed, or set by the model itself).
    void FieldChanged(int channel);

    // The pointer, in dialog client pixels. beforeSwatch is the "Before:" frame.
    void LeftButtonPressed(int x, int y, const PixelRect& beforeSwatch);
    void LeftButtonReleased() { dragMode = DragNone; }
    void PointerMoved(PointerKeys keys, int x, int y);

    // Brings every control but the source in line with the model: the sliders R, G,
    // B, H, S, V, then the fields in the same order.
    void UpdateControls(ChangeSource source);
    // Derives the other form from the one just set, redraws the picker, updates the
    // controls.
    void ApplyChange(ChangeDirection direction, ChangeSource source);
    // Applies a pointer position to the colour according to dragMode.
    void TrackPointer(int x, int y);

    // The whole number a field shows for the model's colour.
    int IntegerView(int channel) const;

    // Where the picture's markers sit, in dialog client pixels: the row the hue triangle
    // points at beside the bar (hue 0 at the bar's bottom, 360 at its top), and the centre
    // of the ring on the square, which is black on light colours and white on dark ones.
    int HueMarkerY() const;
    // The triangle pointing at that row: its tip 2 pixels left of the bar, then its back
    // corners 5 pixels further left, 4 above and 4 below.
    std::array<PixelPoint, 3> HueMarkerTriangle() const;
    PixelPoint SquareMarkerCentre() const;
    COLORREF SquareMarkerColour() const;

    float hue = 0.0f;         // degrees
    float saturation = 0.0f;  // 0 to 1
    float value = 0.0f;       // 0 to 1
    COLORREF currentColor = 0;
    COLORREF beforeColor = 0;  // the opening colour, restored by a click on "Before:"
    DragMode dragMode = DragNone;
    PixelRect squareRect;   // inside of the saturation/value square, empty until first painted
    PixelRect barRect;      // inside of the hue bar
    PixelRect paletteRect;  // the palette's area

private:
    void DeriveHsv();
    void PickColour(COLORREF colour);
    // R, G, B: the low 8 bits become the component; H: degrees; S, V: percent.
    void StoreNumber(int channel, int number, ChangeSource source);

    ColorSelControls& controls;
};

// A field's text read as GetDlgItemInt reads a signed number: leading blanks, an
// optional sign, then digits up to the first other character. Text without digits
// reads as 0; numbers beyond 32 bits are held at the nearest 32-bit value, so that
// they are cut to the field's limit like any other number above it.
int ReadFieldNumber(const std::wstring& text);

}  // namespace gridwell
