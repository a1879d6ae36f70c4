#pragma once
#include <string>
#include <vector>

#include "board/BoardMapping.h"
#include "board/BoardState.h"
#include "core/CellPoint.h"
#include "core/Colour.h"
#include "drawers/Algorithms.h"

namespace gridwell {

// The board's colours, 0x00BBGGRR.
constexpr COLORREF kGridLineColour = 0xC8C8C8;     // dotted grid lines
constexpr COLORREF kRubberBandColour = 0xB77E14;   // dotted: the figure being dragged
constexpr COLORREF kFigureColour = 0x141468;       // solid: the ideal figure of a run
constexpr COLORREF kStartLabelColour = 0x4397EB;   // start point and radius labels
constexpr COLORREF kPlainLabelColour = 0x937346;   // end point and pointer labels
constexpr COLORREF kWhite = 0xFFFFFF;              // background and label text
constexpr COLORREF kMarkerCrossColour = 0x0000FF;  // the red cross on a marked point
constexpr COLORREF kCellOutlineColour = 0x000000;  // the black ring round a lit cell

// The dotted lines of the grid and the rubber band, as a 1-pixel PS_DOT pen draws them:
// runs of this many pixels drawn and as many left out, from the line's start.
constexpr int kDottedRun = 3;

// A marker's geometry: its label sits centred above the point, the label's bottom edge
// kLabelGap pixels above it; its cross runs diagonally kCrossReach pixels each way from
// the point, 5 x 5 pixels in all.
constexpr int kLabelGap = 3;
constexpr int kCrossReach = 2;

// A rectangle in board pixels, right and bottom just outside.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The characters a marker's label may hold: "(3,12) ", "R: 2 ".
constexpr char kLabelCharacters[] = " (),-0123456789:R";

// How large a front end draws the labels' text: the line's height and its ascent in board
// pixels, and the advance of each of kLabelCharacters in hundredths of a board pixel.
struct LabelMetrics {
    int height = 0;
    int ascent = 0;
    int advances[sizeof kLabelCharacters - 1] = {};

    // Every character `width` pixels wide.
    static LabelMetrics Fixed(int width, int height, int ascent);
};

// Where a marker's label goes: its box, centred above the point with its bottom edge
// kLabelGap pixels above it, as wide as its text, and the text's baseline.
struct LabelPlace {
    PixelBox box;
    int baseline = 0;
};
LabelPlace PlaceLabel(BoardPoint point, const std::wstring& label, const LabelMetrics& metrics);

// The circle of cell (x, y): diameter one cell, centred on the cell's grid intersection.
PixelBox CellDisc(int x, int y, const BoardMapping& mapping);

enum class ScenePen { RubberBand, Figure };  // dotted kRubberBandColour, solid kFigureColour
enum class MarkerStyle { Start, Plain, Radius };

// One drawing above the grid and the lit cells. Lines, circles and ellipses are outlines
// one pixel wide in their pen; a marker is a label above its point, white on the style's
// colour, and a red diagonal cross (see kLabelGap and kCrossReach).
struct SceneItem {
    enum Kind { Line, Circle, Ellipse, Marker };
    Kind kind = Line;
    ScenePen pen = ScenePen::RubberBand;
    BoardPoint a;  // Line: from; Circle: centre; Ellipse: a corner of its box; Marker: the point
    BoardPoint b;  // Line: to; Ellipse: the opposite corner
    int radius = 0;  // Circle, in pixels
    MarkerStyle style = MarkerStyle::Plain;
    std::wstring label;  // Marker

    static SceneItem MakeLine(ScenePen pen, BoardPoint from, BoardPoint to);
    static SceneItem MakeCircle(ScenePen pen, BoardPoint centre, int radius);
    static SceneItem MakeEllipse(ScenePen pen, BoardPoint corner, BoardPoint opposite);
    static SceneItem MakeMarker(BoardPoint at, MarkerStyle style, std::wstring label);

    friend bool operator==(const SceneItem&, const SceneItem&) = default;
};

// The overlays of one picture, bottom to top.
using Overlays = std::vector<SceneItem>;

COLORREF PenColour(ScenePen pen);
COLORREF LabelColour(MarkerStyle style);

// The radius of the circle centred on `centre` through `through`, in whole pixels.
float CircleRadius(BoardPoint centre, BoardPoint through);
// The label at the middle of a circle's radius line: its radius in cells, "R: 2 ".
std::wstring RadiusLabel(float radius, const BoardMapping& mapping);
// The label of a marked point: the cell it is nearest to, "(3,12) ".
std::wstring CellLabel(BoardPoint point, const BoardMapping& mapping);

// A line from `from` to `to`; a circle centred on `from` through `to`, with its radius
// line and radius label; an ellipse in the box of the two corners.
void AddFigure(Overlays& overlays, ShapeKind shape, ScenePen pen, BoardPoint from, BoardPoint to,
               const BoardMapping& mapping);
void AddCellMarker(Overlays& overlays, BoardPoint point, MarkerStyle style,
                   const BoardMapping& mapping);
// A polygon's edges through `points`, back to the first when `closed`, then a marker on
// each point, the first in the start style.
void AddPolygon(Overlays& overlays, ScenePen pen, const std::vector<BoardPoint>& points,
                bool closed, const BoardMapping& mapping);

// What a picture of the board is composed from: the interaction's state and points, the
// current algorithm's shape and, while it runs, its drawer's fitted points.
struct BoardSnapshot {
    BoardMapping mapping;
    BoardState state = BoardState::Idle;
    ShapeKind shape = ShapeKind::Line;
    BoardPoint start;
    BoardPoint end;
    BoardPoint cursor;
    CellPoint figureStart;  // the drawer's start and end
    CellPoint figureEnd;
    std::vector<BoardPoint> vertices;  // a polygon's, picked so far or running
};

// What the board shows above its cells: the pointer marker in Idle, the rubber band while
// picking, the ideal figure while running; nothing in Picked, which lasts only until the
// drawing has started the run. A polygon shows its edges so far and then the whole of it;
// a fill only its seed.
Overlays ComposeOverlays(const BoardSnapshot& board, bool pointerOnBoard);

}  // namespace gridwell
