// Each step's why: the decision with its numbers, worked out from the drawer's values
// before and after the step.
#include <gtest/gtest.h>

#include "RunChecks.h"

namespace gridwell::test {
namespace {

// One step of one run, with the exact sentence expected for it. The numbers are rounded to two
// decimals in the text, so a sum may look off by 0.01: 3.96 + 0.45 is shown as 4.42.
struct WhyCase {
    const char* algorithm;
    CellPoint P, Q;
    size_t step;  // from 1
    const char* why;
};

// The worked examples' figures, every branch of each algorithm.
const WhyCase kWhys[] = {
    {"dda", {2.3f, 4.1f}, {10.7f, 7.9f}, 1,
     "Flag 1, Y 3.96 >= 3.50: lit (2, 4); ix = 2 + 1 = 3, Y = 3.96 + 0.45 = 4.42; step 1, "
     "next (3, 4)"},
    {"dda", {2.3f, 4.1f}, {10.7f, 7.9f}, 2,
     "Flag 1, Y 4.42 < 4.50: lit (3, 4); ix = 3 + 1 = 4, Y = 4.42 + 0.45 = 4.87; step 2, "
     "next (4, 5)"},
    {"dda", {6.5f, 19}, {4.5f, 4}, 1,
     "Flag 0, X 6.50 >= 6.50: lit (7, 19); iy = 19 - 1 = 18, X = 6.50 - 0.13 = 6.37; step 1, "
     "next (6, 18)"},
    {"bresenham-line", {2, 3}, {9, 6}, 1,
     "NError -1 < 0: lit (2, 3); X = 2 + 1 = 3, Y stays 3; NError = -1 + 2 * 3 = 5; step 1"},
    {"bresenham-line", {2, 3}, {9, 6}, 2,
     "NError 5 >= 0: lit (3, 3); X = 3 + 1 = 4, Y = 3 + 1 = 4; NError = 5 - 2 * 7 + 2 * 3 = -3; "
     "step 2"},
    {"bresenham-line", {5, 2}, {3, 9}, 2,
     "NError 1 >= 0: lit (5, 3); Y = 3 + 1 = 4, X = 5 - 1 = 4; NError = 1 - 2 * 7 + 2 * 2 = -9; "
     "step 2"},
    {"bresenham-circle", {12, 12}, {17, 12}, 1,
     "d -7 <= 0: lit (12, 17) + 7 mirrors; d = -7 + 4 * 0 + 6 = -1, y stays 5; x = 0 + 1 = 1; "
     "next (13, 17)"},
    {"bresenham-circle", {12, 12}, {17, 12}, 3,
     "d 9 > 0: lit (14, 17) + 7 mirrors; d = 9 + 4 * (2 - 5) + 10 = 7, y = 5 - 1 = 4; "
     "x = 2 + 1 = 3; next (15, 16)"},
    {"midpoint-circle", {12, 12}, {16, 12}, 2,
     "d 0 <= 0: lit (13, 16) + 7 mirrors; d = 0 + 2 * 1 + 3 = 5, y stays 4; x = 1 + 1 = 2; "
     "next (14, 16)"},
    {"midpoint-circle", {12, 12}, {16, 12}, 3,
     "d 5 > 0: lit (14, 16) + 7 mirrors; d = 5 + 2 * (2 - 4) + 5 = 6, y = 4 - 1 = 3; "
     "x = 2 + 1 = 3; next (15, 15)"},
    {"midpoint-ellipse", {5, 6}, {15, 12}, 1,
     "Stage 0: enter Stage 1, d stays -59.75; lit (10, 12) + 3 mirrors"},
    {"midpoint-ellipse", {5, 6}, {15, 12}, 4,
     "d 12.25 >= 0: d = 12.25 + 9 * (2 * 2 + 3) + 25 * (2 - 2 * 3) = -24.75, y = 3 - 1 = 2; "
     "x = 2 + 1 = 3; 9 * (3 + 1) = 36 < 25 * (2 - 0.5) = 37.50: Stage 1; lit (13, 11) + 3 mirrors"},
    {"midpoint-ellipse", {5, 6}, {15, 12}, 5,
     "d -24.75 < 0: d = -24.75 + 9 * (2 * 3 + 3) = 56.25, y stays 2; x = 3 + 1 = 4; "
     "9 * (4 + 1) = 45 >= 25 * (2 - 0.5) = 37.50: Stage 2, d = 9 * (4 + 0.5)^2 + "
     "25 * (2 - 1)^2 - 25 * 9 = -17.75; lit (14, 11) + 3 mirrors"},
    {"midpoint-ellipse", {5, 6}, {15, 12}, 6,
     "d -17.75 < 0: d = -17.75 + 9 * (2 * 4 + 2) + 25 * (3 - 2 * 2) = 47.25, x = 4 + 1 = 5; "
     "y = 2 - 1 = 1 >= 0: Stage 2; lit (15, 10) + 3 mirrors"},
    {"midpoint-ellipse", {5, 6}, {15, 12}, 8,
     "d 72.25 >= 0: d = 72.25 + 25 * (3 - 2 * 0) = 147.25, x stays 5; y = 0 - 1 = -1 < 0: "
     "Stage 3; lit (15, 8) + 3 mirrors"},
};

// The line from (2, 3) to (9, 6) shows how the rows chain: NError starts at 2 * 3 - 7 = -1, step 1
// adds 6 to give 5, and step 2 gives 5 - 14 + 6 = -3. For the ellipse, 9 and 25 are the squares of
// the half-axes 3 and 5; its step 5 first reaches d = 56.25, then replaces it with -17.75 on
// entering Stage 2, so both values must appear.
TEST(Why, NamesTheDecisionWithItsNumbers) {
    for (const WhyCase& c : kWhys) {
        SCOPED_TRACE(std::string(c.algorithm) + " step " + std::to_string(c.step));
        const Figure run = Trace(c.algorithm, c.P, c.Q);
        // Each step must have one why; the assertion stops the test before a short list is
        // indexed. Steps in the rows count from 1, hence the - 1 below.
        ASSERT_EQ(run.whys.size(), run.steps.size());
        EXPECT_EQ(run.whys.at(c.step - 1), c.why);
    }
}

// The page's four: Wu's ends and columns (a steep line's by rows), a scan line's spans, a
// fill's pops, pushes and end.
struct RequestWhy {
    // A whole request, because a scan-line fill needs its polygon's vertices and a flood fill the
    // figures drawn before it, which two points cannot carry.
    trace::Request request;
    size_t step;
    const char* why;
};

// Radius 3 around (12, 12) lights 16 cells. They serve as the outline for the fills below: (12,
// 12) lies inside it and (12, 15) on it, which is why that seed fills nothing.
const trace::Request kCircle{"bresenham-circle", {12, 12}, {15, 12}};

// Wu's line splits each column between two cells: at 3.43 the lower gets 0.57 and the upper 0.43.
// A scan line's span leaves out its right end, so crossings at 3.00 and 12.00 fill 3 to 11, and
// two crossings at 2.00 fill none. The eight-way fill slips diagonally through the circle's
// outline and so reaches 609 cells instead of only the inside; step 610 is the extra one that
// finds the stack empty.
const RequestWhy kPageWhys[] = {
    {{"wu-line", {2, 3}, {9, 6}}, 1,
     "First end: xend = round(x0) = 2, yend = 3.00, xgap = 0.50; lit (2, 3) at 0.50, (2, 4) "
     "not lit (0.00); intery = 3.00 + 0.43 = 3.43; step 1"},
    {{"wu-line", {2, 3}, {9, 6}}, 2,
     "Column 3: y = ipart(3.43) = 3; lit (3, 3) at 0.57, (3, 4) at 0.43; intery = 3.43 + 0.43 "
     "= 3.86; step 2"},
    {{"wu-line", {5, 2}, {3, 9}}, 2,
     "Row 3: y = ipart(4.71) = 4; lit (4, 3) at 0.29, (5, 3) at 0.71; intery = 4.71 - 0.29 = "
     "4.43; step 2"},
    {{"wu-line", {2, 3}, {9, 6}}, 8,
     "Second end: xend = round(x1) = 9, yend = 6.00, xgap = 0.50; lit (9, 6) at 0.50, (9, 7) "
     "not lit (0.00); step 8"},
    {{"scanline-fill", {2, 2}, {12, 4}, kDefaultDrawerColour, {{2, 2}, {12, 4}, {6, 10}}}, 1,
     "y 2: 2 edges cross at 2.00, 2.00; span ceil(2.00) = 2 to ceil(2.00) - 1 = 1 fills none; "
     "step 1"},
    {{"scanline-fill", {2, 2}, {12, 4}, kDefaultDrawerColour, {{2, 2}, {12, 4}, {6, 10}}}, 3,
     "y 4: 2 edges cross at 3.00, 12.00; span ceil(3.00) = 3 to ceil(12.00) - 1 = 11 filled; "
     "step 3"},
    {{"flood-fill-4", {12, 12}, {12, 12}, kDefaultDrawerColour, {}, {kCircle}}, 1,
     "Popped 1 cell: lit (12, 12), pushed its 4 neighbours; stack 1 - 1 + 4 = 4; step 1"},
    {{"flood-fill-4", {12, 12}, {12, 12}, kDefaultDrawerColour, {}, {kCircle}}, 5,
     "Popped 3 cells, 2 of them lit or off the board: lit (11, 11), pushed its 4 neighbours; "
     "stack 12 - 3 + 4 = 13; step 5"},
    {{"flood-fill-8", {12, 12}, {12, 12}, kDefaultDrawerColour, {}, {kCircle}}, 610,
     "Popped 2273 cells, all lit or off the board: stack empty, the region's 609 cells "
     "filled; step 610"},
    {{"flood-fill-4", {12, 15}, {12, 15}, kDefaultDrawerColour, {}, {kCircle}}, 1,
     "Seed (12, 15) lit or off the board: nothing to fill; step 1"},
};

TEST(Why, NamesThePageAlgorithmsDecisionsWithTheirNumbers) {
    for (const RequestWhy& c : kPageWhys) {
        SCOPED_TRACE(c.request.algorithm + " step " + std::to_string(c.step));
        // The request goes in whole, so its vertices and earlier figures reach the run.
        const Figure run = trace::RunFigure(c.request);
        ASSERT_EQ(run.whys.size(), run.steps.size());
        EXPECT_EQ(run.whys.at(c.step - 1), c.why);
    }
}

}  // namespace
}  // namespace gridwell::test
