#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardGrid.h"
#include "core/CellPoint.h"
#include "web/session/Vocabulary.h"

namespace gridwell::web {

// "Plot it yourself": a figure of the worksheet generator's, its cells marked by hand and
// graded against the cells its run lights.

// Which figure: exercise `number` (from 1) of `gridwell-trace worksheet ALG --seed SEED`,
// ALG the algorithm's short name.
struct ExerciseChoice {
    int algorithm = 0;  // its row of kAlgorithms
    std::uint32_t seed = 0;
    int number = 1;

    friend bool operator==(const ExerciseChoice&, const ExerciseChoice&) = default;
};

// Whether the algorithm (a row of kAlgorithms) has exercises: the worksheet's figures of two
// points, no fill's.
bool TakesExercises(int algorithm);

// "#exercise=plot&alg=NAME&seed=S&n=N": the figure, never the marks nor the answer.
std::string FormatExerciseAddress(const ExerciseChoice& choice);
// Whether a fragment (its '#' optional) is meant as an exercise's: it starts "exercise=".
bool NamesAnExercise(std::string_view fragment);
// The exercise of a fragment of exactly that form: the keys in that order, the seed a whole
// number up to 4294967295 and n one from 1 to 100 (a sheet's most), neither with sign,
// blank or leading zero, and an algorithm with exercises. Nothing for any other.
std::optional<ExerciseChoice> ParseExerciseAddress(std::string_view fragment);
// The figure after it: the next on the sheet, after the sheet's last the next seed's first.
ExerciseChoice NextExercise(const ExerciseChoice& choice);
// The two points of the chosen figure, as the worksheet gives them.
std::pair<CellPoint, CellPoint> ExercisePoints(const ExerciseChoice& choice);

// Marks against the cells of the board a run lights: right (marked and lit), wrong (marked,
// not lit) and missed (lit, not marked), of `cells` lit.
struct Grade {
    int right = 0;
    int wrong = 0;
    int missed = 0;
    int cells = 0;
};
Grade GradeMarks(const BoardGrid& marks, const BoardGrid& lit);
// "7 of 8 cells right, 1 wrong"
std::string GradeText(const Grade& grade);

// The exercise mode: the figure chosen, whether it is the one on the board, the marks, the
// grade once checked and the grades of all the figures checked since the last Clear.
struct Exercise {
    bool on = false;
    ExerciseChoice choice;
    CellPoint first;  // its figure's points
    CellPoint second;
    bool onBoard = false;  // its figure is the board's, begun as the exercise's
    BoardGrid marks;       // a marked cell holds 1
    std::optional<Grade> grade;
    Grade total;
    int figures = 0;  // checked since the last Clear

    // A new figure to mark, none marked yet.
    void Choose(const ExerciseChoice& chosen);
    // Marks a cell, or takes its mark away; no longer once checked.
    void Toggle(GridCell cell);
    // Grades the marks against the cells the figure lights and adds the grade to the total.
    void Check(const BoardGrid& lit);
    // "3 figures: 41 of 45 cells right, 2 wrong", "" before the first check.
    std::string TotalText() const;
    // What the board shows of it: the marks, or once checked the right, wrong and missed
    // cells, each cell holding its MarkKind.
    BoardGrid Picture(const BoardGrid& lit) const;
    // "Exercise 3 of seed 7: Line:DDA from (2,3) to (9,6)"
    std::string FigureText() const;
    // For a screen reader: "Exercise 3 ...; 2 cells marked" and "Marked cells: (2,3), (3,3)".
    std::pair<std::string, std::string> BoardText() const;
};

}  // namespace gridwell::web
