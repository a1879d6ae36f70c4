#pragma once
#include <optional>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "drawers/GeneralDrawer.h"

namespace gridwell::trace {

// One host call as the drawer made it.
struct HostCall {
    enum Kind { PlotCell, SetStatusText, ResetParameters, AddParameter } kind;
    int x = 0;
    int y = 0;
    COLORREF colour = 0;
    std::wstring text;
};

struct CallGroup {
    bool result = false;
    std::vector<HostCall> calls;
};

struct Request {
    std::string algorithm;  // dda, bresenham-line, bresenham-circle, midpoint-circle, midpoint-ellipse
    CellPoint first;
    CellPoint second;
    COLORREF colour = kDefaultDrawerColour;
};

struct Run {
    Request request;
    CallGroup init;
    CellPoint start;
    CellPoint end;
    std::vector<CallGroup> steps;
    CallGroup after;  // one more NextStep once the figure is complete
    BoardGrid grid;
    bool capped = false;  // the figure did not finish within kMaxSteps
};

constexpr int kMaxSteps = 100000;

const std::vector<std::string>& AlgorithmNames();

// Runs a whole figure with a fresh drawer of the named algorithm (which must be one of
// AlgorithmNames()).
Run RunFigure(const Request& request);

std::string ToJson(const Run& run);
std::string ToTable(const Run& run);

// Command line: ALGORITHM X1 Y1 X2 Y2 [--pixels] [--colour 0xBBGGRR] [--json], options
// before or after the positional arguments.
struct CommandLine {
    Request request;
    bool json = false;
    bool help = false;
};
// Returns the parsed command line, or fills error with a one-line message.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;

}  // namespace gridwell::trace
