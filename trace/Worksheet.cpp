/*
 * Builds a practice sheet by trying random pairs of cells until enough figures suit the board,
 * then prints them as Markdown. ChooseExercises draws from a seeded Random, runs each candidate in
 * full and keeps the recorded runs. ToWorksheet takes those runs, so the answers print from the
 * same recording that was checked. The order of random draws is part of the result: one more draw
 * would change the sheet a seed gives.
 */
#include "trace/Worksheet.h"

#include <utility>

#include "trace/StepTable.h"

namespace gridwell::trace {
namespace {

// Every pair of cells on the board, as one index: x1, y1, x2, y2 in base 25.
constexpr std::uint32_t kCellPairs = kGridCells * kGridCells * kGridCells * kGridCells;

// Each cell takes two base-25 digits, the lowest pair being cell 0: index 652 gives (2, 1) for
// `which` 0 and, as 652 / 625 is 1, (1, 0) for `which` 1.
CellPoint PairCell(std::uint32_t index, int which) {
    for (int i = 0; i < which; ++i) index /= kGridCells * kGridCells;
    return {static_cast<float>(index % kGridCells),
            static_cast<float>(index / kGridCells % kGridCells)};
}

bool FitsTheSheet(const Run& run) {
    // Needs the complete recording, since a single plot off the board, at any step, rules the
    // figure out.
    const int steps = static_cast<int>(run.steps.size());
    if (run.capped || steps < kFewestSteps || steps > kMostSteps) return false;
    for (const CallGroup& step : run.steps)
        for (const HostCall& call : step.calls)
            if (call.kind == HostCall::PlotCell &&
                (call.x < 0 || call.x >= kGridCells || call.y < 0 || call.y >= kGridCells))
                return false;
    return true;
}

bool SameCell(CellPoint a, CellPoint b) { return a.x == b.x && a.y == b.y; }

// Direction counts: the same two cells in reverse order are another figure.
bool Taken(const std::vector<Run>& chosen, const Request& request) {
    for (const Run& run : chosen)
        if (SameCell(run.request.first, request.first) &&
            SameCell(run.request.second, request.second))
            return true;
    return false;
}

}  // namespace

std::uint64_t Random::Next() {
    // Only this addition moves the state, wrapping at 64 bits; the mixing below works on a copy.
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::uint32_t Random::Below(std::uint32_t n) {
    // Scales a 32-bit fraction to n: with n = 100, top bits of 0x80000000 give 50. The product of
    // two 32-bit values cannot overflow 64 bits.
    return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
}

bool TakesWorksheet(const std::string& algorithm) {
    const ShapeKind shape = ShapeOf(algorithm);
    return shape != ShapeKind::Polygon && shape != ShapeKind::Seed;
}

std::vector<Run> ChooseExercises(const std::string& algorithm, int count, std::uint32_t seed) {
    Random random(seed);
    std::vector<Run> chosen;
    while (static_cast<int>(chosen.size()) < count) {
        // A walk from a random pair with a stride prime to 25^4 = 5^8 visits every pair
        // once, so it ends: each algorithm has tens of thousands of figures that fit the
        // sheet (the circles fewest, about 36000), far more than kMostExercises.
        std::uint32_t index = random.Below(kCellPairs);
        const std::uint32_t stride = 1 + 5 * random.Below(kCellPairs / 5);
        // The sum stays below 2 * 25^4, well within 32 bits. Only a figure that fits leaves this
        // loop, so `count` must stay below the number that do.
        for (;; index = (index + stride) % kCellPairs) {
            const Request request{algorithm,           PairCell(index, 0), PairCell(index, 1),
                                  kDefaultDrawerColour, {},                 {}};
            // These cheap tests come before the costly run.
            if (SameCell(request.first, request.second) || Taken(chosen, request)) continue;
            Run run = RunFigure(request);
            if (!FitsTheSheet(run)) continue;
            chosen.push_back(std::move(run));
            break;
        }
    }
    return chosen;
}

std::string ToWorksheet(const std::string& algorithm, const std::vector<Run>& exercises,
                        bool answers) {
    std::string out = "# " + algorithm + " worksheet\n\nOn each board, light the cells that " +
                      algorithm + " lights, step by step.\n";
    const std::string emptyBoard = BoardText([](int, int) { return '.'; });
    for (size_t k = 0; k < exercises.size(); ++k) {
        const Request& r = exercises[k].request;
        out += "\n## Exercise " + std::to_string(k + 1) + "\n\n";
        out += algorithm + " " + PointsText(r.first, r.second) + "\n\n";
        out += "```text\n" + emptyBoard + "```\n";
        // Without answers the exercise ends at its empty board.
        if (!answers) continue;
        out += '\n';
        out += ToMarkdown(exercises[k]);
    }
    return out;
}

}  // namespace gridwell::trace
