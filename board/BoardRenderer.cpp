#include "board/BoardRenderer.h"

#include <cmath>

#include "board/BoardGrid.h"
#include "core/TextFormat.h"
#include "drawers/GeneralDrawer.h"
#include "framework/FillSolidRect.h"
#include "res/resource.h"

namespace gridwell {
namespace {

RECT ToRect(const BoardRect& r) { return {r.left, r.top, r.right, r.bottom}; }

void Line(HDC dc, BoardPoint from, BoardPoint to) {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

// The ellipse inscribed in the box of two opposite corners, outline only (the DC's brush
// is the null brush).
void HollowEllipse(HDC dc, BoardPoint corner, BoardPoint opposite) {
    Ellipse(dc, corner.x, corner.y, opposite.x, opposite.y);
}

}  // namespace

float CircleRadius(BoardPoint centre, BoardPoint through) {
    const int dx = through.x - centre.x;
    const int dy = through.y - centre.y;
    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    return RoundHalfUp(distance);
}

std::wstring RadiusLabel(float radius, const BoardMapping& mapping) {
    const float cells = radius / static_cast<float>(mapping.cellWidth);
    return Format(L"R: %d ", {static_cast<int>(RoundHalfUp(cells))});
}

std::wstring CellLabel(BoardPoint point, const BoardMapping& mapping) {
    return Format(L"(%d,%d) ", {mapping.NearestCellX(point.x), mapping.NearestCellY(point.y)});
}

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
    EnsureGridLayer(logic.mapping());
    HDC dc = board->get();
    gdi::Selection brush(dc, GetStockObject(DC_BRUSH));
    DrawCells(logic);
    DrawOverlays(window, target, logic);
    const BoardRect& r = logic.boardRect();
    BitBlt(target, r.left, r.top, width, height, dc, 0, 0, SRCCOPY);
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
    // The outline is the DC's default black pen; selected here because the drawing that
    // starts a run comes back through this pass with an overlay pen still selected.
    gdi::Selection outline(dc, GetStockObject(BLACK_PEN));
    const BoardMapping& mapping = logic.mapping();
    const int cellWidth = static_cast<int>(mapping.cellWidth);
    const int cellHeight = static_cast<int>(mapping.cellHeight);
    const BoardGrid& grid = logic.grid();
    // Storage order: the top row of the picture first. Column 24 and row 24 sit on the
    // board's edges, so their circles are cut by the buffer.
    for (int row = 0; row < kGridCells; ++row) {
        for (int column = 0; column < kGridCells; ++column) {
            const COLORREF colour = grid.At(column + row * kGridCells);
            if (colour == kUnlitCell) continue;
            SetDCBrushColor(dc, colour);
            const int x = (column + 1) * cellWidth;
            const int y = row * cellHeight;
            Ellipse(dc, x - cellWidth / 2, y - cellHeight / 2, x + cellWidth / 2,
                    y + cellHeight / 2);
        }
    }
}

void BoardRenderer::DrawOverlays(HWND window, HDC target, MainWindowLogic& logic) {
    HDC dc = board->get();
    gdi::Pen rubberBand(CreatePen(PS_DOT, 1, kRubberBandColour));
    gdi::Pen figure(CreatePen(PS_SOLID, 1, kFigureColour));
    gdi::Selection pen(dc, rubberBand.get());
    // Switching to the figure pen or the null brush below needs no holder of its own:
    // this pen selection and the brush selection of RenderBoard put things back.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The dotted rubber band keeps its gaps clear, so the grid and cells show through.
    gdi::BackgroundMode transparentGaps(dc, TRANSPARENT);

    // The live pointer, not the last position seen on the board.
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    const RECT boardRect = ToRect(logic.boardRect());
    const bool pointerOnBoard = PtInRect(&boardRect, pointer) != FALSE;

    switch (logic.state()) {
    case BoardState::Idle:
        // In Idle the start point is the last hover position.
        if (pointerOnBoard) DrawCellMarker(logic.startPoint(), MarkerStyle::Plain, logic);
        break;
    case BoardState::Picking:
        switch (logic.shapeKind()) {
        case ShapeKind::Line: Line(dc, logic.startPoint(), logic.endPoint()); break;
        case ShapeKind::Circle: DrawCircle(logic); break;
        case ShapeKind::Ellipse: HollowEllipse(dc, logic.startPoint(), logic.endPoint()); break;
        }
        DrawCellMarker(logic.startPoint(), MarkerStyle::Start, logic);
        DrawCellMarker(logic.endPoint(), MarkerStyle::Plain, logic);
        break;
    case BoardState::Picked:
        logic.BeginRun();
        RenderBoard(window, target, logic);
        break;
    case BoardState::Running: {
        const GeneralDrawer& drawer = logic.currentDrawer();
        const BoardPoint first = logic.FigurePixel(drawer.start);
        const BoardPoint second = logic.FigurePixel(drawer.end);
        switch (logic.shapeKind()) {
        case ShapeKind::Line:
            Line(dc, logic.startPoint(), logic.endPoint());  // as dragged
            SelectObject(dc, figure.get());
            Line(dc, first, second);
            break;
        case ShapeKind::Circle:
            SelectObject(dc, figure.get());
            logic.SnapFigurePoints(first, second);
            DrawCircle(logic);
            break;
        case ShapeKind::Ellipse:
            logic.SnapFigurePoints(first, second);
            SelectObject(dc, figure.get());
            HollowEllipse(dc, logic.startPoint(), logic.endPoint());
            break;
        }
        DrawCellMarker(logic.startPoint(), MarkerStyle::Start, logic);
        DrawCellMarker(logic.endPoint(), MarkerStyle::Plain, logic);
        if (pointerOnBoard) DrawCellMarker(logic.cursorPoint(), MarkerStyle::Plain, logic);
        break;
    }
    }
}

void BoardRenderer::DrawCircle(const MainWindowLogic& logic) {
    HDC dc = board->get();
    const BoardPoint centre = logic.startPoint();
    const BoardPoint through = logic.endPoint();
    const float radius = CircleRadius(centre, through);
    Line(dc, centre, through);
    // Starting on the circle, the arc adds no connecting segment.
    MoveToEx(dc, static_cast<int>(static_cast<float>(centre.x) + radius), centre.y, nullptr);
    AngleArc(dc, centre.x, centre.y, static_cast<DWORD>(radius), 0.0f, 360.0f);
    const BoardPoint middle{(centre.x + through.x) / 2, (centre.y + through.y) / 2};
    DrawMarker(middle, MarkerStyle::Radius, RadiusLabel(radius, logic.mapping()));
}

void BoardRenderer::DrawCellMarker(BoardPoint point, MarkerStyle style,
                                   const MainWindowLogic& logic) {
    DrawMarker(point, style, CellLabel(point, logic.mapping()));
}

void BoardRenderer::DrawMarker(BoardPoint point, MarkerStyle style, const std::wstring& label) {
    HDC dc = board->get();
    gdi::BackgroundMode opaque(dc, OPAQUE);
    // Text and background colours stay as set; every label sets its own.
    SetTextColor(dc, kWhite);
    SetBkColor(dc, style == MarkerStyle::Plain ? kPlainLabelColour : kStartLabelColour);
    gdi::Selection font(dc, labelFont.get());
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
