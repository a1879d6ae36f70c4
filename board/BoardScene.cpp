/*
 * Turns a snapshot of the board into a list of lines, circles, ellipses and labelled markers,
 * without drawing anything itself. ComposeOverlays picks the items by interaction state and shape;
 * AddFigure, AddPolygon and AddCellMarker append them through the SceneItem makers. List order is
 * drawing order, so later items cover earlier ones, and markers are added after the lines they
 * label. Positions are board pixels with y down; BoardMapping converts them from and to cells.
 */
#include "board/BoardScene.h"

#include <cmath>
#include <cstring>
#include <cstdint>
#include <utility>

#include "core/NumberRules.h"
#include "core/TextFormat.h"

namespace gridwell {

// The box is centred on the cell's centre and spans twice the halved cell size. With 20-pixel
// cells, cell (0, 0) has its centre at (20, 480) and its box runs from (10, 470) to (30, 490). An
// odd cell size loses one pixel to the integer division.
PixelBox CellDisc(int x, int y, const BoardMapping& mapping) {
    const int halfWidth = static_cast<int>(mapping.cellWidth) / 2;
    const int halfHeight = static_cast<int>(mapping.cellHeight) / 2;
    const int px = mapping.CellPixelX(x);
    const int py = mapping.CellPixelY(y);
    return {px - halfWidth, py - halfHeight, px + halfWidth, py + halfHeight};
}

LabelMetrics LabelMetrics::Fixed(int width, int height, int ascent) {
    LabelMetrics metrics{height, ascent, {}};
    // Advances are kept in hundredths of a pixel, hence the factor of 100.
    for (int& advance : metrics.advances) advance = 100 * width;
    return metrics;
}

// Returns the label's box, centred above the point with kLabelGap pixels between, and the y of its
// text baseline.
LabelPlace PlaceLabel(BoardPoint point, const std::wstring& label, const LabelMetrics& metrics) {
    int hundredths = 0;
    for (wchar_t c : label) {
        // The range check comes before the narrowing cast, which could otherwise turn a wide
        // character into a listed one. It also keeps out the null character, for which strchr
        // would find the terminator. Characters not in the list add no width.
        const char* known = c > 0 && c < 0x80 ? std::strchr(kLabelCharacters, static_cast<char>(c))
                                              : nullptr;
        hundredths += known && *known ? metrics.advances[known - kLabelCharacters] : 0;
    }
    // Rounded up only after summing, so fractions of single characters are not lost: three
    // advances of 433 make 1299 hundredths, which gives 13 pixels.
    const int width = (hundredths + 99) / 100;
    const int left = point.x - width / 2;
    const int top = point.y - metrics.height - kLabelGap;
    return {{left, top, left + width, top + metrics.height}, top + metrics.ascent};
}

SceneItem SceneItem::MakeLine(ScenePen pen, BoardPoint from, BoardPoint to) {
    SceneItem item;
    item.kind = Line;
    item.pen = pen;
    item.a = from;
    item.b = to;
    return item;
}

SceneItem SceneItem::MakeCircle(ScenePen pen, BoardPoint centre, int radius) {
    // The second point stays zero, as a circle is given by its centre and radius alone.
    SceneItem item = MakeLine(pen, centre, {});
    item.kind = Circle;
    item.radius = radius;
    return item;
}

SceneItem SceneItem::MakeEllipse(ScenePen pen, BoardPoint corner, BoardPoint opposite) {
    SceneItem item = MakeLine(pen, corner, opposite);
    item.kind = Ellipse;
    return item;
}

// The pen keeps its default, since a marker takes its colour from the style.
SceneItem SceneItem::MakeMarker(BoardPoint at, MarkerStyle style, std::wstring label) {
    SceneItem item;
    item.kind = Marker;
    item.a = at;
    item.style = style;
    item.label = std::move(label);
    return item;
}

COLORREF PenColour(ScenePen pen) {
    return pen == ScenePen::Figure ? kFigureColour : kRubberBandColour;
}

COLORREF LabelColour(MarkerStyle style) {
    // Start and Radius labels share one colour; only Plain differs.
    return style == MarkerStyle::Plain ? kPlainLabelColour : kStartLabelColour;
}

float CircleRadius(BoardPoint centre, BoardPoint through) {
    // Squared in 64 bits: a figure far beyond the board (the trace tool draws any) must
    // not overflow. Within 32 bits the sum converts to the same float.
    const std::int64_t dx = through.x - centre.x;
    const std::int64_t dy = through.y - centre.y;
    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    // A whole number held in a float, so the later cast to int drops nothing: offsets of 10 and 10
    // give 14.14, then 14.
    return RoundHalfUp(distance);
}

// The radius is counted in cell widths, whatever the cell height: at 20 pixels a cell, 120 gives
// "R: 6 " and 130, halfway at 6.5, gives "R: 7 ".
std::wstring RadiusLabel(float radius, const BoardMapping& mapping) {
    const float cells = radius / static_cast<float>(mapping.cellWidth);
    return Format(L"R: %d ", static_cast<int>(RoundHalfUp(cells)));
}

std::wstring CellLabel(BoardPoint point, const BoardMapping& mapping) {
    return Format(L"(%d,%d) ", mapping.NearestCellX(point.x), mapping.NearestCellY(point.y));
}

void AddFigure(Overlays& overlays, ShapeKind shape, ScenePen pen, BoardPoint from, BoardPoint to,
               const BoardMapping& mapping) {
    switch (shape) {
    case ShapeKind::Line: overlays.push_back(SceneItem::MakeLine(pen, from, to)); break;
    case ShapeKind::Circle: {
        const float radius = CircleRadius(from, to);
        overlays.push_back(SceneItem::MakeLine(pen, from, to));  // the radius line
        overlays.push_back(SceneItem::MakeCircle(pen, from, static_cast<int>(radius)));
        const BoardPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        overlays.push_back(
            SceneItem::MakeMarker(middle, MarkerStyle::Radius, RadiusLabel(radius, mapping)));
        break;
    }
    case ShapeKind::Ellipse: overlays.push_back(SceneItem::MakeEllipse(pen, from, to)); break;
    case ShapeKind::Polygon:
    case ShapeKind::Seed: break;  // not figures of two points
    }
}

void AddPolygon(Overlays& overlays, ScenePen pen, const std::vector<BoardPoint>& points,
                bool closed, const BoardMapping& mapping) {
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        overlays.push_back(SceneItem::MakeLine(pen, points[i], points[i + 1]));
    // With two points the closing edge would only retrace the single edge.
    if (closed && points.size() > 2)
        overlays.push_back(SceneItem::MakeLine(pen, points.back(), points.front()));
    for (std::size_t i = 0; i < points.size(); ++i)
        AddCellMarker(overlays, points[i], i == 0 ? MarkerStyle::Start : MarkerStyle::Plain, mapping);
}

void AddCellMarker(Overlays& overlays, BoardPoint point, MarkerStyle style,
                   const BoardMapping& mapping) {
    // The marker stays at the exact pixel, while its text names the nearest cell.
    overlays.push_back(SceneItem::MakeMarker(point, style, CellLabel(point, mapping)));
}

Overlays ComposeOverlays(const BoardSnapshot& board, bool pointerOnBoard) {
    const BoardMapping& mapping = board.mapping;
    Overlays overlays;
    switch (board.state) {
    case BoardState::Idle:
        // In Idle the start point is the last hover position.
        if (pointerOnBoard) AddCellMarker(overlays, board.start, MarkerStyle::Plain, mapping);
        break;
    case BoardState::Picking:
        if (board.shape == ShapeKind::Polygon) {
            // The edges so far and the next one, to the pointer.
            std::vector<BoardPoint> band = board.vertices;
            // The pointer's position is added to a copy, so the snapshot's vertices stay as
            // picked.
            band.push_back(board.end);
            AddPolygon(overlays, ScenePen::RubberBand, band, false, mapping);
        } else if (board.shape == ShapeKind::Seed) {
            AddCellMarker(overlays, board.start, MarkerStyle::Start, mapping);
        } else {
            AddFigure(overlays, board.shape, ScenePen::RubberBand, board.start, board.end, mapping);
            AddCellMarker(overlays, board.start, MarkerStyle::Start, mapping);
            AddCellMarker(overlays, board.end, MarkerStyle::Plain, mapping);
        }
        break;
    // This state has no overlays, so the list returned is empty.
    case BoardState::Picked: break;
    case BoardState::Running:
        if (board.shape == ShapeKind::Polygon || board.shape == ShapeKind::Seed) {
            if (board.shape == ShapeKind::Polygon)
                AddPolygon(overlays, ScenePen::Figure, board.vertices, true, mapping);
            else
                AddCellMarker(overlays, board.start, MarkerStyle::Start, mapping);
            if (pointerOnBoard) AddCellMarker(overlays, board.cursor, MarkerStyle::Plain, mapping);
            break;
        }
        // The line as dragged stays under the drawer's line between rounded ends; a circle's
        // or an ellipse's points already sit on the drawer's.
        if (board.shape == ShapeKind::Line)
            overlays.push_back(SceneItem::MakeLine(ScenePen::RubberBand, board.start, board.end));
        // The figure's ends are held in cells and become pixels here, whereas the markers below
        // use the pixel points directly.
        AddFigure(overlays, board.shape, ScenePen::Figure, mapping.FigurePixel(board.figureStart),
                  mapping.FigurePixel(board.figureEnd), mapping);
        AddCellMarker(overlays, board.start, MarkerStyle::Start, mapping);
        AddCellMarker(overlays, board.end, MarkerStyle::Plain, mapping);
        if (pointerOnBoard) AddCellMarker(overlays, board.cursor, MarkerStyle::Plain, mapping);
        break;
    }
    return overlays;
}

}  // namespace gridwell
