#include "trace/BoardSvg.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "board/BoardScene.h"
#include "core/TextFormat.h"

namespace gridwell::trace {
namespace {

constexpr int kLabelCharWidth = 5;
constexpr int kLabelHeight = 9;
constexpr int kLabelBaseline = 7;  // from the top of the box
constexpr int kLabelFontSize = 9;
// Dashes and gaps as the program's dotted pens draw them.
std::string Dotted() { return std::to_string(kDottedRun) + " " + std::to_string(kDottedRun); }

std::string Hex(COLORREF colour) {
    return "#" + HexDigits(RedOf(colour), 2) + HexDigits(GreenOf(colour), 2) +
           HexDigits(BlueOf(colour), 2);
}

// One element, its attributes written in the order they are set.
class Element {
public:
    explicit Element(std::string elementName) : name(std::move(elementName)) {}

    Element& Set(const char* attribute, int value) { return Set(attribute, std::to_string(value)); }
    Element& Set(const char* attribute, const std::string& value) {
        attributes += std::string(" ") + attribute + "=\"" + MarkupEscaped(value) + "\"";
        return *this;
    }

    std::string Empty() const { return "<" + name + attributes + "/>\n"; }
    std::string Open() const { return "<" + name + attributes + ">\n"; }
    std::string WithText(const std::string& text) const {
        return "<" + name + attributes + ">" + MarkupEscaped(text) + "</" + name + ">\n";
    }

private:
    std::string name;
    std::string attributes;
};

std::string Line(BoardPoint from, BoardPoint to, COLORREF colour) {
    return Element("line")
        .Set("x1", from.x).Set("y1", from.y).Set("x2", to.x).Set("y2", to.y)
        .Set("stroke", Hex(colour))
        .Empty();
}

// White, with dotted lines one cell apart; the last line of each set would lie on the
// far edge, outside the picture.
std::string Grid(const BoardMapping& mapping) {
    const int width = static_cast<int>(mapping.boardWidth);
    const int height = static_cast<int>(mapping.boardHeight);
    const int cellWidth = static_cast<int>(mapping.cellWidth);
    const int cellHeight = static_cast<int>(mapping.cellHeight);
    std::string out = Element("rect")
                          .Set("x", 0).Set("y", 0).Set("width", width).Set("height", height)
                          .Set("fill", Hex(kWhite))
                          .Empty();
    out += Element("g").Set("id", "grid").Set("stroke-dasharray", Dotted()).Open();
    for (int y = cellHeight; y < height; y += cellHeight)
        out += Line({0, y}, {width, y}, kGridLineColour);
    for (int x = cellWidth; x < width; x += cellWidth)
        out += Line({x, 0}, {x, height}, kGridLineColour);
    return out + "</g>\n";
}

// In storage order, as the program draws them: the top row of the picture first. The
// cells `marked` (the shown step's) are ringed more heavily, a shape of their own.
std::string Cells(const BoardGrid& grid, const BoardGrid& marked, const BoardMapping& mapping) {
    std::string out = Element("g").Set("id", "cells").Open();
    grid.ForEachLit([&](int x, int y, COLORREF colour) {
        const PixelBox disc = CellDisc(x, y, mapping);
        Element circle("circle");
        circle.Set("cx", (disc.left + disc.right) / 2)
            .Set("cy", (disc.top + disc.bottom) / 2)
            .Set("r", (disc.right - disc.left) / 2)
            .Set("fill", Hex(colour))
            .Set("stroke", Hex(kCellOutlineColour));
        if (marked.Lit(x, y)) circle.Set("stroke-width", std::string("2.5"));
        out += circle.Empty();
    });
    return out + "</g>\n";
}

// The board cells a step's calls plotted.
BoardGrid PlottedBy(const CallGroup& step) {
    BoardGrid cells;
    for (const HostCall& call : step.calls)
        if (call.kind == HostCall::PlotCell) cells.PlotCell(call.x, call.y, call.colour);
    return cells;
}

// The label centred above the point, white on the style's colour, then the red cross.
std::string Marker(const SceneItem& marker) {
    const std::string label = Narrow(marker.label);
    const LabelPlace place = PlaceLabel(
        marker.a, marker.label, LabelMetrics::Fixed(kLabelCharWidth, kLabelHeight, kLabelBaseline));
    const int left = place.box.left;
    const int width = place.box.right - place.box.left;
    std::string out = Element("rect")
                          .Set("x", left).Set("y", place.box.top)
                          .Set("width", width).Set("height", kLabelHeight)
                          .Set("fill", Hex(LabelColour(marker.style)))
                          .Empty();
    out += Element("text")
               .Set("x", left).Set("y", place.baseline)
               .Set("font-family", "sans-serif").Set("font-size", kLabelFontSize)
               .Set("textLength", width).Set("lengthAdjust", "spacingAndGlyphs")
               .Set("fill", Hex(kWhite))
               .Set("xml:space", "preserve")  // keeps the label's closing space
               .WithText(label);
    // A diagonal cross centred on the point, as the program's two LineTo calls.
    const BoardPoint p = marker.a;
    constexpr int r = kCrossReach;
    out += Line({p.x - r, p.y - r}, {p.x + r + 1, p.y + r + 1}, kMarkerCrossColour);
    out += Line({p.x + r, p.y - r}, {p.x - r - 1, p.y + r + 1}, kMarkerCrossColour);
    return out;
}

// A hollow outline one pixel wide in its pen.
std::string Outline(const SceneItem& item) {
    Element element(item.kind == SceneItem::Line ? "line"
                    : item.kind == SceneItem::Circle ? "circle" : "ellipse");
    switch (item.kind) {
    case SceneItem::Line:
        element.Set("x1", item.a.x).Set("y1", item.a.y).Set("x2", item.b.x).Set("y2", item.b.y);
        break;
    case SceneItem::Circle:
        element.Set("cx", item.a.x).Set("cy", item.a.y).Set("r", item.radius);
        break;
    case SceneItem::Ellipse:
        // Its corners are cell centres, a whole number of cells apart on each axis, so
        // the centre and the semi-axes are whole pixels.
        element.Set("cx", (item.a.x + item.b.x) / 2).Set("cy", (item.a.y + item.b.y) / 2)
            .Set("rx", std::abs(item.b.x - item.a.x) / 2)
            .Set("ry", std::abs(item.b.y - item.a.y) / 2);
        break;
    case SceneItem::Marker: break;
    }
    element.Set("fill", "none").Set("stroke", Hex(PenColour(item.pen)));
    if (item.pen == ScenePen::RubberBand) element.Set("stroke-dasharray", Dotted());
    return element.Empty();
}

// The running figure as the program composes it: the ideal figure between the drawer's
// points snapped to their cells, then the start and end markers on those points; a
// polygon through its vertices, each marked; a fill's seed, marked.
Overlays FigureOverlays(const Request& request, CellPoint start, CellPoint end,
                        const BoardMapping& mapping) {
    const BoardPoint first = mapping.FigurePixel(start);
    const BoardPoint second = mapping.FigurePixel(end);
    Overlays overlays;
    const ShapeKind shape = ShapeOf(request.algorithm);
    if (shape == ShapeKind::Polygon) {
        std::vector<BoardPoint> points;
        for (const CellPoint& v : request.vertices) points.push_back(mapping.NearestPixel(v));
        AddPolygon(overlays, ScenePen::Figure, points, true, mapping);
        return overlays;
    }
    if (shape == ShapeKind::Seed) {
        AddCellMarker(overlays, first, MarkerStyle::Start, mapping);
        return overlays;
    }
    AddFigure(overlays, shape, ScenePen::Figure, first, second, mapping);
    AddCellMarker(overlays, first, MarkerStyle::Start, mapping);
    AddCellMarker(overlays, second, MarkerStyle::Plain, mapping);
    return overlays;
}

std::string Picture(const Request& request, CellPoint start, CellPoint end,
                    const BoardGrid& marked,
                    const BoardGrid& cells) {
    BoardMapping mapping;
    mapping.SetBoardSize(kBoardPixels, kBoardPixels);
    std::string out = Element("svg")
                          .Set("xmlns", "http://www.w3.org/2000/svg")
                          .Set("width", kBoardPixels).Set("height", kBoardPixels)
                          .Set("viewBox", "0 0 500 500")
                          .Open();
    out += Grid(mapping);
    out += Cells(cells, marked, mapping);
    out += Element("g").Set("id", "figure").Open();
    for (const SceneItem& item : FigureOverlays(request, start, end, mapping))
        out += item.kind == SceneItem::Marker ? Marker(item) : Outline(item);
    return out + "</g>\n</svg>\n";
}

}  // namespace

std::string ToSvg(const Run& run, int steps, bool markStep) {
    const BoardGrid marked = markStep && steps > 0 ? PlottedBy(run.steps[steps - 1]) : BoardGrid();
    return Picture(run.request, run.start, run.end, marked, GridAfter(run, steps));
}

std::string ToSvg(const Request& request, int steps, bool markStep) {
    Recorder recorder(request);
    BoardGrid cells = recorder.startBoard;  // as GridAfter lights them
    BoardGrid marked;
    for (int i = 0; i < steps; ++i) {
        const CallGroup step = recorder.Step();
        for (const HostCall& call : step.calls)
            if (call.kind == HostCall::PlotCell) cells.PlotCell(call.x, call.y, call.colour);
        if (markStep && i == steps - 1) marked = PlottedBy(step);
    }
    return Picture(request, recorder.start, recorder.end, marked, cells);
}

std::string MarkupEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace gridwell::trace
