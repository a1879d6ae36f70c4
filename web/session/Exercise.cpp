/*
 * Runs the exercise in which the user marks a figure's cells by hand: its address, its points, the
 * marks, the grade and the texts about them. An address is parsed to an ExerciseChoice, Choose
 * turns that into points and an empty board, Toggle edits the marks and Check compares them with
 * the lit cells. The grade is also the lock of the mode: while it is empty marks can change and
 * the answer stays hidden, and once it is set only Choose opens the marks again.
 */
#include "web/session/Exercise.h"

#include <climits>
#include <tuple>

#include "drawers/Algorithms.h"
#include "trace/Trace.h"
#include "trace/Worksheet.h"

namespace gridwell::web {
namespace {

constexpr std::string_view kKey = "exercise=";

std::string CellName(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// Digits without sign or leading zero (but "0" itself), up to `largest`.
bool ReadWhole(std::string_view& rest, std::uint64_t largest, std::uint64_t& value) {
    std::size_t n = 0;
    std::uint64_t number = 0;
    while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
        number = number * 10 + static_cast<std::uint64_t>(rest[n] - '0');
        // Checked at each digit, so the number stays far below what 64 bits hold, however long the
        // text is.
        if (number > largest) return false;
        ++n;
    }
    if (n == 0 || (n > 1 && rest[0] == '0')) return false;
    // The text is consumed only on success; a refused number leaves both `rest` and `value` as
    // they were.
    rest.remove_prefix(n);
    value = number;
    return true;
}

// Steps over the literal if the text starts with it, and otherwise leaves the text alone.
bool ReadLiteral(std::string_view& rest, std::string_view literal) {
    if (rest.substr(0, literal.size()) != literal) return false;
    rest.remove_prefix(literal.size());
    return true;
}

}  // namespace

bool TakesExercises(int algorithm) { return trace::TakesWorksheet(kAlgorithms[algorithm].name); }

std::string FormatExerciseAddress(const ExerciseChoice& choice) {
    return "#exercise=plot&alg=" + std::string(kAlgorithms[choice.algorithm].name) +
           "&seed=" + std::to_string(choice.seed) + "&n=" + std::to_string(choice.number);
}

bool NamesAnExercise(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    return fragment.substr(0, kKey.size()) == kKey;
}

std::optional<ExerciseChoice> ParseExerciseAddress(std::string_view rest) {
    if (!rest.empty() && rest.front() == '#') rest.remove_prefix(1);
    if (!ReadLiteral(rest, "exercise=plot&alg=")) return std::nullopt;
    ExerciseChoice choice;
    // Without a '&' the name runs to the end, and the missing seed is refused below.
    const std::size_t name = std::min(rest.find('&'), rest.size());
    choice.algorithm = AlgorithmNamed(rest.substr(0, name));
    // The sign is tested first because TakesExercises uses the row as an index.
    if (choice.algorithm < 0 || !TakesExercises(choice.algorithm)) return std::nullopt;
    rest.remove_prefix(name);
    std::uint64_t seed = 0, number = 0;
    // Each read consumes its part, so their order is the order of the address. ReadWhole lets 0
    // through, which is why n is tested again, and text left after n refuses the whole.
    if (!ReadLiteral(rest, "&seed=") || !ReadWhole(rest, UINT32_MAX, seed) ||
        !ReadLiteral(rest, "&n=") || !ReadWhole(rest, trace::kMostExercises, number) ||
        number < 1 || !rest.empty())
        return std::nullopt;
    choice.seed = static_cast<std::uint32_t>(seed);
    choice.number = static_cast<int>(number);
    return choice;
}

ExerciseChoice NextExercise(const ExerciseChoice& choice) {
    if (choice.number < trace::kMostExercises)
        return {choice.algorithm, choice.seed, choice.number + 1};
    return {choice.algorithm, choice.seed + 1, 1};  // the seed wraps round past its largest
}

// Has the generator choose as many exercises as the number says and keeps the last, so the number
// must be at least 1: back() needs a list that isn't empty.
std::pair<CellPoint, CellPoint> ExercisePoints(const ExerciseChoice& choice) {
    const trace::Request figure =
        trace::ChooseExercises(kAlgorithms[choice.algorithm].name, choice.number, choice.seed)
            .back()
            .request;
    return {figure.first, figure.second};
}

// Each lit cell is either right or missed, so right + missed equals cells. With 8 cells lit, 7 of
// them marked and one mark elsewhere, the grade is 7 right, 1 wrong, 1 missed of 8.
Grade GradeMarks(const BoardGrid& marks, const BoardGrid& lit) {
    Grade grade;
    for (int x = 0; x < kGridCells; ++x) {
        for (int y = 0; y < kGridCells; ++y) {
            const bool marked = marks.Lit(x, y), shouldBe = lit.Lit(x, y);
            grade.right += marked && shouldBe;
            grade.wrong += marked && !shouldBe;
            grade.missed += !marked && shouldBe;
            grade.cells += shouldBe;
        }
    }
    return grade;
}

std::string GradeText(const Grade& grade) {
    return std::to_string(grade.right) + " of " + std::to_string(grade.cells) +
           " cells right, " + std::to_string(grade.wrong) + " wrong";
}

// Starts the marking afresh but leaves the total, the count of figures and the two flags to the
// caller.
void Exercise::Choose(const ExerciseChoice& chosen) {
    choice = chosen;
    std::tie(first, second) = ExercisePoints(chosen);
    marks.ClearCells();
    grade.reset();
}

void Exercise::Toggle(GridCell cell) {
    // A cell off the board is dropped before it can reach the marks.
    if (grade || !BoardGrid::OnBoard(cell.x, cell.y)) return;
    marks.PlotCell(cell.x, cell.y, marks.Lit(cell.x, cell.y) ? kUnlitCell : 1);
}

void Exercise::Check(const BoardGrid& lit) {
    // A second check of the same figure must not add its grade to the total again.
    if (grade) return;
    grade = GradeMarks(marks, lit);
    total.right += grade->right;
    total.wrong += grade->wrong;
    total.missed += grade->missed;
    total.cells += grade->cells;
    ++figures;
}

std::string Exercise::TotalText() const {
    if (figures == 0) return "";
    return std::to_string(figures) + (figures == 1 ? " figure: " : " figures: ") +
           GradeText(total);
}

BoardGrid Exercise::Picture(const BoardGrid& lit) const {
    BoardGrid picture;
    for (int x = 0; x < kGridCells; ++x) {
        for (int y = 0; y < kGridCells; ++y) {
            // Before the check `shouldBe` is false everywhere, so the picture can't give away a
            // cell of the answer.
            const bool marked = marks.Lit(x, y), shouldBe = grade && lit.Lit(x, y);
            if (!marked && !shouldBe) continue;
            // Cells neither marked nor due were skipped above, so an unmarked cell here is a
            // missed one.
            const MarkKind kind = !grade     ? MarkKind::Marked
                                  : !marked  ? MarkKind::Missed
                                  : shouldBe ? MarkKind::Right
                                             : MarkKind::Wrong;
            picture.PlotCell(x, y, static_cast<COLORREF>(kind));
        }
    }
    return picture;
}

std::string Exercise::FigureText() const {
    return "Exercise " + std::to_string(choice.number) + " of seed " + std::to_string(choice.seed) +
           ": " + trace::Narrow(kAlgorithms[choice.algorithm].label) + " from " +
           CellName(static_cast<int>(first.x), static_cast<int>(first.y)) + " to " +
           CellName(static_cast<int>(second.x), static_cast<int>(second.y));
}

// Lists the marks column by column, x before y, and tells nothing of the grade even after a check.
std::pair<std::string, std::string> Exercise::BoardText() const {
    std::string cells;
    int count = 0;
    for (int x = 0; x < kGridCells; ++x) {
        for (int y = 0; y < kGridCells; ++y) {
            if (!marks.Lit(x, y)) continue;
            // The count before this cell decides the comma, so the first cell gets none.
            cells += (count++ ? ", " : "") + CellName(x, y);
        }
    }
    return {FigureText() + "; " + std::to_string(count) + (count == 1 ? " cell" : " cells") +
                " marked",
            count ? "Marked cells: " + cells : "No cell is marked."};
}

}  // namespace gridwell::web
