#pragma once
#include <string>
#include <vector>

#include "board/BoardMapping.h"
#include "board/BoardState.h"
#include "core/Colour.h"

namespace gridwell {

class MainWindowLogic;

// The board's colours, 0x00BBGGRR.
constexpr COLORREF kGridLineColour = 0xC8C8C8;     // dotted grid lines
constexpr COLORREF kRubberBandColour = 0xB77E14;   // dotted: the figure being dragged
constexpr COLORREF kFigureColour = 0x141468;       // solid: the ideal figure of a run
constexpr COLORREF kStartLabelColour = 0x4397EB;   // start point and radius labels
constexpr COLORREF kPlainLabelColour = 0x937346;   // end point and pointer labels
constexpr COLORREF kWhite = 0xFFFFFF;              // background and label text
constexpr COLORREF kMarkerCrossColour = 0x0000FF;  // the red cross on a marked point
constexpr COLORREF kCellOutlineColour = 0x000000;  // the black ring round a lit cell

// A rectangle in board pixels, right and bottom just outside.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The circle of the cell at `column` in storage row `row` (row 0 is the top of the
// picture): diameter one cell, centred on the cell's grid intersection.
PixelBox CellDisc(int column, int row, const BoardMapping& mapping);

enum class ScenePen { RubberBand, Figure };  // dotted kRubberBandColour, solid kFigureColour
enum class MarkerStyle { Start, Plain, Radius };

// One drawing above the grid and the lit cells. Lines, circles and ellipses are outlines
// one pixel wide in their pen; a marker is a label centred above its point, its bottom
// edge 3 pixels above it, white on the style's colour, and a red 5 x 5 diagonal cross.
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

// What the board shows above its cells in the window's present state: the pointer marker
// in Idle, the rubber band while picking, the ideal figure while running. The first
// picture in Picked starts the run, and a running circle or ellipse puts the start and
// end points on the drawer's figure, as drawing the board does.
Overlays ComposeOverlays(MainWindowLogic& logic, bool pointerOnBoard);

}  // namespace gridwell
