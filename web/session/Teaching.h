#pragma once
#include <array>
#include <string>
#include <string_view>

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

// The four fields of a typed figure, read as the trace tool reads its X1 Y1 X2 Y2.
struct TypedFigure {
    unsigned refused = 0;  // bit i: field i is no cell coordinate
    std::string problem;   // the first refusal's reason, "" when all four are numbers
    CellPoint first;
    CellPoint second;
};
TypedFigure ReadTypedFigure(const std::array<std::string, 4>& fields);
// The fields that give back the figure's points exactly: the drawer's cells, in the
// shortest fixed form.
std::array<std::string, 4> FieldsOf(const Figure& figure);

// The figure as the trace tool would be asked for it, in `colour`.
trace::Request RequestOf(const Figure& figure, COLORREF colour);
// "gridwell-dda-step3.svg"
std::string SaveName(const Figure& figure, std::string_view extension);

}  // namespace gridwell::web
