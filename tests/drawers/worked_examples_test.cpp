// The worked examples and edge cases of the five algorithms, each checked step by step:
// the cells lit, the explanation, the Parameters line, the start and end points.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "RunChecks.h"

namespace gridwell::test {
namespace {

// Compared as whole messages, line breaks included. The line and the circle named after Bresenham
// share one text, as do the mid-point circle and ellipse.
const wchar_t* const kDDAInit = L"DDA Initialized.\r\nPlease Click [Next] or [Fast Forward]";
const wchar_t* const kBresenhamInit =
    L"Bresenham Initialized.\r\nPlease Click [Next] or [Fast Forward]";
const wchar_t* const kMidPointInit =
    L"Mid-Point Initialized.\r\nPlease Click [Next] or [Fast Forward]";

// What one step must report. Only the first cell is named because a circle's step plots eight and
// an ellipse's four; a row that needs them all uses allCells.
struct Step {
    const char* firstCell;    // the first cell the step plots; nullptr: not checked
    const char* explanation;  // nullptr: not checked
    const char* parameters;   // nullptr: not checked
};

// One complete run: the two points given, the state after initialising, the number of steps and as
// much detail of them as the row cares to fix.
struct Example {
    const char* name;
    const char* algorithm;
    const wchar_t* initMessage;
    // The points as given, in fractions of a cell, before the drawer rounds or fits them.
    CellPoint P, Q;
    const char* initLine;
    // The points the drawer keeps, which may differ from P and Q. The first DDA row rounds x from
    // 2.3 to 2 and moves y along the slope to match: 4.1 - 0.3 * 0.45238 = 3.96428. A circle keeps
    // its centre and a point straight above or below it.
    CellPoint start, end;  // compared to within 1e-4
    // Checked even where the table is shorter or empty.
    size_t steps;
    // Must not have more rows than steps, since the test indexes the run's steps by table row.
    std::vector<Step> table;  // the first steps, as far as given
    const char* allCells;     // every cell plotted, in order; nullptr: not checked
};

// Flag 1 means x moves one whole cell a step while Y gathers the fraction; Flag 0 swaps the roles.
// Equal lengths take Flag 0, as the row from (1, 1) to (4, 4) shows.
const char* const kDDAx = "Flag==1\r\nix+=idx\r\nY+=dy,X=ix";
const char* const kDDAy = "Flag==0\r\niy+=idy\r\nX+=dx,Y=iy";
// Reported when NError is negative: only the long axis moves. In the worked line NError goes from
// -1 to -1 + 2 * 3 = 5.
const char* const kBxLow = "X=X+sx\r\n NError += 2 * dy\r\n";
// Both axes move, the short one first. From NError 5 with dx 7 and dy 3 the result is 5 - 14 + 6 =
// -3. Zero takes this branch too, which keeps a diagonal line moving on both axes.
const char* const kBxHigh =
    "NError >=0\r\nFlag==0\r\nY=Y+sy\r\n NError -= 2 * dx\r\nX=X+sx\r\n NError += 2 * dy\r\n";
const char* const kByHigh =
    "NError >=0\r\nFlag==1\r\nX=X+sx\r\n NError -= 2 * dx\r\nY=Y+sy\r\n NError += 2 * dy\r\n";
// The formula uses x and y from before the step. With radius 5, d starts at 3 - 2 * 5 = -7 and
// becomes -7 + 0 + 6 = -1, then -1 + 4 + 6 = 9.
const char* const kBcLow = "d<=0, d+=4*x + 6\r\n<Copy to eight octant>\r\n";
// Here y drops by one as well: d 9 at x 2, y 5 gives 9 + 4 * (2 - 5) + 10 = 7.
const char* const kBcHigh = "d>0, d+=4*(x-y) + 10\r\n<Copy to eight octant>\r\n";
// This text omits the amount added to d, so only the Parameters line checks it: with radius 4, d
// goes from -3 to 0 to 5, adding 2 * x + 3 each time.
const char* const kMcLow = "d<=0\r\n<Copy to eight octant>\r\n";
const char* const kMcHigh = "d>0, d+=2*(x-y) + 5\r\n<Copy to eight octant>\r\n";
// The first step only plots the top and bottom points and enters Stage 1; d and the position stay
// as initialised.
const char* const kE1 = "Enter Stage 1\r\n<Copy to 4 quadrant>\r\n";
// Written b_2 here but b^2 in the other texts; the comparison is exact, so the spelling must stay
// in step with the drawer's.
const char* const kE1Low = "d<0, d+=b_2 * (2*x+3)\r\n<Copy to 4 quadrant>\r\n";
const char* const kE1High = "d>=0, d+=b^2*(2*x+3)+a^2*(-2*y+2)\r\n<Copy to 4 quadrant>\r\n";
// The move to Stage 2 is tested after x and y have moved, and d is then computed afresh instead of
// carried over. In the worked ellipse, 9 * 5 = 45 >= 25 * 1.5 = 37.5 at x 4, y 2, so d becomes
// 182.25 + 25 - 225 = -17.75.
const char* const kE1LowTo2 =
    "d<0, d+=b_2 * (2*x+3)\r\na^2*(y-0.5)<=b^2*(x+1)\r\n"
    "d=b^2*(x+0.5)^2+a^2*(y-1)^2-a^2*b^2\r\nEnter Stage 2\r\n<Copy to 4 quadrant>\r\n";
// The unit ellipse comes here on its second step, going straight from the top point to the side.
const char* const kE1HighTo2 =
    "d>=0, d+=b^2*(2*x+3)+a^2*(-2*y+2)\r\na^2*(y-0.5)<=b^2*(x+1)\r\n"
    "d=b^2*(x+0.5)^2+a^2*(y-1)^2-a^2*b^2\r\nEnter Stage 2\r\n<Copy to 4 quadrant>\r\n";
// In Stage 2 y drops on each step and x grows only when d is negative: -17.75 + 9 * 10 + 25 * (3 -
// 4) = 47.25.
const char* const kE2Low = "d<0, d+=b^2*(2*x+2)+a^2*(-2*y+3)\r\n<Copy to 4 quadrant>\r\n";
// Here x stays. The run ends once y falls below 0, so the last step plots the row at y = -1, where
// the mirrors repeat cells already lit if b is at least 1.
const char* const kE2High = "d>=0, d+=a^2*(-2*y+3)\r\n<Copy to 4 quadrant>\r\n";

// Several rows sit on a boundary. A circle's kept end is above the centre at row 25 but flips
// below it for row 26: centre (10, 20) with radius 6 gives (10, 14), though the init line still
// says 26. An ellipse's half-axes are rounded with their sign, halves upwards: from (10, 3) to (5,
// 8) the halves are -2.5 and 2.5, which become -2 and 3, so the kept end is (10 - 4, 3 + 6) = (6,
// 9).
const Example kExamples[] = {
    // DDA line.
    {"dda_worked", "dda", kDDAInit, {2.3f, 4.1f}, {10.7f, 7.9f},
     "[Init]:dx:8.40, dy:0.45, Length:09", {2, 3.96428f}, {11, 8.03571f}, 10,
     {{"(2,4)", kDDAx, "[01]:x:03, y:04, Flag:1"}, {"(3,4)", kDDAx, "[02]:x:04, y:05, Flag:1"},
      {"(4,5)", kDDAx, "[03]:x:05, y:05, Flag:1"}, {"(5,5)", kDDAx, "[04]:x:06, y:06, Flag:1"},
      {"(6,6)", kDDAx, "[05]:x:07, y:06, Flag:1"}, {"(7,6)", kDDAx, "[06]:x:08, y:07, Flag:1"},
      {"(8,7)", kDDAx, "[07]:x:09, y:07, Flag:1"}, {"(9,7)", kDDAx, "[08]:x:10, y:08, Flag:1"},
      {"(10,8)", kDDAx, "[09]:x:11, y:08, Flag:1"}, {"(11,8)", kDDAx, "[10]:x:12, y:08, Flag:1"}},
     nullptr},
    {"dda_steep_downwards", "dda", kDDAInit, {6.5f, 19.0f}, {4.5f, 4.0f},
     "[Init]:dx:-0.13, dy:-15.00, Length:15", {6.5f, 19}, {4.5f, 4}, 16,
     {{"(7,19)", kDDAy, "[01]:x:06, y:18, Flag:0"}},
     "(7,19) (6,18) (6,17) (6,16) (6,15) (6,14) (6,13) (6,12) "
     "(5,11) (5,10) (5,9) (5,8) (5,7) (5,6) (5,5) (5,4)"},
    {"dda_diagonal_takes_y", "dda", kDDAInit, {1, 1}, {4, 4},
     "[Init]:dx:1.00, dy:3.00, Length:03", {1, 1}, {4, 4}, 4, {}, "(1,1) (2,2) (3,3) (4,4)"},
    {"dda_vertical", "dda", kDDAInit, {3, 2}, {3, 5}, "[Init]:dx:0.00, dy:3.00, Length:03",
     {3, 2}, {3, 5}, 4, {}, "(3,2) (3,3) (3,4) (3,5)"},
    {"dda_horizontal_leftwards", "dda", kDDAInit, {5, 2}, {2, 2},
     "[Init]:dx:-3.00, dy:0.00, Length:03", {5, 2}, {2, 2}, 4,
     {{"(5,2)", kDDAx, "[01]:x:04, y:02, Flag:1"}}, "(5,2) (4,2) (3,2) (2,2)"},
    {"dda_same_cell", "dda", kDDAInit, {3.1f, 3.2f}, {3.3f, 3.1f},
     "[Init]:dx:0.20, dy:-0.50, Length:00", {3, 3.25f}, {3, 3.25f}, 1,
     {{"(3,3)", kDDAx, "[01]:x:04, y:03, Flag:1"}}, "(3,3)"},
    // Two identical points: no 0 / 0, the one step lights the rounded point.
    {"dda_identical_points", "dda", kDDAInit, {0, 3.5f}, {0, 3.5f},
     "[Init]:dx:0.00, dy:0.00, Length:00", {0, 4}, {0, 4}, 1,
     {{"(0,4)", kDDAy, "[01]:x:00, y:04, Flag:0"}}, "(0,4)"},
    // The fitted start must be computed in double precision: single precision lights (1, 4).
    {"dda_double_precision_fit", "dda", kDDAInit, {0.9f, 2.5f}, {4.6f, 11.75f},
     "[Init]:dx:0.40, dy:9.25, Length:09", {1.1f, 3}, {4.7f, 12}, 10,
     {{"(1,3)", kDDAy, nullptr}, {"(2,4)", kDDAy, "[02]:x:02, y:05, Flag:0"}}, nullptr},

    // Bresenham line.
    {"bresenham_worked", "bresenham-line", kBresenhamInit, {2, 3}, {9, 6},
     "[Init]:dx:07, dy:03, NError:-1", {2, 3}, {9, 6}, 8,
     {{"(2,3)", kBxLow, "[01]:x:03, y:03, NError:05"},
      {"(3,3)", kBxHigh, "[02]:x:04, y:04, NError:-3"},
      {"(4,4)", kBxLow, "[03]:x:05, y:04, NError:03"},
      {"(5,4)", kBxHigh, "[04]:x:06, y:05, NError:-5"},
      {"(6,5)", kBxLow, "[05]:x:07, y:05, NError:01"},
      {"(7,5)", kBxHigh, "[06]:x:08, y:06, NError:-7"},
      {"(8,6)", kBxLow, "[07]:x:09, y:06, NError:-1"},
      {"(9,6)", kBxLow, "[08]:x:10, y:06, NError:05"}},
     nullptr},
    {"bresenham_steep", "bresenham-line", kBresenhamInit, {5, 2}, {3, 9},
     "[Init]:dx:07, dy:02, NError:-3", {5, 2}, {3, 9}, 8,
     {{"(5,2)", "Y=Y+sy\r\n NError += 2 * dy\r\n", nullptr}},
     "(5,2) (5,3) (4,4) (4,5) (4,6) (4,7) (3,8) (3,9)"},
    {"bresenham_diagonal", "bresenham-line", kBresenhamInit, {1, 1}, {4, 4},
     "[Init]:dx:03, dy:03, NError:03", {1, 1}, {4, 4}, 4,
     {{"(1,1)", kBxHigh, "[01]:x:02, y:02, NError:03"}}, "(1,1) (2,2) (3,3) (4,4)"},
    {"bresenham_vertical_down", "bresenham-line", kBresenhamInit, {4, 9}, {4, 6},
     "[Init]:dx:03, dy:00, NError:-3", {4, 9}, {4, 6}, 4,
     {{"(4,9)", "Y=Y+sy\r\n NError += 2 * dy\r\n", "[01]:x:04, y:08, NError:-3"}},
     "(4,9) (4,8) (4,7) (4,6)"},
    {"bresenham_same_cell", "bresenham-line", kBresenhamInit, {4.2f, 4.4f}, {3.6f, 4.1f},
     "[Init]:dx:00, dy:00, NError:00", {4, 4}, {4, 4}, 1,
     {{"(4,4)", kBxHigh, "[01]:x:04, y:04, NError:00"}}, "(4,4)"},
    // The last line names a cell beyond end on both axes here.
    {"bresenham_beyond_end", "bresenham-line", kBresenhamInit, {0, 0}, {2, 1},
     "[Init]:dx:02, dy:01, NError:00", {0, 0}, {2, 1}, 3,
     {{"(0,0)", kBxHigh, nullptr}, {"(1,1)", nullptr, nullptr},
      {"(2,1)", kBxHigh, "[03]:x:03, y:02, NError:-2"}},
     nullptr},

    // Bresenham circle.
    {"bresenham_circle_worked", "bresenham-circle", kBresenhamInit, {12, 12}, {17, 12},
     "[Init]:r:05, d:-7, (12,17)", {12, 12}, {12, 17}, 4,
     {{"(12,17)", kBcLow, "x:13, y:17, d:-1"}, {"(13,17)", kBcLow, "x:14, y:17, d:09"},
      {"(14,17)", kBcHigh, "x:15, y:16, d:07"}, {"(15,16)", kBcHigh, "x:16, y:15, d:13"}},
     "(12,17) (12,17) (12,7) (12,7) (17,12) (7,12) (17,12) (7,12) "
     "(13,17) (11,17) (13,7) (11,7) (17,13) (7,13) (17,11) (7,11) "
     "(14,17) (10,17) (14,7) (10,7) (17,14) (7,14) (17,10) (7,10) "
     "(15,16) (9,16) (15,8) (9,8) (16,15) (8,15) (16,9) (8,9)"},
    {"bresenham_circle_radius_0", "bresenham-circle", kBresenhamInit, {6.1f, 6.1f}, {6.3f, 6.2f},
     "[Init]:r:00, d:03, (06,06)", {6, 6}, {6, 6}, 1, {{"(6,6)", kBcHigh, "x:07, y:05, d:13"}},
     "(6,6) (6,6) (6,6) (6,6) (6,6) (6,6) (6,6) (6,6)"},
    {"bresenham_circle_radius_1", "bresenham-circle", kBresenhamInit, {6, 6}, {7, 6},
     "[Init]:r:01, d:01, (06,07)", {6, 6}, {6, 7}, 1, {{"(6,7)", kBcHigh, "x:07, y:06, d:07"}},
     "(6,7) (6,7) (6,5) (6,5) (7,6) (5,6) (7,6) (5,6)"},
    {"bresenham_circle_end_below", "bresenham-circle", kBresenhamInit, {10, 20}, {16, 20},
     "[Init]:r:06, d:-9, (10,26)", {10, 20}, {10, 14}, 5, {}, nullptr},
    {"bresenham_circle_end_above_board", "bresenham-circle", kBresenhamInit, {10, 20},
     {15, 20}, "[Init]:r:05, d:-7, (10,25)", {10, 20}, {10, 25}, 4, {}, nullptr},
    {"bresenham_circle_unrounded_radius", "bresenham-circle", kBresenhamInit, {12.4f, 12.4f},
     {15.9f, 12.4f}, "[Init]:r:04, d:-5, (12,16)", {12, 12}, {12, 16}, 4, {}, nullptr},
    // Board pixels 102 2 and 32 2: a distance of exactly three and a half cells.
    {"bresenham_circle_half_cell_distance", "bresenham-circle", kBresenhamInit, {4.1f, 23.9f},
     {0.6f, 23.9f}, "[Init]:r:03, d:-3, (04,27)", {4, 24}, {4, 21}, 3, {}, nullptr},

    // Mid-point circle.
    {"midpoint_circle_worked", "midpoint-circle", kMidPointInit, {12, 12}, {16, 12},
     "[Init]:r:04, d:-3, (12,16)", {12, 12}, {12, 16}, 4,
     {{"(12,16)", kMcLow, "x:13, y:16, d:00"}, {"(13,16)", kMcLow, "x:14, y:16, d:05"},
      {"(14,16)", kMcHigh, "x:15, y:15, d:06"}, {"(15,15)", kMcHigh, "x:16, y:14, d:11"}},
     nullptr},
    {"midpoint_circle_radius_5", "midpoint-circle", kMidPointInit, {12, 12}, {17, 12},
     "[Init]:r:05, d:-4, (12,17)", {12, 12}, {12, 17}, 4,
     {{"(12,17)", kMcLow, "x:13, y:17, d:-1"}, {"(13,17)", kMcLow, "x:14, y:17, d:04"},
      {"(14,17)", kMcHigh, "x:15, y:16, d:03"}, {"(15,16)", kMcHigh, "x:16, y:15, d:06"}},
     nullptr},
    {"midpoint_circle_radius_1", "midpoint-circle", kMidPointInit, {6, 6}, {6, 7},
     "[Init]:r:01, d:00, (06,07)", {6, 6}, {6, 7}, 2,
     {{"(6,7)", kMcLow, "x:07, y:07, d:03"}, {"(7,7)", kMcHigh, "x:08, y:06, d:08"}},
     "(6,7) (6,7) (6,5) (6,5) (7,6) (5,6) (7,6) (5,6) "
     "(7,7) (5,7) (7,5) (5,5) (7,7) (5,7) (7,5) (5,5)"},
    {"midpoint_circle_radius_0", "midpoint-circle", kMidPointInit, {6, 6}, {6.2f, 6},
     "[Init]:r:00, d:01, (06,06)", {6, 6}, {6, 6}, 1, {{"(6,6)", kMcHigh, "x:07, y:05, d:06"}},
     nullptr},
    {"midpoint_circle_end_below", "midpoint-circle", kMidPointInit, {10, 20}, {10, 14},
     "[Init]:r:06, d:-5, (10,26)", {10, 20}, {10, 14}, 5, {}, nullptr},

    // Mid-point ellipse.
    {"ellipse_worked", "midpoint-ellipse", kMidPointInit, {5, 6}, {15, 12},
     "[Init]:a:5.00, b:3.00, d:-59.75", {5, 6}, {15, 12}, 8,
     {{"(10,12)", kE1, "x:10, y:12, d:-59.75, Stage:1"},
      {"(11,12)", kE1Low, "x:11, y:12, d:-32.75, Stage:1"},
      {"(12,12)", kE1Low, "x:12, y:12, d:12.25, Stage:1"},
      {"(13,11)", kE1High, "x:13, y:11, d:-24.75, Stage:1"},
      {"(14,11)", kE1LowTo2, "x:14, y:11, d:-17.75, Stage:2"},
      {"(15,10)", kE2Low, "x:15, y:10, d:47.25, Stage:2"},
      {"(15,9)", kE2High, "x:15, y:09, d:72.25, Stage:2"},
      {"(15,8)", kE2High, "x:15, y:08, d:147.25, Stage:3"}},
     nullptr},
    {"ellipse_unit", "midpoint-ellipse", kMidPointInit, {4, 4}, {6, 6},
     "[Init]:a:1.00, b:1.00, d:0.25", {4, 4}, {6, 6}, 3,
     {{"(5,6)", kE1, nullptr}, {"(6,5)", kE1HighTo2, nullptr}, {"(6,4)", kE2High, nullptr}},
     "(5,6) (5,6) (5,4) (5,4) (6,5) (4,5) (6,5) (4,5) (6,4) (4,4) (6,6) (4,6)"},
    {"ellipse_odd_extents", "midpoint-ellipse", kMidPointInit, {10, 3}, {5, 8},
     "[Init]:a:2.00, b:3.00, d:-2.00", {10, 3}, {6, 9}, 6, {{"(8,9)", kE1, nullptr}}, nullptr},
    {"ellipse_flat", "midpoint-ellipse", kMidPointInit, {2, 5}, {10, 5},
     "[Init]:a:4.00, b:0.00, d:4.00", {2, 5}, {10, 5}, 3,
     {{"(6,5)", kE1, nullptr}, {"(7,4)", kE1HighTo2, nullptr}, {"(7,3)", nullptr, nullptr}},
     "(6,5) (6,5) (6,5) (6,5) (7,4) (5,4) (7,6) (5,6) (7,3) (5,3) (7,7) (5,7)"},
    {"ellipse_thin", "midpoint-ellipse", kMidPointInit, {5, 2}, {5, 10},
     "[Init]:a:0.00, b:4.00, d:16.00", {5, 2}, {5, 10}, 6,
     {{"(5,10)", kE1, nullptr}, {"(6,9)", kE1HighTo2, nullptr}}, nullptr},
    {"ellipse_beyond_the_board", "midpoint-ellipse", kMidPointInit, {0.6f, 3}, {23.95f, 9},
     "[Init]:a:12.00, b:3.00, d:-387.00", {1, 3}, {25, 9}, 14, {}, nullptr},
    // Board pixels x 21 and 81: the half-difference 1.5 is stored as a float before rounding.
    {"ellipse_stored_half_difference", "midpoint-ellipse", kMidPointInit, {0.05f, 12},
     {3.05f, 14}, "[Init]:a:2.00, b:1.00, d:-2.00", {0, 12}, {4, 14}, 4, {}, nullptr},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Example's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

class WorkedExample : public testing::TestWithParam<Example> {};

TEST_P(WorkedExample, RunsStepByStepAsGiven) {
    const Example& e = GetParam();
    const Figure run = Trace(e.algorithm, e.P, e.Q);
    ExpectProtocol(run, e.initMessage);
    EXPECT_EQ(InitLine(run), e.initLine);
    // The tolerance is for fitted coordinates such as 3.96428, which are cut short in the table.
    EXPECT_NEAR(run.start.x, e.start.x, 1e-4);
    EXPECT_NEAR(run.start.y, e.start.y, 1e-4);
    EXPECT_NEAR(run.end.x, e.end.x, 1e-4);
    EXPECT_NEAR(run.end.y, e.end.y, 1e-4);
    // Stops the test on a mismatch, because the loop below indexes run.steps by table row.
    ASSERT_EQ(run.steps.size(), e.steps);
    for (size_t i = 0; i < e.table.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const Step& s = e.table[i];
        if (s.firstCell) {
            const std::string cells = PlottedCells(run.steps[i].calls);
            // The cells come as "(x,y)" separated by spaces. A step with a single cell has no
            // space, and substr then returns the whole string.
            EXPECT_EQ(cells.substr(0, cells.find(' ')), s.firstCell);
        }
        if (s.explanation) {
            EXPECT_EQ(Explanation(run, i), s.explanation);
        }
        if (s.parameters) {
            EXPECT_EQ(ParameterLine(run, i), s.parameters);
        }
    }
    // Joins the steps' cells into one list in plotting order. Repeats count: a circle's first step
    // names (12,17) twice.
    if (e.allCells) {
        std::string all;
        for (const auto& step : run.steps) {
            if (!all.empty()) all += ' ';
            all += PlottedCells(step.calls);
        }
        EXPECT_EQ(all, e.allCells);
    }
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drawers, WorkedExample, testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads the finished grid, so a cell plotted twice counts once and one off the board is absent;
// PlottedCells, by contrast, lists the calls as made. Colours are ignored.
std::set<std::pair<int, int>> LitCells(const Figure& run) {
    std::set<std::pair<int, int>> cells;
    run.grid.ForEachLit([&](int x, int y, COLORREF) { cells.insert({x, y}); });
    return cells;
}

TEST(WorkedExampleBoard, CountsDistinctCellsAndDropsTheOffBoardOnes) {
    // Four steps of eight plots make 32, but the first step's mirrors fall together on 4 cells: 4
    // + 3 * 8 = 28.
    EXPECT_EQ(LitCells(Trace("bresenham-circle", {12, 12}, {17, 12})).size(), 28u);
    EXPECT_EQ(LitCells(Trace("midpoint-circle", {12, 12}, {17, 12})),
              LitCells(Trace("bresenham-circle", {12, 12}, {17, 12})));
    // At radius 4 the third step differs: the mid-point circle lights (14, 16), the Bresenham one
    // (14, 15).
    EXPECT_NE(LitCells(Trace("midpoint-circle", {12, 12}, {16, 12})),
              LitCells(Trace("bresenham-circle", {12, 12}, {16, 12})));
    // With radius 1 the mid-point circle starts at d 0, keeps y at 1 and so adds the four diagonal
    // cells; the Bresenham one stops after the four on the axes.
    EXPECT_EQ(LitCells(Trace("midpoint-circle", {6, 6}, {6, 7})).size(), 8u);
    EXPECT_EQ(LitCells(Trace("bresenham-circle", {6, 6}, {6, 7})).size(), 4u);
    // Eight steps of four plots make 32. The first step and the seventh, on the axes, give 2 cells
    // each, and the eighth repeats the sixth's, leaving 2 + 5 * 4 + 2 = 24.
    EXPECT_EQ(LitCells(Trace("midpoint-ellipse", {5, 6}, {15, 12})).size(), 24u);

    // Column 25 lies off the board: plotted, dropped, and the steps still run in full.
    const Figure wide = Trace("midpoint-ellipse", {0.6f, 3}, {23.95f, 9});
    // Looks for column 25 in the calls, where dropped cells still appear. The half-width is 12
    // around column 13, so the widest steps reach it.
    bool plottedOffBoard = false;
    for (const auto& step : wide.steps)
        plottedOffBoard |= PlottedCells(step.calls).find("(25,") != std::string::npos;
    EXPECT_TRUE(plottedOffBoard);
    for (const auto& cell : LitCells(wide)) EXPECT_LT(cell.first, 25);

    // A circle around a corner keeps all its steps.
    EXPECT_EQ(Trace("bresenham-circle", {0, 0}, {10, 0}).steps.size(),
              Trace("bresenham-circle", {12, 12}, {22, 12}).steps.size());
}

// Dragging from the opposite corner makes both half-differences negative. Beyond the same picture,
// the cells' order, the explanations and the parameters must agree at each step; only the kept end
// point differs.
TEST(WorkedExampleBoard, TheOtherCornerGivesTheSameEllipse) {
    const Figure a = Trace("midpoint-ellipse", {5, 6}, {15, 12});
    const Figure b = Trace("midpoint-ellipse", {15, 12}, {5, 6});
    EXPECT_EQ(b.end.x, 5);
    EXPECT_EQ(b.end.y, 6);
    ASSERT_EQ(a.steps.size(), b.steps.size());
    for (size_t i = 0; i < a.steps.size(); ++i) {
        EXPECT_EQ(PlottedCells(a.steps[i].calls), PlottedCells(b.steps[i].calls));
        EXPECT_EQ(Explanation(a, i), Explanation(b, i));
        EXPECT_EQ(ParameterLine(a, i), ParameterLine(b, i));
    }
    EXPECT_EQ(a.grid, b.grid);
}

}  // namespace
}  // namespace gridwell::test
