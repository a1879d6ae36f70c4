#include "board/BoardScene.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/TextFormat.h"
#include "drawers/GeneralDrawer.h"
#include "ui/MainWindowLogic.h"

namespace gridwell {

PixelBox CellDisc(int column, int row, const BoardMapping& mapping) {
    const int cellWidth = static_cast<int>(mapping.cellWidth);
    const int cellHeight = static_cast<int>(mapping.cellHeight);
    const int x = (column + 1) * cellWidth;
    const int y = row * cellHeight;
    return {x - cellWidth / 2, y - cellHeight / 2, x + cellWidth / 2, y + cellHeight / 2};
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
    return style == MarkerStyle::Plain ? kPlainLabelColour : kStartLabelColour;
}

float CircleRadius(BoardPoint centre, BoardPoint through) {
    // Squared in 64 bits: a figure far beyond the board (the trace tool draws any) must
    // not overflow. Within 32 bits the sum converts to the same float.
    const std::int64_t dx = through.x - centre.x;
    const std::int64_t dy = through.y - centre.y;
    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    return RoundHalfUp(distance);
}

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
    }
}

void AddCellMarker(Overlays& overlays, BoardPoint point, MarkerStyle style,
                   const BoardMapping& mapping) {
    overlays.push_back(SceneItem::MakeMarker(point, style, CellLabel(point, mapping)));
}

Overlays ComposeOverlays(MainWindowLogic& logic, bool pointerOnBoard) {
    const BoardMapping& mapping = logic.mapping();
    if (logic.state() == BoardState::Picked) logic.BeginRun();
    Overlays overlays;
    switch (logic.state()) {
    case BoardState::Idle:
        // In Idle the start point is the last hover position.
        if (pointerOnBoard) AddCellMarker(overlays, logic.startPoint(), MarkerStyle::Plain, mapping);
        break;
    case BoardState::Picking:
        AddFigure(overlays, logic.shapeKind(), ScenePen::RubberBand, logic.startPoint(),
                  logic.endPoint(), mapping);
        AddCellMarker(overlays, logic.startPoint(), MarkerStyle::Start, mapping);
        AddCellMarker(overlays, logic.endPoint(), MarkerStyle::Plain, mapping);
        break;
    case BoardState::Picked: break;  // started above
    case BoardState::Running: {
        const GeneralDrawer& drawer = logic.currentDrawer();
        const BoardPoint first = logic.mapping().FigurePixel(drawer.start);
        const BoardPoint second = logic.mapping().FigurePixel(drawer.end);
        if (logic.shapeKind() == ShapeKind::Line) {
            // The line as dragged stays under the drawer's line between rounded ends.
            overlays.push_back(
                SceneItem::MakeLine(ScenePen::RubberBand, logic.startPoint(), logic.endPoint()));
        } else {
            logic.SnapFigurePoints(first, second);
        }
        AddFigure(overlays, logic.shapeKind(), ScenePen::Figure, first, second, mapping);
        AddCellMarker(overlays, logic.startPoint(), MarkerStyle::Start, mapping);
        AddCellMarker(overlays, logic.endPoint(), MarkerStyle::Plain, mapping);
        if (pointerOnBoard) AddCellMarker(overlays, logic.cursorPoint(), MarkerStyle::Plain, mapping);
        break;
    }
    }
    return overlays;
}

}  // namespace gridwell
