// Properties every figure keeps, over a dense set of mouse picks (board pixels through
// the program's own conversion) and over random points in cell units.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "core/TextFormat.h"
#include "RunChecks.h"
#include "board/BoardMapping.h"

namespace gridwell::test {
namespace {

using Cell = std::pair<int, int>;

// Joins 10 columns and 9 rows of board pixels into 90 picks and 8100 ordered pairs, 90 of them a
// point with itself, then adds 3000 random pairs. So lines occur in both directions, and so do
// figures of no size.
std::vector<std::pair<CellPoint, CellPoint>> PointPairs() {
    std::vector<std::pair<CellPoint, CellPoint>> pairs;
    BoardMapping m;
    m.SetBoardSize(500, 500);
    std::vector<CellPoint> picks;
    for (int px = 3; px < 500; px += 53)
        for (int py = 7; py < 500; py += 59) picks.push_back({m.FractionalCellX(px), m.FractionalCellY(py)});
    for (const CellPoint& p : picks)
        for (const CellPoint& q : picks) pairs.push_back({p, q});
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> coordinate(-3.0f, 27.0f);
    for (int i = 0; i < 3000; ++i)
        pairs.push_back({{coordinate(random), coordinate(random)},
                         {coordinate(random), coordinate(random)}});
    return pairs;
}

// Each step's plotted cells, off-board ones included.
std::vector<std::vector<Cell>> StepCells(const trace::Run& run) {
    std::vector<std::vector<Cell>> steps;
    for (const auto& step : run.steps) {
        // Added before the calls are looked at, so a step that plots nothing keeps an empty entry
        // and the indices still match run.steps.
        steps.emplace_back();
        for (const auto& c : step.calls)
            if (c.kind == trace::HostCall::PlotCell) steps.back().push_back({c.x, c.y});
    }
    return steps;
}

int Rounded(float v) { return static_cast<int>(RoundHalfUp(v)); }

class FigureProperties : public testing::Test {
protected:
    static const std::vector<std::pair<CellPoint, CellPoint>>& Pairs() {
        static const auto pairs = PointPairs();
        return pairs;
    }
};

TEST_F(FigureProperties, DDALightsOneCellPerMajorStepFromPToQ) {
    for (const auto& [P, Q] : Pairs()) {
        const trace::Run run = trace::RunFigure({"dda", P, Q});
        const bool xMajor = std::fabs(Q.x - P.x) > std::fabs(Q.y - P.y);
        const int from = xMajor ? Rounded(P.x) : Rounded(P.y);
        const int to = xMajor ? Rounded(Q.x) : Rounded(Q.y);
        const auto steps = StepCells(run);
        ASSERT_EQ(steps.size(), static_cast<size_t>(std::abs(to - from) + 1))
            << P.x << "," << P.y << " " << Q.x << "," << Q.y;
        const int direction = to > from ? 1 : -1;
        for (size_t i = 0; i < steps.size(); ++i) {
            ASSERT_EQ(steps[i].size(), 1u);
            const int major = xMajor ? steps[i][0].first : steps[i][0].second;
            ASSERT_EQ(major, from + direction * static_cast<int>(i));
        }
    }
}

// Here the ends are rounded first and the extent is taken between cells: (2,3) to (7,5) has extent
// 5 and so six steps. With both ends fixed and no move longer than one cell along either axis, the
// line can have no gap.
TEST_F(FigureProperties, BresenhamLightsAnEightConnectedLineFromStartToEnd) {
    for (const auto& [P, Q] : Pairs()) {
        const trace::Run run = trace::RunFigure({"bresenham-line", P, Q});
        const auto steps = StepCells(run);
        const Cell start{Rounded(P.x), Rounded(P.y)};
        const Cell end{Rounded(Q.x), Rounded(Q.y)};
        const int extent = std::max(std::abs(end.first - start.first),
                                    std::abs(end.second - start.second));
        ASSERT_EQ(steps.size(), static_cast<size_t>(extent + 1));
        ASSERT_EQ(steps.front().at(0), start);
        ASSERT_EQ(steps.back().at(0), end);
        for (size_t i = 1; i < steps.size(); ++i) {
            const int ddx = std::abs(steps[i][0].first - steps[i - 1][0].first);
            const int ddy = std::abs(steps[i][0].second - steps[i - 1][0].second);
            ASSERT_TRUE(ddx <= 1 && ddy <= 1 && ddx + ddy > 0);
        }
    }
}

// Pools the cells of all steps, so it judges the finished figure. Offset (3,1) from the centre
// needs (-3,1), (3,-1) and (-3,-1), and eight-way also the four with 3 and 1 swapped. A failed
// ASSERT leaves this function but not its caller, which goes on to the next pair.
void ExpectSymmetric(const trace::Run& run, int cx, int cy, bool eightWay) {
    std::set<Cell> cells;
    for (const auto& step : StepCells(run)) cells.insert(step.begin(), step.end());
    for (const auto& [x, y] : cells) {
        const int a = x - cx;
        const int b = y - cy;
        std::vector<Cell> images{{cx - a, cy + b}, {cx + a, cy - b}, {cx - a, cy - b}};
        if (eightWay)
            for (Cell c : {Cell{cx + b, cy + a}, Cell{cx - b, cy + a}, Cell{cx + b, cy - a},
                           Cell{cx - b, cy - a}})
                images.push_back(c);
        for (const Cell& image : images) ASSERT_TRUE(cells.count(image));
    }
}

TEST_F(FigureProperties, CirclesAreEightWaySymmetricAndEndAtTheDiagonal) {
    for (const char* algorithm : {"bresenham-circle", "midpoint-circle"}) {
        for (const auto& [P, Q] : Pairs()) {
            const trace::Run run = trace::RunFigure({algorithm, P, Q});
            const int r = static_cast<int>(std::lround(std::hypot(P.x - Q.x, P.y - Q.y)));
            ASSERT_FALSE(run.capped);
            // One octant ends where x equals y, at r / sqrt(2), about 0.7071 r, and the extra 2
            // leaves room for rounding. Radius 10 allows 9 steps, as 7.072 + 2 is cut to 9.
            ASSERT_LE(run.steps.size(), static_cast<size_t>(r * 0.7072 + 2));
            ExpectSymmetric(run, Rounded(P.x), Rounded(P.y), true);
        }
    }
}

TEST_F(FigureProperties, EllipsesAreFourWaySymmetricAndFinishWithinTheirQuadrant) {
    for (const auto& [P, Q] : Pairs()) {
        const trace::Run run = trace::RunFigure({"midpoint-ellipse", P, Q});
        // Rounded before the sign is dropped: a half width of 2.5 gives 3 but -2.5 gives 2, so
        // swapping P and Q can change the size.
        const float a = std::fabs(RoundHalfUp((Q.x - P.x) / 2));
        const float b = std::fabs(RoundHalfUp((Q.y - P.y) / 2));
        ASSERT_FALSE(run.capped);
        ASSERT_LE(run.steps.size(), static_cast<size_t>(a + b + 3));
        // The centre is the rounded P plus the rounded half extent, which may differ from the
        // rounded midpoint: 1.4 to 2.2 gives 1 + 0 = 1, though the midpoint 1.8 rounds to 2.
        const int cx = Rounded(P.x) + static_cast<int>(RoundHalfUp((Q.x - P.x) / 2));
        const int cy = Rounded(P.y) + static_cast<int>(RoundHalfUp((Q.y - P.y) / 2));
        ExpectSymmetric(run, cx, cy, false);
    }
}

// The numbers written in a text, in their order: "05" is 5, "-59.75" is -59.75; the minus
// of "5 - 1" is no sign.
std::vector<double> NumbersIn(const std::string& text) {
    const auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    std::vector<double> numbers;
    for (std::size_t i = 0; i < text.size();) {
        // A minus counts as a sign when a digit follows it directly, so a subtraction in the texts
        // needs a blank after its minus.
        if (!digit(i) && !(text[i] == '-' && digit(i + 1))) {
            ++i;
            continue;
        }
        // Starts past the sign or the first digit. A point is taken in only before another digit,
        // so the full stop in "is 5." stays out of the number.
        std::size_t end = i + 1;
        while (digit(end) || (text[end] == '.' && digit(end + 1))) ++end;
        numbers.push_back(std::stod(text.substr(i, end - i)));
        i = end;
    }
    return numbers;
}

// Exact comparison works because both sides are parsed from decimal text: 5 and 5.00 match, while
// 0.71 and 0.707 do not.
bool Holds(const std::vector<double>& numbers, double value) {
    return std::find(numbers.begin(), numbers.end(), value) != numbers.end();
}

// The value after `label` in a Parameters line, which names the decision variable: "d:",
// "NError:".
double ValueAfter(const std::string& line, const std::string& label) {
    // Reads on from the first occurrence of the label, which must be in the line; at(0) throws if
    // no number follows.
    return NumbersIn(line.substr(line.find(label) + label.size())).at(0);
}

TEST_F(FigureProperties, EveryWhyHoldsItsParametersLineAndTheDecisionVariableBefore) {
    const std::pair<const char*, const char*> kDecisions[] = {
        {"dda", nullptr}, {"bresenham-line", "NError:"}, {"bresenham-circle", "d:"},
        {"midpoint-circle", "d:"}, {"midpoint-ellipse", "d:"}};
    for (const auto& [algorithm, decision] : kDecisions) {
        for (std::size_t pair = 0; pair < Pairs().size(); pair += 5) {  // every branch, soon
            const auto& [P, Q] = Pairs()[pair];
            const trace::Run run = trace::RunFigure({algorithm, P, Q});
            // Starts as the line from Initialize and then trails one step behind, so it holds the
            // decision variable as the step found it. The why must name that value as well as the
            // numbers of its own line.
            std::string before = InitLine(run);
            for (std::size_t i = 0; i < run.steps.size(); ++i) {
                const std::string line = ParameterLine(run, i);
                const std::vector<double> numbers = NumbersIn(run.whys[i]);
                for (const double n : NumbersIn(line))
                    ASSERT_TRUE(Holds(numbers, n)) << line << " | " << run.whys[i];
                if (decision) {
                    ASSERT_TRUE(Holds(numbers, ValueAfter(before, decision)))
                        << before << " | " << run.whys[i];
                }
                before = line;
            }
            if (!decision) {  // the DDA's: the minor coordinate of its first sample
                const bool xMajor = std::fabs(Q.x - P.x) > std::fabs(Q.y - P.y);
                const float minor = xMajor ? run.start.y : run.start.x;
                ASSERT_TRUE(Holds(NumbersIn(run.whys[0]),
                                  NumbersIn(Narrow(Format(L"%.2f", minor))).at(0)))
                    << run.whys[0];
            }
        }
    }
}

// Each cell the Bresenham line lights lies within half a cell of the line from start to
// end, measured along the minor axis, and so its error, measured square to the line, is
// at most half a cell too.
TEST_F(FigureProperties, BresenhamCellsLieWithinHalfACellOfTheLineAcrossItsMinorAxis) {
    std::vector<std::pair<CellPoint, CellPoint>> lines = Pairs();
    std::mt19937 random(21);
    std::uniform_int_distribution<int> far(-1000, 1000);
    for (int i = 0; i < 20; ++i)
        lines.push_back({{static_cast<float>(far(random)), static_cast<float>(far(random))},
                         {static_cast<float>(far(random)), static_cast<float>(far(random))}});
    for (const auto& [P, Q] : lines) {
        const trace::Run run = trace::RunFigure({"bresenham-line", P, Q});
        // The line is taken between the run's own start and end, not P and Q, which can lie
        // between cell centres.
        const double sx = run.start.x, sy = run.start.y, ex = run.end.x, ey = run.end.y;
        const bool xMajor = std::fabs(ex - sx) >= std::fabs(ey - sy);
        const auto steps = StepCells(run);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const auto [x, y] = steps[i].at(0);
            // Stays 0 when the ends coincide: x-major with ex equal to sx means both extents are
            // 0, and dividing would give NaN. For a line from (0,0) to (5,2), cell (3,1) lies 1 -
            // 1.2 = -0.2 across.
            double across = 0;  // from the cell's centre to the line, along the minor axis
            if (xMajor && ex != sx) across = y - (sy + (x - sx) * (ey - sy) / (ex - sx));
            else if (!xMajor) across = x - (sx + (y - sy) * (ex - sx) / (ey - sy));
            ASSERT_LE(std::fabs(across), 0.5) << x << "," << y << " of " << P.x << "," << P.y
                                              << " " << Q.x << "," << Q.y;
            ASSERT_LE(run.errors[i], 0.5);
            // The distance square to the line is the one along the axis times the cosine of the
            // slope, so never larger: 0.2 on that line becomes 0.2 x 5 / sqrt(29) = 0.186. The
            // small margin takes up rounding.
            ASSERT_LE(run.errors[i], std::fabs(across) + 1e-12);
        }
    }
}

}  // namespace
}  // namespace gridwell::test
