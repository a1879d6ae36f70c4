#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardGrid.h"
#include "trace/Compare.h"
#include "trace/Trace.h"
#include "ui/MainWindowLogic.h"

namespace gridwell::web {

// The page's teaching tools put into words and numbers: what the board shows for a
// screen reader, the speed of play, the score of guesses, a comparison, typed figures and
// the files the page saves. Each is the same text on every build.

// A text the user gave, quoted in a message: at most 24 characters, on one line.
std::string Quoted(const std::string& text);

// Play's speed in tenths of a step a second, from kSlowest to kFastest.
constexpr int kSlowest = 5;
constexpr int kFastest = 200;
constexpr int kFirstSpeed = 20;
// "2 steps/s", "0.5 steps/s".
std::string SpeedText(int tenths);
// Milliseconds from one step to the next.
int StepInterval(int tenths);

// A step table row's cells, "12 17;12 7", as a reader says them: "(12,17) (12,7)".
std::string CellsText(std::string_view cells);

// "3 of 5 right".
std::string ScoreText(int right, int guesses);

// "both 20, only Line:DDA 3, only Line:Bresenham 2": the sizes of the comparison's lists.
std::string ComparisonText(const trace::Comparison& comparison);
// Why two algorithms are not compared: "Fill:4-Connected and Line:DDA take other points".
std::string NotComparedText(int first, int second);

// The fields of a typed figure: from x, from y, to x, to y and a polygon's vertices.
constexpr std::size_t kTypedFields = 5;
constexpr std::size_t kVerticesField = 4;
using TypedFields = std::array<std::string, kTypedFields>;

// The fields a figure of `shape` takes, read as the trace tool reads its numbers: the
// four of X1 Y1 X2 Y2; a fill's seed from the first two; a polygon's vertices from the
// last, X1 Y1 X2 Y2 X3 Y3 ... joined by spaces or commas.
struct TypedFigure {
    unsigned refused = 0;  // bit i: field i is no cell coordinate (or no vertex list)
    std::string problem;   // the first refusal's reason, "" when all are numbers
    CellPoint first;
    CellPoint second;
    std::vector<CellPoint> vertices;
};
TypedFigure ReadTypedFigure(const TypedFields& fields, ShapeKind shape);
// The fields that give back the figure's points exactly: the drawer's cells, in the
// shortest fixed form; a polygon's vertices too, the other figures' left "".
TypedFields FieldsOf(const Figure& figure);

// The figure as the trace tool would be asked for it, in `colour`; a fill's with the
// figure its boundary is.
trace::Request RequestOf(const Figure& figure, COLORREF colour);
// "gridwell-dda-step3.svg"
std::string SaveName(const Figure& figure, std::string_view extension);

}  // namespace gridwell::web
