#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "colour/ColorSelIds.h"
#include "colour/ColorSelModel.h"
#include "win32/Accessible.h"
#include "win32/Appearance.h"
#include "win32/PickerScale.h"
#include "win32/framework/DialogImpl.h"
#include "win32/framework/Gdi.h"

namespace gridwell {

// The colour selection dialog: sliders, number fields, the saturation/value square with
// its hue bar, the swatches and the palette, all showing one working colour.
// Use: SetCurrentColor, DoModal (1 for OK, 2 for Cancel), then GetCurrentColor.
class CColorSelDlg : public CDialogImpl<CColorSelDlg>, public ColorSelControls {
public:
    static constexpr int IDD = IDD_COLORSEL;
    // Places the picture again at the resolution in wParam, once a change of it is done.
    static constexpr UINT kPlacePictureAgain = WM_APP + 1;

    CColorSelDlg() : model(*this) {}

    void SetCurrentColor(COLORREF colour) { model.SetCurrentColor(colour); }
    COLORREF GetCurrentColor() const { return model.GetCurrentColor(); }

    BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;
    // Draws the palette's frames in these colours from now on; the system's are read
    // again when they or the high-contrast setting change.
    void ApplyAppearance(const Appearance& shown);

    // ColorSelControls, over the trackbars and edits of the template.
    void SetTrackbarPos(int channel, int position) override;
    int GetTrackbarPos(int channel) override;
    void SetEditText(int channel, const std::wstring& text) override;
    std::wstring GetEditText(int channel) override;
    void RefreshPicker() override;

private:
    LRESULT OnInitDialog();
    void OnSlider(HWND trackbar);
    BOOL OnCommand(int id, int notification);

    // The picture.
    void CreateHueBar();
    void PaintPicker();
    void ReleasePicker();
    void RenderSquare(HDC dc);
    void BlitHueBar(HDC dc) const;
    void DrawMarkers(HDC dc) const;
    void DrawSwatches(HDC dc) const;

    WindowlessPart PalettePart() const;
    void OnDpiChanged(int dpi, const RECT& suggested);
    void RebuildPicture(int dpi);
    // A control's window rectangle in client pixels.
    RECT ItemRect(int id) const;
    // Moves black frame `id` round an inside of width x height picker pixels (the
    // template's width if 0) from the frame's corner; returns the inside.
    PixelRect PlaceFrame(int id, int width, int height);

    HWND trackbars[kChannelCount] = {};
    HWND edits[kChannelCount] = {};
    std::optional<gdi::DibSurface> square;
    std::optional<gdi::DibSurface> bar;
    bool firstPaint = false;  // the square's surface is still to be made
    float renderedHue = 0.0f;
    PickerScale scale;  // the screen's resolution, read when the dialog opens
    Appearance appearance;
    ColorSelModel model;
};

}  // namespace gridwell
