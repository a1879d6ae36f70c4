#include "board/BoardRenderer.h"

#include "board/BoardGrid.h"
#include "framework/FillSolidRect.h"
#include "res/resource.h"

namespace gridwell {
namespace {

RECT ToRect(const BoardRect& r) { return {r.left, r.top, r.right, r.bottom}; }

void Line(HDC dc, BoardPoint from, BoardPoint to) {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

}  // namespace

void BoardRenderer::CreateBoardBuffers(int bufferWidth, int bufferHeight) {
    width = bufferWidth;
    height = bufferHeight;
    board.emplace(nullptr, width, height);
    // Compatible with the board DC, so the layer has the buffer's 32-bit format.
    gridLayer.emplace(nullptr, CreateCompatibleBitmap(board->get(), width, height));
    gridLayerDrawn = false;
}

void BoardRenderer::DestroyBoardBuffers() {
    board.reset();
    gridLayer.reset();
}

void BoardRenderer::CreateLabelFont() {
    const int fontHeight = -MulDiv(7, GetDeviceCaps(BoardDC(), LOGPIXELSY), 72);
    labelFont = gdi::Font(CreateFontW(
        fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Small Fonts"));
}

void BoardRenderer::RenderBoard(HWND window, HDC target, MainWindowLogic& logic) {
    if (!board) return;  // nothing to compose without the buffers
    // The live pointer, not the last position seen on the board.
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    const RECT boardRect = ToRect(logic.boardRect());
    const bool pointerOnBoard = PtInRect(&boardRect, pointer) != FALSE;
    // Composed first: the first picture in Picked starts the run, before anything is drawn.
    const Overlays overlays = ComposeOverlays(logic, pointerOnBoard);

    EnsureGridLayer(logic.mapping());
    HDC dc = board->get();
    gdi::Selection brush(dc, GetStockObject(DC_BRUSH));
    DrawCells(logic);
    DrawOverlays(overlays);
    BitBlt(target, boardRect.left, boardRect.top, width, height, dc, 0, 0, SRCCOPY);
}

void BoardRenderer::RedrawBoard(HWND window, MainWindowLogic& logic) {
    const BoardRect& r = logic.boardRect();
    gdi::Region clip(CreateRectRgn(r.left, r.top, r.right, r.bottom));
    gdi::WindowDC dc(window);
    gdi::ClipRegion clipped(dc.get(), clip.get());
    RenderBoard(window, dc.get(), logic);
}

LRESULT BoardRenderer::PaintBackground(HWND window, HDC dc, MainWindowLogic& logic) {
    RECT area{};
    GetClipBox(dc, &area);
    FillSolidRect(dc, area, kWhite);
    PaintColourSwatch(window, dc, logic);
    RenderBoard(window, dc, logic);
    return 1;
}

void BoardRenderer::PaintColourSwatch(HWND window, HDC dc, const MainWindowLogic& logic) {
    RECT swatch{};
    GetWindowRect(GetDlgItem(window, IDC_COLOUR_SWATCH), &swatch);
    POINT topLeft{swatch.left, swatch.top};
    POINT bottomRight{swatch.right, swatch.bottom};
    ScreenToClient(window, &topLeft);
    ScreenToClient(window, &bottomRight);
    FillSolidRect(dc, RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                  logic.currentDrawer().color);
}

void BoardRenderer::EnsureGridLayer(const BoardMapping& mapping) {
    HDC layer = gridLayer->get();
    if (!gridLayerDrawn) {
        gdi::Pen gridPen(CreatePen(PS_DOT, 1, kGridLineColour));
        gdi::Selection pen(layer, gridPen.get());
        FillSolidRect(layer, RECT{0, 0, width, height}, kWhite);
        const int boardWidth = static_cast<int>(mapping.boardWidth);
        const int boardHeight = static_cast<int>(mapping.boardHeight);
        const int cellWidth = static_cast<int>(mapping.cellWidth);
        const int cellHeight = static_cast<int>(mapping.cellHeight);
        // The last line of each set lies on the far edge, just outside the bitmap.
        for (int i = 1; i <= kGridCells; ++i)
            Line(layer, {0, i * cellHeight}, {boardWidth, i * cellHeight});
        for (int i = 1; i <= kGridCells; ++i)
            Line(layer, {i * cellWidth, 0}, {i * cellWidth, boardHeight});
        gridLayerDrawn = true;
    }
    BitBlt(board->get(), 0, 0, width, height, layer, 0, 0, SRCCOPY);
}

void BoardRenderer::DrawCells(const MainWindowLogic& logic) {
    HDC dc = board->get();
    // Every cell is ringed in black, whatever pen the DC last held.
    gdi::Selection outline(dc, GetStockObject(BLACK_PEN));
    const BoardGrid& grid = logic.grid();
    // Storage order: the top row of the picture first. Column 24 and row 24 sit on the
    // board's edges, so their circles are cut by the buffer.
    for (int row = 0; row < kGridCells; ++row) {
        for (int column = 0; column < kGridCells; ++column) {
            const COLORREF colour = grid.At(column + row * kGridCells);
            if (colour == kUnlitCell) continue;
            SetDCBrushColor(dc, colour);
            const PixelBox disc = CellDisc(column, row, logic.mapping());
            Ellipse(dc, disc.left, disc.top, disc.right, disc.bottom);
        }
    }
}

void BoardRenderer::DrawOverlays(const Overlays& overlays) {
    HDC dc = board->get();
    gdi::Pen rubberBand(CreatePen(PS_DOT, 1, kRubberBandColour));
    gdi::Pen figure(CreatePen(PS_SOLID, 1, kFigureColour));
    gdi::Selection pen(dc, rubberBand.get());
    // Switching pens or to the null brush below needs no holder of its own: this pen
    // selection and the brush selection of RenderBoard put things back.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The dotted rubber band keeps its gaps clear, so the grid and cells show through.
    gdi::BackgroundMode transparentGaps(dc, TRANSPARENT);
    for (const SceneItem& item : overlays) {
        if (item.kind == SceneItem::Marker) {
            DrawMarker(item);
            continue;
        }
        SelectObject(dc, item.pen == ScenePen::Figure ? figure.get() : rubberBand.get());
        switch (item.kind) {
        case SceneItem::Line: Line(dc, item.a, item.b); break;
        case SceneItem::Circle:
            // Starting on the circle, the arc adds no connecting segment.
            MoveToEx(dc, item.a.x + item.radius, item.a.y, nullptr);
            AngleArc(dc, item.a.x, item.a.y, static_cast<DWORD>(item.radius), 0.0f, 360.0f);
            break;
        case SceneItem::Ellipse: Ellipse(dc, item.a.x, item.a.y, item.b.x, item.b.y); break;
        case SceneItem::Marker: break;
        }
    }
}

void BoardRenderer::DrawMarker(const SceneItem& marker) {
    HDC dc = board->get();
    const BoardPoint point = marker.a;
    gdi::BackgroundMode opaque(dc, OPAQUE);
    // Text and background colours stay as set; every label sets its own.
    SetTextColor(dc, kWhite);
    SetBkColor(dc, LabelColour(marker.style));
    gdi::Selection font(dc, labelFont.get());
    const std::wstring& label = marker.label;
    const int length = static_cast<int>(label.size());
    SIZE extent{};
    GetTextExtentPoint32W(dc, label.c_str(), length, &extent);
    // Centred above the point, its bottom edge 3 pixels above it.
    TextOutW(dc, point.x - extent.cx / 2, point.y - extent.cy - 3, label.c_str(), length);

    // A 5 x 5 diagonal cross centred on the point (LineTo leaves out its end pixel).
    gdi::Selection pen(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, kMarkerCrossColour);
    Line(dc, {point.x - 2, point.y - 2}, {point.x + 3, point.y + 3});
    Line(dc, {point.x + 2, point.y - 2}, {point.x - 3, point.y + 3});
}

}  // namespace gridwell
