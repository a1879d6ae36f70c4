/*
 * Runs one rasterization algorithm against a recording host and turns the result into JSON or a
 * text table. ParseCommandLine checks the arguments and builds a Request, RunFigure picks the
 * drawer class for its algorithm name, and RunWith drives that drawer through initialisation and
 * its steps. RecordingHost sits between the two sides: it logs the drawer's calls and passes
 * plotted cells on to the Run's own grid. ToJson and ToTable then read only the finished Run, so
 * they can be called in any order and as often as needed.
 */
#include "Trace.h"

#include <charconv>
#include <cstdio>
#include <utility>
#include <cmath>
#include <memory>
#include <system_error>

#include "board/BoardMapping.h"
#include "drawers/BresenhamCir.h"
#include "drawers/BresenhamLine.h"
#include "drawers/CLineDDA.h"
#include "drawers/MidPtCir.h"
#include "drawers/MidPtEllipse.h"

namespace gridwell::trace {
namespace {

// Records every call and keeps the board the way the main window would.
class RecordingHost : public DrawerHost {
public:
    // Holds a reference, not a copy, so the grid passed in must outlive the host. RunWith passes
    // the grid inside its own Run, which therefore ends up holding the plotted board.
    explicit RecordingHost(BoardGrid& board) : grid(board) {}

    // Hands over the calls made since the last Take and leaves the list empty. This is what
    // divides one continuous stream of calls into init, steps and after, so a skipped Take would
    // push calls into the next group.
    std::vector<HostCall> Take() { return std::exchange(calls, {}); }

    // Logs the call before forwarding it and checks no range, so a plot outside the board still
    // appears in the record with its real coordinates.
    void PlotCell(int x, int y, COLORREF colour) override {
        calls.push_back({HostCall::PlotCell, x, y, colour, {}});
        grid.PlotCell(x, y, colour);
    }
    void SetStatusText(const std::wstring& text) override {
        calls.push_back({HostCall::SetStatusText, 0, 0, 0, text});
    }
    void ResetParameters() override { calls.push_back({HostCall::ResetParameters, 0, 0, 0, {}}); }
    void AddParameter(const std::wstring& text) override {
        calls.push_back({HostCall::AddParameter, 0, 0, 0, text});
    }

private:
    BoardGrid& grid;
    std::vector<HostCall> calls;
};

// One body serves the different drawer classes because it relies only on the members they have in
// common: SetHost, SetColor, Initialize, NextStep, start and end.
template <class Drawer>
Run RunWith(const Request& request) {
    Run run;
    run.request = request;
    auto drawer = std::make_unique<Drawer>();
    RecordingHost host(run.grid);
    // The host goes in before anything else happens to the drawer, so that calls made during
    // Initialize are already recorded.
    drawer->SetHost(host);
    drawer->SetColor(request.colour);
    run.init.result = drawer->Initialize(request.first, request.second);
    run.init.calls = host.Take();
    // Copied after Initialize and before the first step, so these are the points as initialisation
    // left them, which need not equal the requested ones.
    run.start = drawer->start;
    run.end = drawer->end;
    for (;;) {
        // Tested before each step: a figure whose step number kMaxSteps returns false still counts
        // as finished, and only one that wants a further step is capped. A capped run leaves the
        // after group at its defaults, result false and no calls.
        if (static_cast<int>(run.steps.size()) == kMaxSteps) {
            run.capped = true;
            return run;
        }
        const bool more = drawer->NextStep();
        // Stored before the test below, so the step that returns false is part of the steps too,
        // and a finished run has at least one.
        run.steps.push_back({more, host.Take()});
        if (!more) break;
    }
    // Calls NextStep once past the end to show how the drawer behaves when its figure is already
    // complete. Cells plotted here also reach the grid.
    run.after.result = drawer->NextStep();
    run.after.calls = host.Take();
    return run;
}

// Gives plain ASCII for the table, with a question mark for each wide character outside it. JSON
// output goes through JsonString instead, which keeps such characters as escapes.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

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
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    return out + "\"";
}

// The shortest text that reads back as the same single-precision value.
std::string Real(float v) {
    char digits[32];
    // Independent of the locale, so the decimal separator is always a point. It picks scientific
    // notation where that is shorter: 0.5 gives 0.5, but 1000000 gives 1e+06, which is still a
    // valid JSON number. No terminating null is written, hence the string built from the two ends.
    auto [last, ec] = std::to_chars(digits, digits + sizeof digits, v);
    return std::string(digits, last);
}

std::string JsonPoint(CellPoint p) {
    std::string out = "[";
    out += Real(p.x);
    out += ", ";
    out += Real(p.y);
    return out + "]";
}

// Each call becomes an array with its name first and then just the arguments that kind uses. The
// colour is a decimal number, since JSON has no hexadecimal.
std::string JsonCall(const HostCall& call) {
    switch (call.kind) {
    case HostCall::PlotCell:
        return "[\"PlotCell\", " + std::to_string(call.x) + ", " + std::to_string(call.y) +
               ", " + std::to_string(call.colour) + "]";
    case HostCall::SetStatusText: return "[\"SetStatusText\", " + JsonString(call.text) + "]";
    case HostCall::ResetParameters: return "[\"ResetParameters\"]";
    case HostCall::AddParameter: return "[\"AddParameter\", " + JsonString(call.text) + "]";
    }
    // Reached only if kind holds none of the enumerators; a new kind needs its own case above.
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
        // Dropping carriage returns lets CR LF and a bare LF both count as one break.
        if (c == '\r') continue;
        if (c == '\n') {
            out += "    " + line + "\n";
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // Text after the last break has no newline to push it out. A text that ends in a break adds no
    // empty line here.
    if (!line.empty()) out += "    " + line + "\n";
    return out;
}

// Collects the plotted cells on one line ahead of the texts, so the table loses the order between
// plots and other calls; the JSON keeps it. With 25 cells a side, a plot at (25, 3) shows as
// (25,3)off.
std::string CallLines(const std::vector<HostCall>& calls) {
    std::string lit;
    std::string rest;
    for (const HostCall& call : calls) {
        switch (call.kind) {
        case HostCall::PlotCell: {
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

// Accepts a number only if it uses up the whole text. The fixed format stops at an exponent, so
// 1e3 is refused, and from_chars takes no leading plus, so that is skipped first. It does read inf
// and nan, which the isfinite test turns away. The value may have been overwritten even when the
// result is false.
bool ParseFloat(const std::string& text, float& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    return ec == std::errc() && end == last && std::isfinite(value);
}

// Trailing characters fail the end test, so 12.5 is refused, and a number too large for int fails
// through ec.
bool ParseInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseColour(const std::string& text, COLORREF& colour) {
    // The length limits allow one to six digits after the prefix. The prefix is checked and
    // skipped by hand because from_chars does not accept 0x in base 16.
    if (text.size() < 3 || text.size() > 8 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), colour, 16);
    return ec == std::errc() && end == text.data() + text.size();
}

// Cell coordinates beyond this are no figure a board can show, and would overflow the
// drawers' integer cells.
constexpr float kLargestCoordinate = 1.0e6f;

}  // namespace

// The limits quoted here are plain text: 499, 1000000 and 100000 repeat values that
// ParseCommandLine, kLargestCoordinate and kMaxSteps enforce, so they must be changed together.
const char* const kUsage =
    "Usage: gridwell-trace ALGORITHM X1 Y1 X2 Y2 [--pixels] [--colour 0xBBGGRR] [--json]\n"
    "\n"
    "Runs one figure of one of Gridwell's rasterization algorithms without any window\n"
    "and prints what the algorithm did, step by step.\n"
    "\n"
    "ALGORITHM  dda, bresenham-line, bresenham-circle, midpoint-circle, midpoint-ellipse\n"
    "X1 Y1      the first point: line start, circle centre, one corner of the ellipse's box\n"
    "X2 Y2      the second point: line end, a point on the circle, the opposite corner\n"
    "           Both in cell units (x to the right, y upwards, cells 0 to 24), as decimal\n"
    "           numbers between -1000000 and 1000000.\n"
    "--pixels   the points are board pixels instead (integers 0 to 499, y downwards),\n"
    "           converted to cells exactly as the program does when the mouse is released\n"
    "--colour   the drawing colour as 0xBBGGRR (default 0x309CEE)\n"
    "--json     print one JSON object with every host call instead of the table:\n"
    "           algorithm, first, second, init {result, calls}, start, end,\n"
    "           steps [{result, calls}...], after {result, calls}, cells [[x, y, colour]...]\n"
    "\n"
    "The table shows the initialisation, then for each step the cells it lit (\"off\"\n"
    "marks a cell outside the board, which is dropped), its explanation and its\n"
    "Parameters line, then the finished 25 x 25 board, top row (y = 24) first.\n"
    "\n"
    "Exit status: 0 done, 1 the figure took more than 100000 steps, 2 bad arguments.\n";

// ParseCommandLine accepts exactly these names. A new one also needs its own branch in RunFigure,
// or it would run as the ellipse.
const std::vector<std::string>& AlgorithmNames() {
    static const std::vector<std::string> names{"dda", "bresenham-line", "bresenham-circle",
                                                "midpoint-circle", "midpoint-ellipse"};
    return names;
}

Run RunFigure(const Request& request) {
    const std::string& a = request.algorithm;
    if (a == "dda") return RunWith<CLineDDA>(request);
    if (a == "bresenham-line") return RunWith<BresenhamLine>(request);
    if (a == "bresenham-circle") return RunWith<BresenhamCir>(request);
    if (a == "midpoint-circle") return RunWith<MidPtCir>(request);
    // No test for the last name: whatever matched nothing above lands here, which is why the name
    // must have been checked beforehand.
    return RunWith<MidPtEllipse>(request);
}

std::string ToJson(const Run& run) {
    std::string out = "{\n";
    // Written without escaping, which holds as long as the name comes from AlgorithmNames.
    out += "  \"algorithm\": \"" + run.request.algorithm + "\",\n";
    out += "  \"first\": " + JsonPoint(run.request.first) + ",\n";
    out += "  \"second\": " + JsonPoint(run.request.second) + ",\n";
    out += "  \"init\": " + JsonGroup(run.init) + ",\n";
    out += "  \"start\": " + JsonPoint(run.start) + ",\n";
    out += "  \"end\": " + JsonPoint(run.end) + ",\n";
    out += "  \"steps\": [";
    for (size_t i = 0; i < run.steps.size(); ++i)
        out += std::string(i ? ",\n    " : "\n    ") + JsonGroup(run.steps[i]);
    out += "\n  ],\n";
    out += "  \"after\": " + JsonGroup(run.after) + ",\n";
    out += "  \"cells\": [";
    // Unlit cells are skipped, so the index cannot tell whether a comma is due; this flag does.
    bool firstCell = true;
    for (int index = 0; index < BoardGrid::kCellCount; ++index) {
        const COLORREF v = run.grid.At(index);
        if (v == kUnlitCell) continue;
        const int x = index % kGridCells;
        // The grid is stored top row first while y counts upwards. With 25 cells a side, index 30
        // is column 5 of the second row, giving x = 5 and y = 24 - 1 = 23.
        const int y = kGridCells - 1 - index / kGridCells;
        out += std::string(firstCell ? "" : ", ") + "[" + std::to_string(x) + ", " +
               std::to_string(y) + ", " + std::to_string(v) + "]";
        firstCell = false;
    }
    return out + "]\n}\n";
}

std::string ToTable(const Run& run) {
    const Request& r = run.request;
    std::string out = r.algorithm + " from (" + Real(r.first.x) + ", " + Real(r.first.y) +
                      ") to (" + Real(r.second.x) + ", " + Real(r.second.y) + ")\n";
    out += "Initialize:\n" + CallLines(run.init.calls);
    out += "  start " + JsonPoint(run.start) + ", end " + JsonPoint(run.end) + "\n";
    for (size_t i = 0; i < run.steps.size(); ++i)
        out += "Step " + std::to_string(i + 1) + ":\n" + CallLines(run.steps[i].calls);
    // A capped run ends here without the board or the totals. The after group is not printed for
    // any run; only the JSON has it.
    if (run.capped) return out + "Stopped after " + std::to_string(kMaxSteps) + " steps.\n";

    int lit = 0;
    out += "\nBoard (# lit cell), top row y = 24 first:\n";
    for (int row = 0; row < kGridCells; ++row) {
        char label[8];
        std::snprintf(label, sizeof label, "%2d ", kGridCells - 1 - row);
        out += label;
        for (int x = 0; x < kGridCells; ++x) {
            const bool on = run.grid.At(x + row * kGridCells) != kUnlitCell;
            // Counts lit cells on the finished board, so a cell plotted twice counts once and
            // plots outside the board do not count.
            lit += on;
            out += on ? " #" : " .";
        }
        out += "\n";
    }
    // Three spaces match the width of the row labels, and each column then takes two characters as
    // in the rows. Only the last digit of x fits, so column 10 shows 0.
    out += "   ";
    for (int x = 0; x < kGridCells; ++x) {
        out += ' ';
        out += static_cast<char>('0' + x % 10);
    }
    out += "\n" + std::to_string(run.steps.size()) + " steps, " + std::to_string(lit) +
           " cells lit.\n";
    return out;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine command;
    // Only remembered during the loop, because the option may come after the points it applies to;
    // the conversion waits until all arguments are read.
    bool pixels = false;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help wins at once: nothing after it is checked and the request stays incomplete, so
            // the caller must test help before using it. An error in an earlier argument is still
            // reported first.
            command.help = true;
            return command;
        } else if (arg == "--json") {
            command.json = true;
        } else if (arg == "--pixels") {
            pixels = true;
        } else if (arg == "--colour" || arg == "--color") {
            // The test for a following argument comes first, so args is not read past its end.
            if (i + 1 == args.size() || !ParseColour(args[i + 1], command.request.colour) ||
                command.request.colour > 0xFFFFFF) {
                error = "--colour needs a colour 0xBBGGRR";
                return std::nullopt;
            }
            // Steps over the colour value, which would otherwise be counted as a positional
            // argument.
            ++i;
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 5) {
        error = "expected ALGORITHM X1 Y1 X2 Y2, got " + std::to_string(positional.size()) +
                " arguments";
        return std::nullopt;
    }
    command.request.algorithm = positional[0];
    bool known = false;
    for (const std::string& name : AlgorithmNames()) known |= name == positional[0];
    if (!known) {
        error = "unknown algorithm " + positional[0];
        return std::nullopt;
    }
    float values[4];
    for (int i = 0; i < 4; ++i) {
        const std::string& text = positional[1 + i];
        if (pixels) {
            int px = 0;
            if (!ParseInt(text, px) || px < 0 || px > 499) {
                error = "board pixel " + text + " is not a whole number from 0 to 499";
                return std::nullopt;
            }
            BoardMapping mapping;
            mapping.SetBoardSize(kBoardPixels, kBoardPixels);
            // The values run X1 Y1 X2 Y2, so even indexes are x and odd ones y.
            values[i] = i % 2 == 0 ? mapping.FractionalCellX(px) : mapping.FractionalCellY(px);
        } else if (!ParseFloat(text, values[i]) || std::fabs(values[i]) > kLargestCoordinate) {
            error = "cell coordinate " + text + " is not a number from -1000000 to 1000000";
            return std::nullopt;
        }
    }
    command.request.first = {values[0], values[1]};
    command.request.second = {values[2], values[3]};
    return command;
}

}  // namespace gridwell::trace
