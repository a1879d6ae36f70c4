// Each step's why: the decision with its numbers, worked out from the drawer's values
// before and after the step.
#include <gtest/gtest.h>

#include "RunChecks.h"

namespace gridwell::test {
namespace {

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

TEST(Why, NamesTheDecisionWithItsNumbers) {
    for (const WhyCase& c : kWhys) {
        SCOPED_TRACE(std::string(c.algorithm) + " step " + std::to_string(c.step));
        const Figure run = Trace(c.algorithm, c.P, c.Q);
        ASSERT_EQ(run.whys.size(), run.steps.size());
        EXPECT_EQ(run.whys.at(c.step - 1), c.why);
    }
}

}  // namespace
}  // namespace gridwell::test
