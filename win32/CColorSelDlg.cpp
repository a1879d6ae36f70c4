#include "win32/CColorSelDlg.h"

#include <commctrl.h>

#include <array>
#include <optional>
#include <vector>

#include "colour/PickerPixels.h"
#include "win32/Accessible.h"
#include "win32/framework/FillSolidRect.h"

namespace gridwell {
namespace {

// Screen readers' names of the controls: Windows would name all six fields "V:", the
// last label before them in the template, and the sliders and frames not at all.
constexpr ControlName kControlNames[] = {
    {IDC_SLIDER_R, L"Red"},        {IDC_SLIDER_G, L"Green"},
    {IDC_SLIDER_B, L"Blue"},       {IDC_SLIDER_H, L"Hue"},
    {IDC_SLIDER_S, L"Saturation"}, {IDC_SLIDER_V, L"Value"},
    {IDC_FIELD_R, L"Red"},         {IDC_FIELD_G, L"Green"},
    {IDC_FIELD_B, L"Blue"},        {IDC_FIELD_H, L"Hue"},
    {IDC_FIELD_S, L"Saturation"},  {IDC_FIELD_V, L"Value"},
    {IDC_SV_SQUARE, L"Saturation and value"},
    {IDC_HUE_BAR, L"Hue bar"},
    {IDC_CURRENT_SWATCH, L"Current colour"},
    {IDC_BEFORE_SWATCH, L"Colour before"},
};


// The inside of a black frame.
RECT Inside(RECT frame) {
    InflateRect(&frame, -1, -1);
    return frame;
}

}  // namespace

// The message map, entry by entry in its order; the commands are taken apart in OnCommand.
BOOL CColorSelDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_HSCROLL: OnSlider(reinterpret_cast<HWND>(lParam)); return TRUE;
    case WM_LBUTTONDOWN:
        model.LeftButtonPressed(scale.ToPicker(PointerX(lParam)), scale.ToPicker(PointerY(lParam)),
                                scale.ToPicker(ItemRect(IDC_BEFORE_SWATCH)));
        return TRUE;
    case WM_LBUTTONUP: model.LeftButtonReleased(); return TRUE;
    case WM_MOUSEMOVE:
        model.PointerMoved(PointerKeysOf(wParam), scale.ToPicker(PointerX(lParam)),
                           scale.ToPicker(PointerY(lParam)));
        return TRUE;
    case WM_DESTROY: ReleasePicker(); return TRUE;
    case WM_PAINT: PaintPicker(); return TRUE;
    case WM_COMMAND: return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_INITDIALOG: result = OnInitDialog(); return TRUE;
    case WM_GETOBJECT:
        result = AnswerGetObject(m_hWnd, wParam, lParam, PalettePart());
        return result != 0;
    case WM_DPICHANGED:
        // Also left to the dialog manager, which scales the controls where the system
        // scales dialogs; the picture follows once they are in place.
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return FALSE;
    case kPlacePictureAgain: RebuildPicture(static_cast<int>(wParam)); return TRUE;
    case WM_SYSCOLORCHANGE:
        // Common controls hear of new colours only from their parent.
        for (HWND trackbar : trackbars) SendMessageW(trackbar, WM_SYSCOLORCHANGE, 0, 0);
        ApplyAppearance(Appearance::OfSystem());
        return FALSE;
    case WM_SETTINGCHANGE:
        if (Appearance::OfSystem().highContrast != appearance.highContrast)
            ApplyAppearance(Appearance::OfSystem());
        return FALSE;
    default: return FALSE;
    }
}

// The number fields' changes, then OK and Cancel.
BOOL CColorSelDlg::OnCommand(int id, int notification) {
    if (id >= IDC_FIELD_R && id < IDC_FIELD_R + kChannelCount) {
        if (notification != EN_CHANGE) return FALSE;
        model.FieldChanged(id - IDC_FIELD_R);
        return TRUE;
    }
    if (id != IDOK && id != IDCANCEL) return FALSE;
    EndDialog(id);
    return TRUE;
}

LRESULT CColorSelDlg::OnInitDialog() {
    CenterWindow();  // over the owner
    scale = PickerScale::Of(m_hWnd, WindowDpi(m_hWnd));
    appearance = Appearance::OfSystem();
    for (int channel = 0; channel < kChannelCount; ++channel) {
        trackbars[channel] = GetDlgItem(m_hWnd, IDC_SLIDER_R + channel);
        edits[channel] = GetDlgItem(m_hWnd, IDC_FIELD_R + channel);
        SendMessageW(trackbars[channel], TBM_SETRANGE, TRUE, MAKELPARAM(0, kTrackbarMax[channel]));
    }
    NameControls(m_hWnd, kControlNames);
    firstPaint = true;
    CreateHueBar();
    // Remembers the opening colour for "Before:" and shows the colour everywhere.
    model.Initialize(scale.ToPicker(ItemRect(IDC_PALETTE_AREA)));
    return TRUE;  // the focus goes to the first tab stop, OK
}

// The palette has no window of its own: it is part of the dialog's client area.
WindowlessPart CColorSelDlg::PalettePart() const {
    return {L"Predefined colours", ROLE_SYSTEM_GRAPHIC, nullptr, [this] {
                RECT palette = scale.ToClient(model.paletteRect);
                MapWindowPoints(m_hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&palette), 2);
                return palette;
            }};
}

void CColorSelDlg::OnDpiChanged(int dpi, const RECT& suggested) {
    SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageW(m_hWnd, kPlacePictureAgain, static_cast<WPARAM>(dpi), 0);
}

// The bar's and the square's surfaces and frames at the new resolution, where the frames
// are now; the square's on the next paint. The working colour stays as it is.
void CColorSelDlg::RebuildPicture(int dpi) {
    scale = PickerScale::Of(m_hWnd, dpi);
    bar.reset();
    square.reset();
    CreateHueBar();
    firstPaint = true;
    model.squareRect = {};
    model.paletteRect = scale.ToPicker(ItemRect(IDC_PALETTE_AREA));
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CColorSelDlg::ApplyAppearance(const Appearance& shown) {
    appearance = shown;
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CColorSelDlg::OnSlider(HWND trackbar) {
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (trackbars[channel] == trackbar) model.SliderMoved(channel);
}

void CColorSelDlg::SetTrackbarPos(int channel, int position) {
    SendMessageW(trackbars[channel], TBM_SETPOS, TRUE, position);
}

int CColorSelDlg::GetTrackbarPos(int channel) {
    return static_cast<int>(SendMessageW(trackbars[channel], TBM_GETPOS, 0, 0));
}

void CColorSelDlg::SetEditText(int channel, const std::wstring& text) {
    SetWindowTextW(edits[channel], text.c_str());
}

std::wstring CColorSelDlg::GetEditText(int channel) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edits[channel])) + 1, L'\0');
    const int length = GetWindowTextW(edits[channel], text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

RECT CColorSelDlg::ItemRect(int id) const {
    RECT rect{};
    GetWindowRect(GetDlgItem(m_hWnd, id), &rect);
    MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

PixelRect CColorSelDlg::PlaceFrame(int id, int width, int height) {
    PixelRect frame = scale.ToPicker(ItemRect(id));
    if (width) frame.right = frame.left + width;
    frame.bottom = frame.top + height;
    const PixelRect inside{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    // One client pixel round the client pixels of the inside, as the frame draws itself.
    RECT shown = scale.ToClient(inside);
    InflateRect(&shown, 1, 1);
    MoveWindow(GetDlgItem(m_hWnd, id), shown.left, shown.top, shown.right - shown.left,
               shown.bottom - shown.top, TRUE);
    return inside;
}

void CColorSelDlg::CreateHueBar() {
    model.barRect = PlaceFrame(IDC_HUE_BAR, 0, kPickerFrame);
    const RECT shown = scale.ToClient(model.barRect);
    bar.emplace(nullptr, shown.right - shown.left, shown.bottom - shown.top);
    if (!bar->Pixels()) return;
    if (scale.IsDefault()) {
        RenderHueBar(bar->Pixels(), model.barRect.Width(), model.barRect.Height());
        return;
    }
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(model.barRect.Width()) *
                                       model.barRect.Height());
    RenderHueBar(picture.data(), model.barRect.Width(), model.barRect.Height());
    scale.Expand(picture, model.barRect, bar->Pixels());
}

void CColorSelDlg::RenderSquare(HDC dc) {
    bool made = false;
    if (firstPaint) {
        model.squareRect = PlaceFrame(IDC_SV_SQUARE, kPickerFrame, kPickerFrame);
        const RECT shown = scale.ToClient(model.squareRect);
        square.emplace(dc, shown.right - shown.left, shown.bottom - shown.top);
        firstPaint = false;
        made = true;
    }
    if (!square || !square->Pixels()) return;
    const int width = model.squareRect.Width();
    const int height = model.squareRect.Height();
    const RECT shown = scale.ToClient(model.squareRect);
    if (made || model.hue != renderedHue) {
        GdiFlush();  // no copy from the surface may still be pending while it is rewritten
        if (scale.IsDefault()) {
            RenderSvSquare(model.hue, square->Pixels(), width, height);
        } else {
            std::vector<std::uint32_t> picture(static_cast<std::size_t>(width) * height);
            RenderSvSquare(model.hue, picture.data(), width, height);
            scale.Expand(picture, model.squareRect, square->Pixels());
        }
        renderedHue = model.hue;
    }
    BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
           square->get(), 0, 0, SRCCOPY);
}

void CColorSelDlg::BlitHueBar(HDC dc) const {
    if (!bar || !bar->Pixels()) return;
    const RECT shown = scale.ToClient(model.barRect);
    BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
           bar->get(), 0, 0, SRCCOPY);
}

void CColorSelDlg::DrawMarkers(HDC dc) const {
    const gdi::Selection pen(dc, GetStockObject(DC_PEN));
    {
        // A blue triangle left of the bar pointing at the hue's row: hue 0 at the
        // bottom, 360 at the top.
        const gdi::Selection brush(dc, GetStockObject(DC_BRUSH));
        std::array<PixelPoint, 3> triangle = model.HueMarkerTriangle();
        for (PixelPoint& corner : triangle) corner = scale.ToClient(corner);
        SetDCBrushColor(dc, kHueMarkerColour);
        BeginPath(dc);
        MoveToEx(dc, triangle[0].x, triangle[0].y, nullptr);
        LineTo(dc, triangle[1].x, triangle[1].y);
        LineTo(dc, triangle[2].x, triangle[2].y);
        LineTo(dc, triangle[0].x, triangle[0].y);
        EndPath(dc);
        FillPath(dc);
    }
    // A ring on the square at the saturation and value, dark on light colours and light
    // on dark ones, clipped so that it never spills over the frame.
    const gdi::Selection hollow(dc, GetStockObject(NULL_BRUSH));
    const RECT sq = scale.ToClient(model.squareRect);
    const PixelPoint centre = scale.ToClient(model.SquareMarkerCentre());
    SetDCPenColor(dc, model.SquareMarkerColour());
    const int ringWidth = scale.Scaled(1);
    std::optional<gdi::Pen> wideRing;
    if (ringWidth > 1) wideRing.emplace(CreatePen(PS_SOLID, ringWidth, model.SquareMarkerColour()));
    std::optional<gdi::Selection> ringPen;
    if (wideRing) ringPen.emplace(dc, wideRing->get());
    const gdi::Region clip(CreateRectRgn(sq.left, sq.top, sq.right, sq.bottom));
    const gdi::ClipRegion clipped(dc, clip.get());
    const int r = scale.Scaled(kSquareMarkerRadius);
    Ellipse(dc, centre.x - r, centre.y - r, centre.x + r, centre.y + r);
}

void CColorSelDlg::DrawSwatches(HDC dc) const {
    FillSolidRect(dc, Inside(ItemRect(IDC_BEFORE_SWATCH)), model.beforeColor);
    FillSolidRect(dc, Inside(ItemRect(IDC_CURRENT_SWATCH)), model.currentColor);

    // Each cell framed in black (with high contrast, the scheme's text colour, which
    // shows on its window colour), then filled: the hue columns first, the grey one last.
    // A wider frame stays inside its rectangle, off the next cell's.
    const int frameWidth = scale.Scaled(1);
    std::optional<gdi::Pen> framePen;
    if (frameWidth > 1 || appearance.highContrast)
        framePen.emplace(CreatePen(frameWidth > 1 ? PS_INSIDEFRAME : PS_SOLID, frameWidth,
                                   appearance.Frames()));
    const gdi::Selection pen(dc, framePen ? framePen->get() : GetStockObject(BLACK_PEN));
    const gdi::Selection hollow(dc, GetStockObject(NULL_BRUSH));
    const auto drawCell = [&](int column, int row) {
        const int left = model.paletteRect.left + kPalettePitch * column;
        const int top = model.paletteRect.top + kPalettePitch * row;
        const RECT cell =
            scale.ToClient(PixelRect{left, top, left + kPaletteCell, top + kPaletteCell});
        Rectangle(dc, cell.left - frameWidth, cell.top - frameWidth, cell.right + frameWidth,
                  cell.bottom + frameWidth);
        FillSolidRect(dc, cell, PaletteColor(column, row));
    };
    for (int column = 1; column < kPaletteColumns; ++column)
        for (int row = 0; row < kPaletteRows; ++row) drawCell(column, row);
    for (int row = 0; row < kPaletteRows; ++row) drawCell(0, row);
}

void CColorSelDlg::PaintPicker() {
    const gdi::PaintDC dc(m_hWnd);
    RenderSquare(dc.get());
    BlitHueBar(dc.get());
    DrawMarkers(dc.get());
    DrawSwatches(dc.get());
}

void CColorSelDlg::RefreshPicker() {
    const gdi::WindowDC dc(m_hWnd);
    // The copy of the square also wipes the old ring.
    RenderSquare(dc.get());
    // The gap between square and bar in which the triangle moves: its old place is
    // cleared by the next paint.
    const RECT strip = scale.ToClient(PixelRect{model.squareRect.right + 1, model.barRect.top - 4,
                                                model.barRect.left - 2, model.barRect.bottom + 5});
    InvalidateRect(m_hWnd, &strip, TRUE);
    DrawMarkers(dc.get());
    DrawSwatches(dc.get());
}

void CColorSelDlg::ReleasePicker() {
    // The bar first, then the square; one never made is skipped.
    bar.reset();
    square.reset();
}

}  // namespace gridwell
