/*
 * Runs figure drawers, records the calls they make on their host and writes the record as grids,
 * text or JSON. A figure can be kept whole as a Run, which RunOf copies out of a FigureRun, or be
 * stepped by a Recorder, which is itself the host and hands over each step's calls as they are
 * made. Both begin on the board from StartBoard, where the figures underneath have been run first.
 * ToJson and WriteJson share the same head, step and tail writers, so a change of layout there
 * reaches both.
 */
#include "trace/Trace.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "board/IdealFigure.h"
#include "core/TextFormat.h"
#include "drawers/Algorithms.h"
#include "drawers/FigureInput.h"

namespace gridwell::trace {
namespace {

// Lights the cells and nothing else: a figure run only for where it ends.
class BoardHost final : public DrawerHost {
public:
    // The host draws on its own copy, so the caller's board stays as it was.
    explicit BoardHost(const BoardGrid& board) : grid(board) {}
    void PlotCell(int x, int y, COLORREF colour) override { grid.PlotCell(x, y, colour); }
    void SetStatusText(const std::wstring&) override {}
    void ResetParameters() override {}
    void AddParameter(const std::wstring&) override {}
    BoardGrid grid;
};

// Runs the figure to its end on `board` without its texts.
Ending RunOn(const Request& request, const BoardGrid& board) {
    BoardHost host(board);
    // The algorithm must be one in the list: the row found is used as an index straight away.
    const OwnDrawer drawer = kAlgorithms[AlgorithmNamed(request.algorithm)].makeDrawer();
    FigureInput input{request.vertices, {}};
    board.ForEachLit([&](int x, int y, COLORREF) { input.lit.push_back({x, y}); });
    GiveInput(*drawer, input);
    // Host, input and colour are all set before Initialize, which may already call the host.
    drawer->SetHost(host);
    drawer->SetColor(request.colour);
    drawer->Initialize(request.first, request.second);
    Ending ending;
    // The step that returns false is counted too: if the third call ends the figure, steps is 3.
    // The limit is tested before each call, so a figure that ends exactly on step kMaxSteps is not
    // capped, while one that wants another step is.
    for (bool more = true; more; ++ending.steps) {
        if (ending.steps == kMaxSteps) {
            ending.capped = true;
            break;
        }
        more = drawer->NextStep();
    }
    ending.grid = host.grid;
    return ending;
}

std::string CellPair(CellPoint p) { return "(" + Real(p.x) + ", " + Real(p.y) + ")"; }

std::string JsonString(const std::wstring& text) {
    std::string out = "\"";
    for (wchar_t c : text) {
        switch (c) {
        case L'"': out += "\\\""; break;
        case L'\\': out += "\\\\"; break;
        case L'\r': out += "\\r"; break;
        case L'\n': out += "\\n"; break;
        case L'\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                out += "\\u" + HexDigits(static_cast<unsigned>(c), 4);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    return out + "\"";
}

std::string JsonPoint(CellPoint p) {
    std::string out = "[";
    out += Real(p.x);
    out += ", ";
    out += Real(p.y);
    return out + "]";
}

// The lit cells in storage order, [[x, y, colour]...].
std::string JsonCells(const BoardGrid& grid) {
    std::string out = "[";
    bool firstCell = true;
    grid.ForEachLit([&](int x, int y, COLORREF v) {
        out += std::string(firstCell ? "" : ", ") + "[" + std::to_string(x) + ", " +
               std::to_string(y) + ", " + std::to_string(v) + "]";
        firstCell = false;
    });
    return out + "]";
}

// What a polygon or a fill takes beyond its two points: the vertices, or the board the
// fill starts on.
std::string JsonInput(const Request& request, const BoardGrid& board) {
    // Each text returned ends with its own comma and line break, because JsonHead always has
    // "init" to write after it. Other shapes get no extra key.
    switch (ShapeOf(request.algorithm)) {
    case ShapeKind::Polygon: {
        std::string out = "  \"vertices\": [";
        for (std::size_t i = 0; i < request.vertices.size(); ++i)
            out += (i ? ", " : "") + JsonPoint(request.vertices[i]);
        return out + "],\n";
    }
    case ShapeKind::Seed: return "  \"board\": " + JsonCells(board) + ",\n";
    default: return "";
    }
}

std::string JsonCall(const HostCall& call) {
    switch (call.kind) {
    case HostCall::PlotCell:
        return "[\"PlotCell\", " + std::to_string(call.x) + ", " + std::to_string(call.y) +
               ", " + std::to_string(call.colour) + "]";
    case HostCall::SetStatusText: return "[\"SetStatusText\", " + JsonString(call.text) + "]";
    case HostCall::ResetParameters: return "[\"ResetParameters\"]";
    case HostCall::AddParameter: return "[\"AddParameter\", " + JsonString(call.text) + "]";
    }
    return {};
}

std::string JsonGroup(const CallGroup& group) {
    std::string out = std::string("{\"result\": ") + (group.result ? "true" : "false") +
                      ", \"calls\": [";
    for (size_t i = 0; i < group.calls.size(); ++i)
        out += (i ? ", " : "") + JsonCall(group.calls[i]);
    return out + "]}";
}

// The status text split at its line breaks, one indented line each.
std::string StatusLines(const std::wstring& text) {
    std::string out;
    std::string line;
    for (char c : Narrow(text)) {
        if (c == '\r') continue;
        // A blank line inside the text is kept as an indented empty one. What follows the last LF
        // is written only if there is something, so "a\r\n" gives one line and "a\r\nb" two.
        if (c == '\n') {
            out += "    " + line + "\n";
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) out += "    " + line + "\n";
    return out;
}

std::string CallLines(const std::vector<HostCall>& calls) {
    // Plots are gathered apart from the other calls and come first on a single line, whatever
    // their place in the call order; the other calls keep their order among themselves.
    std::string lit;
    std::string rest;
    for (const HostCall& call : calls) {
        switch (call.kind) {
        case HostCall::PlotCell: {
            // A plot outside the board is still listed, with a mark: (-1,3)off.
            const bool onBoard = call.x >= 0 && call.x < kGridCells && call.y >= 0 &&
                                 call.y < kGridCells;
            lit += " (" + std::to_string(call.x) + "," + std::to_string(call.y) + ")" +
                   (onBoard ? "" : "off");
            break;
        }
        case HostCall::SetStatusText: rest += "  status:\n" + StatusLines(call.text); break;
        case HostCall::ResetParameters: rest += "  parameters cleared\n"; break;
        case HostCall::AddParameter: rest += "  parameters: " + Narrow(call.text) + "\n"; break;
        }
    }
    return (lit.empty() ? "" : "  lit:" + lit + "\n") + rest;
}

}  // namespace

std::string Narrow(const std::wstring& text) {
    std::string out;
    // One character goes out for each wchar_t that comes in, so the length is kept. Where wchar_t
    // has 16 bits, a surrogate pair becomes two question marks.
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::string Real(float v) {
    char digits[32];
    // Without a format, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f gives 0.1. It may choose an exponent: 1000000 gives 1e+06. The buffer is longer than
    // any such text, so ec needs no test.
    auto [last, ec] = std::to_chars(digits, digits + sizeof digits, v);
    return std::string(digits, last);
}

std::string FixedReal(float v) {
    char digits[64];
    // As Real, but without an exponent: 1000000 stays 1000000. The buffer is larger because the
    // largest floats have 39 digits before the point and the smallest need some 50 characters for
    // their leading zeros.
    auto [last, ec] = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed);
    return std::string(digits, last);
}

std::string PointsText(CellPoint first, CellPoint second) {
    return "from (" + Real(first.x) + ", " + Real(first.y) + ") to (" + Real(second.x) + ", " +
           Real(second.y) + ")";
}

bool IsLit(const BoardGrid& grid, int x, int y) { return grid.Lit(x, y); }

std::string BoardText(const std::function<char(int x, int y)>& mark) {
    std::string out;
    // `mark` is called exactly once for each cell, the highest y first and x rising within a row.
    // ToTable counts lit cells inside its callback and relies on this.
    for (int y = kGridCells - 1; y >= 0; --y) {
        // Row numbers below 10 get a space in front, so each row starts with three characters,
        // matched by the three spaces before the column digits.
        out += (y < 10 ? " " : "") + std::to_string(y) + " ";
        for (int x = 0; x < kGridCells; ++x) {
            out += ' ';
            out += mark(x, y);
        }
        out += '\n';
    }
    out += "   ";
    for (int x = 0; x < kGridCells; ++x) {
        out += ' ';
        // Only the last digit of x fits under a column, so 12 shows as 2.
        out += static_cast<char>('0' + x % 10);
    }
    return out + '\n';
}

ShapeKind ShapeOf(const std::string& algorithm) {
    const int row = AlgorithmNamed(algorithm);
    // An unknown name counts as a line, which keeps a negative row from being used as an index.
    return row < 0 ? ShapeKind::Line : kAlgorithms[row].shape;
}

BoardGrid GridAfter(const Run& run, int steps) {
    // Replays the plots of the first `steps` steps over the starting board. `steps` must lie
    // between 0 and the number of recorded steps; 0 gives the starting board itself.
    BoardGrid grid = run.board;
    for (int i = 0; i < steps; ++i)
        for (const HostCall& call : run.steps[i].calls)
            if (call.kind == HostCall::PlotCell) grid.PlotCell(call.x, call.y, call.colour);
    return grid;
}

BoardGrid FigureCells(const Run& run) {
    // Starts from an empty grid, unlike GridAfter, so a cell lit beforehand is included only if a
    // step plots it again.
    BoardGrid grid;
    for (const CallGroup& step : run.steps)
        for (const HostCall& call : step.calls)
            if (call.kind == HostCall::PlotCell) grid.PlotCell(call.x, call.y, call.colour);
    return grid;
}

// The algorithm list's names, in its order.
const std::vector<std::string>& AlgorithmNames() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Algorithm& algorithm : kAlgorithms) all.emplace_back(algorithm.name);
        return all;
    }();
    return names;
}

Recorder::Recorder(const Request& request)
    : startBoard(StartBoard(request)),
      algorithm(kAlgorithms[AlgorithmNamed(request.algorithm)]),
      drawer(algorithm.makeDrawer()),
      board(startBoard) {
    FigureInput input{request.vertices, {}};
    startBoard.ForEachLit([&](int x, int y, COLORREF) { input.lit.push_back({x, y}); });
    GiveInput(*drawer, input);
    // The recorder must be the host before Initialize runs, or the calls made there would not
    // reach `calls`.
    drawer->SetHost(*this);
    drawer->SetColor(request.colour);
    init.result = drawer->Initialize(request.first, request.second);
    // Taking the calls also empties the buffer, so the first step's group holds only its own.
    init.calls = std::exchange(calls, {});
    // Read after Initialize, so these are the points as the drawer left them.
    start = drawer->start;
    end = drawer->end;
}

CallGroup Recorder::Step(StepWhy* why) {
    // A braced list is evaluated from left to right, so NextStep has filled `calls` before
    // exchange takes them. Function arguments in parentheses would not promise that order.
    if (!why) return {drawer->NextStep(), std::exchange(calls, {})};
    *why = {};
    // explainedStep takes the step and writes its why as well, so it replaces NextStep here and
    // must not be followed by it.
    const bool more = algorithm.explainedStep(*drawer, why->text);
    // The error is that of the farthest cell plotted: distances of 0.2 and 0.354 give 0.354. This
    // has to read `calls` before the return below empties it.
    for (const HostCall& call : calls)
        if (call.kind == HostCall::PlotCell)
            why->error = std::max(why->error, DistanceFromFigure(algorithm.shape, start, end,
                                                                 call.x, call.y));
    return {more, std::exchange(calls, {})};
}

void Recorder::PlotCell(int x, int y, COLORREF colour) {
    calls.push_back({HostCall::PlotCell, x, y, colour, {}});
    // The plot is applied as well as recorded, so the board keeps up with the drawer even after
    // the caller has taken the calls away.
    board.PlotCell(x, y, colour);
}

void Recorder::SetStatusText(const std::wstring& text) {
    calls.push_back({HostCall::SetStatusText, 0, 0, 0, text});
}

void Recorder::ResetParameters() { calls.push_back({HostCall::ResetParameters, 0, 0, 0, {}}); }

void Recorder::AddParameter(const std::wstring& text) {
    calls.push_back({HostCall::AddParameter, 0, 0, 0, text});
}

Run RunFigure(const Request& request) {
    const Algorithm& algorithm = kAlgorithms[AlgorithmNamed(request.algorithm)];
    const OwnDrawer drawer = algorithm.makeDrawer();
    drawer->SetColor(request.colour);
    FigureRun figure;
    figure.Record(algorithm, *drawer,
                  {request.first, request.second, request.vertices, StartBoard(request)});
    return RunOf(request, figure);
}

Run RunOf(const Request& request, const FigureRun& figure) {
    Run run;
    run.request = request;
    // Group 0 is the initialisation, groups 1 to Steps() are the steps, and the one after those is
    // the extra call made once the figure has ended.
    run.init = figure.Group(0);
    run.board = figure.StartBoard();
    run.start = figure.Start();
    run.end = figure.End();
    for (int k = 1; k <= figure.Steps(); ++k) {
        // The three lists grow together: index i in each means step i + 1. The table and JSON
        // writers index them side by side, so none may miss an entry.
        run.steps.push_back(figure.Group(k));
        run.whys.emplace_back(figure.Why(k));
        run.errors.push_back(figure.Error(k));
    }
    run.capped = figure.Capped();
    // A capped figure never reached its end, so there is no call after it and `after` keeps its
    // default.
    if (!run.capped) run.after = figure.Group(figure.Steps() + 1);
    run.grid = figure.GridAfter(figure.Steps());
    return run;
}

Ending RunToEnd(const Request& request) { return RunOn(request, StartBoard(request)); }

BoardGrid StartBoard(const Request& request) {
    BoardGrid board;
    // Each figure runs on the board the one before it left, so the order of `over` matters. With
    // none, the board is empty.
    for (const Request& under : request.over) board = RunOn(under, board).grid;
    return board;
}

bool OverCapped(const Request& request) {
    // Goes through the same figures as StartBoard, which drops the capped flag, and stops at the
    // first that hit the limit.
    BoardGrid board;
    for (const Request& under : request.over) {
        const Ending ending = RunOn(under, board);
        if (ending.capped) return true;
        board = ending.grid;
    }
    return false;
}

std::string FigureText(const Request& request) {
    switch (ShapeOf(request.algorithm)) {
    case ShapeKind::Polygon: {
        std::string out = "through ";
        for (std::size_t i = 0; i < request.vertices.size(); ++i)
            out += (i ? ", " : "") + CellPair(request.vertices[i]);
        return out;
    }
    case ShapeKind::Seed: {
        std::string out = "from " + CellPair(request.first);
        // Names each figure underneath with its own points, as in "from (3, 4) over A from (0, 0)
        // to (5, 5)" for an algorithm called A.
        for (const Request& under : request.over)
            out += " over " + under.algorithm + " " + FigureText(under);
        return out;
    }
    default: return PointsText(request.first, request.second);
    }
}

namespace {

// A run's JSON in three parts: up to its steps, one step (the index-th), and after them.
std::string JsonHead(const Request& request, const BoardGrid& board, const CallGroup& init,
                     CellPoint start, CellPoint end) {
    std::string out = "{\n";
    out += "  \"algorithm\": \"" + request.algorithm + "\",\n";
    out += "  \"first\": " + JsonPoint(request.first) + ",\n";
    out += "  \"second\": " + JsonPoint(request.second) + ",\n";
    out += JsonInput(request, board);
    out += "  \"init\": " + JsonGroup(init) + ",\n";
    out += "  \"start\": " + JsonPoint(start) + ",\n";
    out += "  \"end\": " + JsonPoint(end) + ",\n";
    // The array is left open here; JsonTail closes it after the last step.
    return out + "  \"steps\": [";
}

// With `why`, the step's object ends with its why and its error.
std::string JsonStep(const std::string& algorithm, size_t index, const CallGroup& step,
                     const StepWhy* why = nullptr) {
    std::string object = JsonGroup(step);
    if (why) {
        const std::string error = StepErrorText(algorithm, why->error);
        // This relies on JsonGroup ending with the brace of its object. Reopened that way, the
        // object takes two more keys and is closed again below.
        object.pop_back();  // its closing brace
        // The why is widened character by character only because JsonString takes wide text. An
        // empty error text, for a shape without an ideal figure, becomes null.
        object += ", \"why\": " + JsonString(std::wstring(why->text.begin(), why->text.end())) +
                  ", \"error\": " + (error.empty() ? "null" : error) + "}";
    }
    // The comma goes before a step, not after it, so that WriteJson can send a step without
    // knowing whether another follows.
    return std::string(index ? ",\n    " : "\n    ") + object;
}

// The lines a step's why adds to the table.
std::string WhyLines(const std::string& algorithm, const std::string& why, double error) {
    const std::string text = StepErrorText(algorithm, error);
    return "  why: " + why + "\n" + (text.empty() ? "" : "  error: " + text + "\n");
}

std::string JsonTail(const CallGroup& after, const BoardGrid& grid) {
    std::string out = "\n  ],\n";
    out += "  \"after\": " + JsonGroup(after) + ",\n";
    out += "  \"cells\": " + JsonCells(grid) + "\n";
    return out + "}\n";
}

}  // namespace

std::string ErrorText(double cells) { return Narrow(Format(L"%.3f", cells)); }

std::string StepErrorText(const std::string& algorithm, double cells) {
    // Empty means that the shape has no ideal figure to measure against. Callers test for it: JSON
    // writes null and the table leaves the line out.
    return HasIdealFigure(ShapeOf(algorithm)) ? ErrorText(cells) : "";
}

std::string ToJson(const Run& run, bool why) {
    std::string out = JsonHead(run.request, run.board, run.init, run.start, run.end);
    for (size_t i = 0; i < run.steps.size(); ++i) {
        const StepWhy explained{why ? run.whys[i] : "", why ? run.errors[i] : 0.0};
        out += JsonStep(run.request.algorithm, i, run.steps[i], why ? &explained : nullptr);
    }
    return out + JsonTail(run.after, run.grid);
}

JsonWritten WriteJson(const Request& request, const JsonSink& write, bool why) {
    Recorder recorder(request);
    // Whenever the sink returns false, writing stops at once and the text already sent stays
    // incomplete.
    if (!write(JsonHead(request, recorder.startBoard, recorder.init, recorder.start, recorder.end)))
        return {};
    // As RunFigure steps, each step's calls kept only until they are written.
    CallGroup after;
    bool capped = false;
    for (size_t steps = 0;; ++steps) {
        // Tested before the step, so up to kMaxSteps steps are written. When the limit is hit,
        // `after` stays an empty group.
        if (steps == static_cast<size_t>(kMaxSteps)) {
            capped = true;
            break;
        }
        StepWhy explained;
        const CallGroup step = recorder.Step(why ? &explained : nullptr);
        if (!write(JsonStep(request.algorithm, steps, step, why ? &explained : nullptr)))
            return {};
        if (!step.result) {
            // One call more after the step that returned false, to record what the drawer does
            // once it has ended, as RunOf keeps in `after`.
            after = recorder.Step();
            break;
        }
    }
    return {write(JsonTail(after, recorder.grid())), capped};
}

std::string ToTable(const Run& run, bool why) {
    const Request& r = run.request;
    std::string out = r.algorithm + " " + FigureText(r) + "\n";
    out += "Initialize:\n" + CallLines(run.init.calls);
    out += "  start " + JsonPoint(run.start) + ", end " + JsonPoint(run.end) + "\n";
    for (size_t i = 0; i < run.steps.size(); ++i) {
        out += "Step " + std::to_string(i + 1) + ":\n" + CallLines(run.steps[i].calls);
        if (why) out += WhyLines(r.algorithm, run.whys[i], run.errors[i]);
    }
    // A capped run ends here, without the board and the count of lit cells.
    if (run.capped) return out + "Stopped after " + std::to_string(kMaxSteps) + " steps.\n";

    int lit = 0;
    const bool under = run.board.LitCount() > 0;
    out += std::string("\nBoard (# lit cell") + (under ? ", + lit before the first step" : "") +
           "), top row y = 24 first:\n";
    out += BoardText([&](int x, int y) {
        const bool on = IsLit(run.grid, x, y);
        // Counted while the board is drawn, so `lit` is complete only after BoardText returns. It
        // includes the cells marked + as well as those marked #.
        lit += on;
        // A cell lit before the first step stays + even if the figure plotted it again.
        return !on ? '.' : IsLit(run.board, x, y) ? '+' : '#';
    });
    out += std::to_string(run.steps.size()) + " steps, " + std::to_string(lit) +
           " cells lit.\n";
    return out;
}

}  // namespace gridwell::trace
