#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardState.h"
#include "board/FigureRun.h"
#include "drawers/Algorithms.h"

namespace gridwell::trace {

using gridwell::CallGroup;
using gridwell::HostCall;
using gridwell::kMaxSteps;

struct Request {
    std::string algorithm;  // one of AlgorithmNames()
    CellPoint first;        // a polygon's first two vertices; a fill's seed, twice
    CellPoint second;
    COLORREF colour = kDefaultDrawerColour;
    std::vector<CellPoint> vertices = {};  // a polygon's, in order
    // The figures drawn first, each to its end on the board the ones before left: the
    // board the figure starts on, a fill's boundary. (Their own `over` is not used.)
    std::vector<Request> over = {};
};

struct Run {
    Request request;
    CallGroup init;
    CellPoint start;
    CellPoint end;
    std::vector<CallGroup> steps;
    CallGroup after;  // one more NextStep once the figure is complete
    BoardGrid board;  // before the first step: the `over` figures' cells
    BoardGrid grid;   // after the last
    bool capped = false;  // the figure did not finish within kMaxSteps
    // What each step did with its numbers, and how far its cells lie from the ideal figure
    // in cells: steps[i]'s at i.
    std::vector<std::string> whys;
    std::vector<double> errors;
};

// What a step did with its numbers ("NError -1 < 0: lit (2, 3); ..."), and the largest
// distance from the centre of a cell it plotted to the ideal figure, in cells.
struct StepWhy {
    std::string text;
    double error = 0.0;
};

const std::vector<std::string>& AlgorithmNames();

// A figure of the named algorithm (which must be one of AlgorithmNames()) on a drawer of its
// own, initialised, then stepped on demand, each step's host calls handed out and not kept:
// what writes a long figure's JSON or picture in little memory. (A run kept whole, to be
// read at any step, is a FigureRun.)
class Recorder final : public DrawerHost {
public:
    explicit Recorder(const Request& request);
    Recorder(const Recorder&) = delete;  // its drawer reports to it
    Recorder& operator=(const Recorder&) = delete;

    // One NextStep and its calls, and with `why` what the step did with its numbers.
    CallGroup Step(StepWhy* why = nullptr);
    // The cells lit so far.
    const BoardGrid& grid() const { return board; }

    BoardGrid startBoard;  // what its `over` figures left: a fill's boundary
    CallGroup init;
    CellPoint start;  // the drawer's points as Initialize fitted them
    CellPoint end;

    void PlotCell(int x, int y, COLORREF colour) override;
    void SetStatusText(const std::wstring& text) override;
    void ResetParameters() override;
    void AddParameter(const std::wstring& text) override;

private:
    const Algorithm& algorithm;
    OwnDrawer drawer;
    BoardGrid board;
    std::vector<HostCall> calls;
};

// Runs a whole figure of the named algorithm (which must be one of AlgorithmNames()) on a
// drawer of its own, recorded.
Run RunFigure(const Request& request);
// The same figure from its recorded run.
Run RunOf(const Request& request, const FigureRun& figure);

// Where a figure ends, without its texts: the board it leaves and the steps it takes, or
// kMaxSteps and capped if it would take more.
struct Ending {
    BoardGrid grid;
    int steps = 0;
    bool capped = false;
};
Ending RunToEnd(const Request& request);
// The board a figure starts on: its `over` figures drawn, each to its end (or kMaxSteps).
BoardGrid StartBoard(const Request& request);
// Whether one of the `over` figures would take more than kMaxSteps steps.
bool OverCapped(const Request& request);

// With `why`, each step also gives what it did with its numbers and its error (see
// ErrorText): a "why" and an "error" field in the JSON, two lines in the table. A fill has no
// ideal figure, so no error: null in the JSON, no line in the table.
std::string ToJson(const Run& run, bool why = false);

// The same JSON for a figure run afresh, handed to `write` a piece at a time as the figure
// runs (at most one step's calls are held), until `write` returns false.
using JsonSink = std::function<bool(const std::string& piece)>;
struct JsonWritten {
    bool written = false;  // every piece taken
    bool capped = false;   // the figure did not finish within kMaxSteps
};
JsonWritten WriteJson(const Request& request, const JsonSink& write, bool why = false);
std::string ToTable(const Run& run, bool why = false);
// A step's error as the outputs print it, "0.354": cells, three decimals.
std::string ErrorText(double cells);
// The same of a step of the algorithm, "" where it has no ideal figure.
std::string StepErrorText(const std::string& algorithm, double cells);

// The kind of figure the algorithm draws, as the board shows it.
ShapeKind ShapeOf(const std::string& algorithm);
// The board after the first `steps` steps of the figure (0: as initialised, the board it
// starts on).
BoardGrid GridAfter(const Run& run, int steps);
// The cells the figure's steps lit, without the board it started on.
BoardGrid FigureCells(const Run& run);

// A 25 x 25 text board, top row (y = 24) first, each row labelled with its y and the
// columns numbered below (last digit): `mark(x, y)` is the character shown in a cell.
std::string BoardText(const std::function<char(int x, int y)>& mark);

// Whether cell (x, y) is lit on the board.
bool IsLit(const BoardGrid& grid, int x, int y);

// A drawer's text in ASCII, any other character as '?'.
std::string Narrow(const std::wstring& text);
// The shortest text that reads back as the same single-precision value.
std::string Real(float v);
// The same in fixed notation, as the command line takes a number: 1000000, not 1e+06.
std::string FixedReal(float v);
// "from (2.3, 4.1) to (10.7, 7.9)"
std::string PointsText(CellPoint first, CellPoint second);
// The figure's points as its algorithm takes them: "from (2.3, 4.1) to (10.7, 7.9)",
// "through (2, 3), (9, 6), (4, 12)" for a polygon, "from (12, 12) over bresenham-circle
// from (12, 12) to (19, 13)" for a fill.
std::string FigureText(const Request& request);

}  // namespace gridwell::trace
