// Plot it yourself, apart from the page: the exercise's address, its figures and the
// grading of marks against the trace tool's cells.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "drawers/Algorithms.h"
#include "trace/Trace.h"
#include "trace/Worksheet.h"
#include "web/session/Exercise.h"

namespace gridwell::web {
namespace {

// The bounds of the format are tried at their edges: the seed takes the full 32 bits, up to
// 4294967295, and the figure number runs from 1 to 100.
TEST(ExerciseAddress, ReadsBackWhatItWritesAndNothingElse) {
    const ExerciseChoice choice{3, 4294967295u, 100};
    EXPECT_EQ(FormatExerciseAddress(choice),
              "#exercise=plot&alg=midpoint-circle&seed=4294967295&n=100");
    EXPECT_EQ(ParseExerciseAddress(FormatExerciseAddress(choice)), choice);
    // The leading '#' may be missing, and 0 is a good seed although 0 is no good figure number.
    EXPECT_EQ(ParseExerciseAddress("exercise=plot&alg=dda&seed=0&n=1"), (ExerciseChoice{0, 0, 1}));
    // Near misses of the one accepted form: a part missing, added, reordered or misspelt, a number
    // out of range, or one written with a leading zero, sign or space. The fills are refused as
    // well, though they are known algorithms.
    for (const char* hostile :
         {"#exercise=plot&alg=dda&seed=7", "#exercise=plot&alg=dda&seed=7&n=0",
          "#exercise=plot&alg=dda&seed=7&n=101", "#exercise=plot&alg=dda&seed=07&n=1",
          "#exercise=plot&alg=dda&seed=4294967296&n=1", "#exercise=plot&alg=dda&seed=-1&n=1",
          "#exercise=plot&alg=spline&seed=7&n=1", "#exercise=draw&alg=dda&seed=7&n=1",
          "#exercise=plot&seed=7&alg=dda&n=1", "#exercise=plot&alg=dda&seed=7&n=1&step=2",
          "#exercise=plot&alg=dda&seed= 7&n=1", "#exercise=plot&alg=dda&seed=7&n=+1",
          "#exercise=", "#alg=dda&seed=7&n=1", "#exercise=plot&alg=flood-fill-4&seed=7&n=1",
          "#exercise=plot&alg=scanline-fill&seed=7&n=1"}) {
        EXPECT_FALSE(ParseExerciseAddress(hostile)) << hostile;
    }
    // Looks at the kind of address, not its validity: a malformed exercise address still counts as
    // one, though ParseExerciseAddress would refuse it.
    EXPECT_TRUE(NamesAnExercise("#exercise=nonsense"));
    EXPECT_FALSE(NamesAnExercise("#alg=dda&from=1,2&to=3,4&step=0&colour=ee9c30"));
}

// Exercise n of seed S is the n-th figure of the worksheet the trace tool writes for S.
TEST(ExerciseFigures, AreTheWorksheetsAndFollowOneAnother) {
    for (const std::uint32_t seed : {0u, 7u, 123456u}) {
        for (int algorithm = 0; algorithm < static_cast<int>(kAlgorithms.size()); ++algorithm) {
            // Algorithms that take no exercises are passed over, as the sheet and the points exist
            // for the others alone.
            if (!TakesExercises(algorithm)) continue;
            const std::string name = kAlgorithms[algorithm].name;
            const std::string sheet =
                trace::ToWorksheet(name, trace::ChooseExercises(name, 3, seed), false);
            for (int n = 1; n <= 3; ++n) {
                const auto [first, second] = ExercisePoints({algorithm, seed, n});
                const std::string heading = "## Exercise " + std::to_string(n) + "\n\n";
                // The figure's line starts right after the heading and its blank line and runs to
                // the next newline, so it is compared whole.
                const std::size_t at = sheet.find(heading) + heading.size();
                EXPECT_EQ(sheet.substr(at, sheet.find('\n', at) - at),
                          name + " " + trace::PointsText(first, second));
            }
        }
    }
    // The number counts up to 100, then the seed goes up by one and the number restarts at 1.
    // After the largest seed the unsigned sum wraps to 0.
    EXPECT_EQ(NextExercise({2, 9, 99}), (ExerciseChoice{2, 9, 100}));
    EXPECT_EQ(NextExercise({2, 9, 100}), (ExerciseChoice{2, 10, 1}));
    EXPECT_EQ(NextExercise({2, 4294967295u, 100}), (ExerciseChoice{2, 0, 1}));
}

// Marks graded against the board cells of the trace tool's figure: every cell it plots on
// the board, none off it.
TEST(ExerciseGrade, CountsRightWrongAndMissedAgainstTheTraceToolsCells) {
    struct Figure {
        int algorithm;
        CellPoint first, second;
    };
    // Three figures start and end off the 25 by 25 board, so the grading also meets cells that
    // must not count.
    const Figure figures[] = {
        {0, {2.3f, 4.1f}, {10.7f, 7.9f}}, {0, {-3, 20}, {30, 2}},     {1, {2, 3}, {9, 6}},
        {1, {-5, -5}, {30, 28}},          {2, {12, 12}, {17, 12}},    {2, {20, 20}, {20, 9}},
        {3, {12, 12}, {16, 12}},          {3, {1, 2}, {1, 14}},       {4, {5, 6}, {15, 12}},
        {4, {0.6f, 3}, {23.95f, 9}},      {4, {-6, -2}, {18, 30}},
    };
    // A fixed seed and plain remainders, not a library distribution, give the same marks on each
    // run and platform.
    std::mt19937 random(4);
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.algorithm);
        const trace::Run run = trace::RunFigure({kAlgorithms[f.algorithm].name, f.first, f.second});
        // A set, so a cell plotted more than once counts once.
        std::set<std::pair<int, int>> lit;
        for (const trace::CallGroup& step : run.steps)
            for (const trace::HostCall& call : step.calls)
                if (call.kind == trace::HostCall::PlotCell && call.x >= 0 && call.x < 25 &&
                    call.y >= 0 && call.y < 25)
                    lit.insert({call.x, call.y});
        // About half the lit cells marked, and a few cells besides.
        BoardGrid marks;
        // The last field is the number of lit cells. Right and missed share these out between
        // them, so right + missed equals cells, while wrong comes on top.
        Grade expected{0, 0, 0, static_cast<int>(lit.size())};
        for (const auto& [x, y] : lit) {
            const bool marked = random() % 2;
            if (marked) marks.PlotCell(x, y, 1);
            (marked ? expected.right : expected.missed) += 1;
        }
        for (int i = 0; i < 5; ++i) {
            const int x = static_cast<int>(random() % 25), y = static_cast<int>(random() % 25);
            // A lit cell would turn a miss into a hit, and a second mark on one cell would be
            // counted twice, so both draws are dropped. There may be fewer than five wrong marks.
            if (lit.count({x, y}) || marks.Lit(x, y)) continue;
            marks.PlotCell(x, y, 1);
            ++expected.wrong;
        }
        const Grade grade = GradeMarks(marks, run.grid);
        EXPECT_EQ(grade.right, expected.right);
        EXPECT_EQ(grade.wrong, expected.wrong);
        EXPECT_EQ(grade.missed, expected.missed);
        EXPECT_EQ(grade.cells, expected.cells);
        Exercise exercise;
        // The marks are set directly instead of through Toggle; Check must come before Picture for
        // the marks to be shown graded.
        exercise.marks = marks;
        exercise.Check(run.grid);
        int kinds[5] = {};
        // The picture stores a MarkKind number as each cell's colour, so counting the colours
        // gives the grade a second way.
        exercise.Picture(run.grid).ForEachLit([&](int, int, COLORREF kind) { ++kinds[kind]; });
        EXPECT_EQ(kinds[static_cast<int>(MarkKind::Right)], expected.right);
        EXPECT_EQ(kinds[static_cast<int>(MarkKind::Wrong)], expected.wrong);
        EXPECT_EQ(kinds[static_cast<int>(MarkKind::Missed)], expected.missed);
    }
}

TEST(ExerciseGrade, ReadsAsTheScoreAndTheTotal) {
    EXPECT_EQ(GradeText({7, 1, 1, 8}), "7 of 8 cells right, 1 wrong");
    Exercise exercise;
    // Nothing has been checked yet, so there is no total to show.
    EXPECT_EQ(exercise.TotalText(), "");
    BoardGrid lit;
    lit.PlotCell(1, 1, 5);
    lit.PlotCell(2, 2, 5);
    exercise.Toggle({1, 1});
    exercise.Toggle({3, 3});
    exercise.Toggle({4, 4});
    exercise.Toggle({4, 4});  // taken back
    exercise.Check(lit);
    // Check ends the marking, so this mark is ignored and cell 2,2 stays missed: the grade remains
    // 1 of 2.
    exercise.Toggle({2, 2});  // too late
    EXPECT_EQ(GradeText(*exercise.grade), "1 of 2 cells right, 1 wrong");
    EXPECT_EQ(exercise.TotalText(), "1 figure: 1 of 2 cells right, 1 wrong");
    // A new choice drops the old marks but keeps the total. The single mark on 2,2 adds 1 of 2 and
    // nothing wrong, giving 2 of 4 with 1 wrong; had the mark on 3,3 stayed, it would be 2 wrong.
    exercise.Choose({1, 7, 1});
    exercise.Toggle({2, 2});
    exercise.Check(lit);
    EXPECT_EQ(exercise.TotalText(), "2 figures: 2 of 4 cells right, 1 wrong");
}

}  // namespace
}  // namespace gridwell::web
