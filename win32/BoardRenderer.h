#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardMapping.h"
#include "board/BoardScene.h"
#include "board/BoardState.h"
#include "win32/Appearance.h"
#include "win32/ScreenBoard.h"
#include "win32/framework/Gdi.h"
#include "ui/MainWindowLogic.h"

namespace gridwell {

// Draws the board of the main window: every picture is composed in an off-screen buffer
// (grid layer, lit cells, then the overlays of the interaction state) and reaches the
// window in one BitBlt.
//
// The grid and the lit cells change far less often than the overlays, which follow the
// pointer, so they are kept composed in a base layer, redrawn only when the cells differ
// from what it shows. Each picture then restores from the base layer only the part of the
// buffer that the previous picture's overlays covered and draws the new overlays there:
// the same pixels as composing everything afresh.
//
// The logic's picture is in board pixels; it is drawn at the screen's resolution, every
// point, pen, cross, label and margin scaled from its 96-DPI size.
class BoardRenderer {
public:
    // The board buffer, the grid layer and the base layer, for the board where `screen`
    // shows it.
    void CreateBoardBuffers(const ScreenBoard& screen);
    void DestroyBoardBuffers();
    // The labels' 7-point font at the board's resolution; made after the buffers.
    void CreateLabelFont();
    const ScreenBoard& Screen() const { return screen; }
    // The colours of the background, the grid and the cells' rings; the layers are drawn
    // anew in them.
    void SetAppearance(const Appearance& shown);

    // Composes the board from the logic's snapshot and copies it to `target` at the
    // board's corner.
    void RenderBoard(HWND window, HDC target, const MainWindowLogic& logic);
    // Draws the board on the window at once, clipped to the board.
    void RedrawBoard(HWND window, const MainWindowLogic& logic);
    // The background erase: white, the colour swatch and the board. Returns 1 (erased).
    LRESULT PaintBackground(HWND window, HDC dc, const MainWindowLogic& logic);

    // Whether the live pointer is on the board.
    static bool PointerOnBoard(HWND window, const RECT& boardRect);

    // The board buffer, for reading the picture back: its DC, and its pixels
    // (0x00RRGGBB, rows bottom-up; call GdiFlush first).
    HDC BoardDC() const { return board ? board->get() : nullptr; }
    const std::uint32_t* Pixels() const { return board ? board->Pixels() : nullptr; }
    // The labels' font, for reading it back.
    HFONT LabelFont() const { return labelFont.get(); }

private:
    void EnsureGridLayer();
    // Redraws the base layer when the cells differ from what it shows; true if it did.
    bool UpdateBaseLayer(const BoardGrid& grid);
    void DrawCells(const BoardGrid& grid);
    // The overlays' points and radii in the board buffer's pixels.
    Overlays OnScreen(Overlays overlays) const;
    // Each returns boxes round the pixels it may have drawn on.
    std::vector<PixelBox> DrawOverlays(const Overlays& overlays);
    PixelBox DrawMarker(const SceneItem& marker);
    void RestoreFromBase(const PixelBox& area);
    void PaintColourSwatch(HWND window, HDC dc, const MainWindowLogic& logic);

    gdi::Font labelFont;  // declared first: it outlives its selection in the board DC
    std::optional<gdi::DibSurface> board;
    std::optional<gdi::BitmapDC> gridLayer;
    std::optional<gdi::DibSurface> baseLayer;
    ScreenBoard screen;
    Appearance appearance;
    BoardMapping screenCells;  // the cells as the board buffer holds them
    int width = 0;
    int height = 0;
    int lineWidth = 1;  // of the solid pens and the crosses
    bool gridLayerDrawn = false;
    std::optional<BoardGrid> baseCells;  // what the base layer shows, once it has been drawn
    std::vector<PixelBox> overlaid;  // where the board buffer may differ from the base layer
    std::optional<gdi::Selection> labelFontSelected;  // in the board DC, until it goes
};

}  // namespace gridwell
