#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "board/BoardMapping.h"
#include "board/BoardScene.h"
#include "board/BoardState.h"
#include "framework/Gdi.h"
#include "ui/MainWindowLogic.h"

namespace gridwell {

// Draws the board of the main window: every picture is composed in an off-screen buffer
// (grid layer, lit cells, then the overlays of the interaction state) and reaches the
// window in one BitBlt.
class BoardRenderer {
public:
    // The board buffer and the grid layer, width x height pixels.
    void CreateBoardBuffers(int width, int height);
    void DestroyBoardBuffers();
    // The labels' 7-point font at the board buffer's resolution; made after the buffers.
    void CreateLabelFont();

    // Composes the board and copies it to `target` at the board's corner. The first
    // drawing in Picked starts the run; in Running the circle and ellipse points are put
    // on the drawer's figure.
    void RenderBoard(HWND window, HDC target, MainWindowLogic& logic);
    // Draws the board on the window at once, clipped to the board.
    void RedrawBoard(HWND window, MainWindowLogic& logic);
    // The background erase: white, the colour swatch and the board. Returns 1 (erased).
    LRESULT PaintBackground(HWND window, HDC dc, MainWindowLogic& logic);

    // The board buffer, for reading the picture back: its DC, and its pixels
    // (0x00RRGGBB, rows bottom-up; call GdiFlush first).
    HDC BoardDC() const { return board ? board->get() : nullptr; }
    const std::uint32_t* Pixels() const { return board ? board->Pixels() : nullptr; }
    // The labels' font, for reading it back.
    HFONT LabelFont() const { return labelFont.get(); }

private:
    void EnsureGridLayer(const BoardMapping& mapping);
    void DrawCells(const MainWindowLogic& logic);
    void DrawOverlays(const Overlays& overlays);
    void DrawMarker(const SceneItem& marker);
    void PaintColourSwatch(HWND window, HDC dc, const MainWindowLogic& logic);

    std::optional<gdi::DibSurface> board;
    std::optional<gdi::BitmapDC> gridLayer;
    int width = 0;
    int height = 0;
    bool gridLayerDrawn = false;
    gdi::Font labelFont;
};

}  // namespace gridwell
