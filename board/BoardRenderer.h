#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "board/BoardMapping.h"
#include "board/BoardState.h"
#include "framework/Gdi.h"
#include "ui/MainWindowLogic.h"

namespace gridwell {

constexpr COLORREF kGridLineColour = 0xC8C8C8;
constexpr COLORREF kRubberBandColour = 0xB77E14;
constexpr COLORREF kFigureColour = 0x141468;
constexpr COLORREF kStartLabelColour = 0x4397EB;
constexpr COLORREF kPlainLabelColour = 0x937346;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kMarkerCrossColour = 0x0000FF;

// The radius of the circle centred on `centre` through `through`, in whole pixels.
float CircleRadius(BoardPoint centre, BoardPoint through);
// The label at the middle of a circle's radius line: its radius in cells, "R: 2 ".
std::wstring RadiusLabel(float radius, const BoardMapping& mapping);
// The label of a marked point: the cell it is nearest to, "(3,12) ".
std::wstring CellLabel(BoardPoint point, const BoardMapping& mapping);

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

private:
    enum class MarkerStyle { Start, Plain, Radius };

    // A bitmap selected into its own memory DC. Teardown selects the DC's first bitmap
    // back, deletes the DC, then the bitmap (members go in reverse order).
    void EnsureGridLayer(const BoardMapping& mapping);
    void DrawCells(const MainWindowLogic& logic);
    void DrawOverlays(HWND window, HDC target, MainWindowLogic& logic);
    void DrawCircle(const MainWindowLogic& logic);
    void DrawMarker(BoardPoint point, MarkerStyle style, const std::wstring& label);
    void DrawCellMarker(BoardPoint point, MarkerStyle style, const MainWindowLogic& logic);
    void PaintColourSwatch(HWND window, HDC dc, const MainWindowLogic& logic);

    std::optional<gdi::DibSurface> board;
    std::optional<gdi::BitmapDC> gridLayer;
    int width = 0;
    int height = 0;
    bool gridLayerDrawn = false;
    gdi::Font labelFont;
};

}  // namespace gridwell
