#include "win32/BoardRenderer.h"

#include <algorithm>
#include <cstdlib>

#include "win32/framework/FillSolidRect.h"
#include "res/resource.h"

namespace gridwell {
namespace {

// Room around each overlay's geometric box for what GDI draws beside it: arcs stray up
// to about 1.6 pixels from the true circle, and a glyph may overhang its text cell
// (pixels of a 96-DPI screen).
constexpr int kOverlayMargin = 4;
constexpr int kLinePiece = 32;  // pixels along a line's longer axis per restored box
constexpr int kLargestSmallFontsDpi = 120;

void Line(HDC dc, BoardPoint from, BoardPoint to) {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

// The pixels between two corners, both included, and the margin round them.
PixelBox Around(BoardPoint a, BoardPoint b, int margin) {
    return {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin,
            std::max(a.x, b.x) + 1 + margin, std::max(a.y, b.y) + 1 + margin};
}

// One box round a long slanting line would take in much of the board, so the line is
// boxed piece by piece along its longer axis; every pixel of it lies within a pixel of
// the piece it belongs to.
void AddLineBoxes(std::vector<PixelBox>& boxes, BoardPoint from, BoardPoint to, int margin) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const int length = std::max(std::abs(dx), std::abs(dy));
    const int pieces = std::max(1, (length + kLinePiece - 1) / kLinePiece);
    for (int k = 0; k < pieces; ++k) {
        const BoardPoint a{from.x + dx * k / pieces, from.y + dy * k / pieces};
        const BoardPoint b{from.x + dx * (k + 1) / pieces, from.y + dy * (k + 1) / pieces};
        boxes.push_back(Around(a, b, margin));
    }
}

}  // namespace

void BoardRenderer::CreateBoardBuffers(const ScreenBoard& shown) {
    screen = shown;
    width = screen.Size();
    height = screen.Size();
    screenCells.SetBoardSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    lineWidth = screen.Scaled(1);
    board.emplace(nullptr, width, height);
    // Compatible with the board DC, so the layer has the buffer's 32-bit format.
    gridLayer.emplace(nullptr, CreateCompatibleBitmap(board->get(), width, height));
    // A section like the board buffer, so cells come out as they would drawn there.
    baseLayer.emplace(nullptr, width, height);
    gridLayerDrawn = false;
    baseCells.reset();
    overlaid = {{0, 0, width, height}};  // nothing composed yet
}

void BoardRenderer::SetAppearance(const Appearance& shown) {
    appearance = shown;
    gridLayerDrawn = false;
    baseCells.reset();
}

void BoardRenderer::DestroyBoardBuffers() {
    labelFontSelected.reset();
    board.reset();
    gridLayer.reset();
    baseLayer.reset();
    baseCells.reset();
}

void BoardRenderer::CreateLabelFont() {
    labelFontSelected.reset();
    const int fontHeight = -MulDiv(7, screen.dpi, 72);
    // Small Fonts is a raster face whose sizes reach 7 points up to 120 DPI; beyond, the
    // system would scale its bitmaps by whole multiples or not at all, so an outline face
    // takes its place there.
    const wchar_t* face = screen.dpi <= kLargestSmallFontsDpi ? L"Small Fonts" : L"Tahoma";
    labelFont = gdi::Font(CreateFontW(
        fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
    // All text on the board DC is label text, so the font stays selected there: choosing
    // a font again for every picture costs more than drawing a label.
    labelFontSelected.emplace(BoardDC(), labelFont.get());
}

void BoardRenderer::RenderBoard(HWND window, HDC target, const MainWindowLogic& logic) {
    if (!board) return;  // nothing to compose without the buffers
    const RECT boardRect = screen.Rect();
    // Only Idle and Running mark the pointer; picking does not look at it.
    const bool pointerOnBoard =
        logic.state() != BoardState::Picking && PointerOnBoard(window, boardRect);
    const Overlays overlays = OnScreen(ComposeOverlays(logic.Snapshot(), pointerOnBoard));

    EnsureGridLayer();
    if (UpdateBaseLayer(logic.grid())) overlaid = {{0, 0, width, height}};
    for (const PixelBox& box : overlaid) RestoreFromBase(box);
    overlaid = DrawOverlays(overlays);
    BitBlt(target, boardRect.left, boardRect.top, width, height, board->get(), 0, 0, SRCCOPY);
}

bool BoardRenderer::PointerOnBoard(HWND window, const RECT& boardRect) {
    // The live pointer, not the last position seen on the board.
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    return PtInRect(&boardRect, pointer) != FALSE;
}

Overlays BoardRenderer::OnScreen(Overlays overlays) const {
    for (SceneItem& item : overlays) {
        item.a = screen.ToScreen(item.a);
        item.b = screen.ToScreen(item.b);
        item.radius = screen.ToScreen(item.radius);
    }
    return overlays;
}

void BoardRenderer::RedrawBoard(HWND window, const MainWindowLogic& logic) {
    const RECT r = screen.Rect();
    gdi::Region clip(CreateRectRgn(r.left, r.top, r.right, r.bottom));
    gdi::WindowDC dc(window);
    gdi::ClipRegion clipped(dc.get(), clip.get());
    RenderBoard(window, dc.get(), logic);
}

LRESULT BoardRenderer::PaintBackground(HWND window, HDC dc, const MainWindowLogic& logic) {
    RECT area{};
    GetClipBox(dc, &area);
    FillSolidRect(dc, area, appearance.Background());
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

void BoardRenderer::EnsureGridLayer() {
    if (gridLayerDrawn) return;
    const BoardMapping& mapping = screenCells;
    HDC layer = gridLayer->get();
    gdi::Pen gridPen(CreatePen(PS_DOT, 1, appearance.GridLines()));
    gdi::Selection pen(layer, gridPen.get());
    FillSolidRect(layer, RECT{0, 0, width, height}, appearance.Background());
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

bool BoardRenderer::UpdateBaseLayer(const BoardGrid& grid) {
    if (baseCells == grid) return false;
    BitBlt(baseLayer->get(), 0, 0, width, height, gridLayer->get(), 0, 0, SRCCOPY);
    DrawCells(grid);
    baseCells = grid;
    return true;
}

void BoardRenderer::DrawCells(const BoardGrid& grid) {
    HDC dc = baseLayer->get();
    // Every cell is ringed in black (with high contrast, the scheme's text colour) and
    // filled through the DC brush, one colour change per cell. A wider ring stays inside
    // the cell's circle, so that neighbours touch.
    std::optional<gdi::Pen> ring;
    if (lineWidth > 1 || appearance.highContrast) {
        ring.emplace(
            CreatePen(lineWidth > 1 ? PS_INSIDEFRAME : PS_SOLID, lineWidth, appearance.Text()));
    }
    gdi::Selection outline(dc, ring ? ring->get() : GetStockObject(BLACK_PEN));
    gdi::Selection brush(dc, GetStockObject(DC_BRUSH));
    // Storage order: the top row of the picture first. Column 24 and row 24 sit on the
    // board's edges, so their circles are cut by the buffer.
    grid.ForEachLit([&](int x, int y, COLORREF colour) {
        SetDCBrushColor(dc, colour);
        const PixelBox disc = CellDisc(x, y, screenCells);
        Ellipse(dc, disc.left, disc.top, disc.right, disc.bottom);
    });
}

void BoardRenderer::RestoreFromBase(const PixelBox& area) {
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const int right = std::min(area.right, width);
    const int bottom = std::min(area.bottom, height);
    if (left >= right || top >= bottom) return;
    BitBlt(board->get(), left, top, right - left, bottom - top, baseLayer->get(), left, top,
           SRCCOPY);
}

std::vector<PixelBox> BoardRenderer::DrawOverlays(const Overlays& overlays) {
    HDC dc = board->get();
    gdi::Pen rubberBand(CreatePen(PS_DOT, 1, kRubberBandColour));
    gdi::Pen figure(CreatePen(PS_SOLID, lineWidth, kFigureColour));
    gdi::Selection pen(dc, rubberBand.get());
    gdi::Selection brush(dc, GetStockObject(NULL_BRUSH));  // figures are outlines only
    // The dotted rubber band keeps its gaps clear, so the grid and cells show through.
    gdi::BackgroundMode transparentGaps(dc, TRANSPARENT);
    std::vector<PixelBox> drawn;
    const int margin = screen.Scaled(kOverlayMargin);
    for (const SceneItem& item : overlays) {
        if (item.kind == SceneItem::Marker) {
            drawn.push_back(DrawMarker(item));
            continue;
        }
        // Switching pens needs no holder of its own: the pen selection above puts the
        // DC's own pen back.
        SelectObject(dc, item.pen == ScenePen::Figure ? figure.get() : rubberBand.get());
        switch (item.kind) {
        case SceneItem::Line:
            Line(dc, item.a, item.b);
            AddLineBoxes(drawn, item.a, item.b, margin);
            break;
        case SceneItem::Circle: {
            // Starting on the circle, the arc adds no connecting segment.
            MoveToEx(dc, item.a.x + item.radius, item.a.y, nullptr);
            AngleArc(dc, item.a.x, item.a.y, static_cast<DWORD>(item.radius), 0.0f, 360.0f);
            const int r = item.radius;
            drawn.push_back(
                Around({item.a.x - r, item.a.y - r}, {item.a.x + r, item.a.y + r}, margin));
            break;
        }
        case SceneItem::Ellipse:
            Ellipse(dc, item.a.x, item.a.y, item.b.x, item.b.y);
            drawn.push_back(Around(item.a, item.b, margin));
            break;
        case SceneItem::Marker: break;
        }
    }
    return drawn;
}

PixelBox BoardRenderer::DrawMarker(const SceneItem& marker) {
    HDC dc = board->get();
    const BoardPoint point = marker.a;
    gdi::BackgroundMode opaque(dc, OPAQUE);
    // Text and background colours stay as set; every label sets its own.
    SetTextColor(dc, kWhite);
    SetBkColor(dc, LabelColour(marker.style));
    const std::wstring& label = marker.label;
    const int length = static_cast<int>(label.size());
    SIZE extent{};
    GetTextExtentPoint32W(dc, label.c_str(), length, &extent);
    // Centred above the point, its bottom edge 3 pixels above it.
    const int labelWidth = static_cast<int>(extent.cx);
    const int labelHeight = static_cast<int>(extent.cy);
    const BoardPoint labelCorner{point.x - labelWidth / 2,
                                 point.y - labelHeight - screen.Scaled(kLabelGap)};
    TextOutW(dc, labelCorner.x, labelCorner.y, label.c_str(), length);

    // A diagonal cross centred on the point (a 1-pixel LineTo leaves out its end pixel).
    // Wider, its lines end flat where the thin ones do.
    std::optional<gdi::Pen> wideCross;
    if (lineWidth > 1) {
        const LOGBRUSH red{BS_SOLID, kMarkerCrossColour, 0};
        wideCross.emplace(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, lineWidth, &red,
                                       0, nullptr));
    }
    gdi::Selection pen(dc, wideCross ? wideCross->get() : GetStockObject(DC_PEN));
    SetDCPenColor(dc, kMarkerCrossColour);
    const int r = screen.Scaled(kCrossReach);
    Line(dc, {point.x - r, point.y - r}, {point.x + r + 1, point.y + r + 1});
    Line(dc, {point.x + r, point.y - r}, {point.x - r - 1, point.y + r + 1});

    // The label's box and the cross below it.
    const BoardPoint topLeft{std::min(labelCorner.x, point.x - r - 1), labelCorner.y};
    const BoardPoint bottomRight{std::max(labelCorner.x + labelWidth - 1, point.x + r + 1),
                                 point.y + r + 1};
    return Around(topLeft, bottomRight, screen.Scaled(kOverlayMargin) + lineWidth / 2);
}

}  // namespace gridwell
