#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "trace/Trace.h"

namespace gridwell::trace {

enum class OutputFormat { Table, Json, Csv, Markdown };

// gridwell-trace ALGORITHM X1 Y1 X2 Y2 [--pixels] [--colour #rrggbb | 0xBBGGRR]
//                [--json | --csv | --markdown] [--why] [--svg FILE [--step N] [--mark-step]]
//                (scanline-fill: 3 to 32 vertices; a fill: SX SY [--over ALG POINTS...]...)
// gridwell-trace compare ALG1 ALG2 X1 Y1 X2 Y2 [--pixels] [--json] [--over ALG POINTS...]
// gridwell-trace worksheet ALGORITHM --count N --seed S [--answers]
// Options go before, between or after the other arguments.
struct CommandLine {
    enum Command { Figure, Compare, Worksheet };
    Command command = Figure;
    bool help = false;
    Request request;              // the figure; with compare, that of the first algorithm
    std::string secondAlgorithm;  // compare
    OutputFormat format = OutputFormat::Table;
    bool why = false;             // each step's why and error too
    std::string svgFile;          // empty: no picture; "-": standard output
    std::optional<int> svgStep;   // none: the finished figure
    bool markStep = false;        // the picture rings the step's cells more heavily
    int count = 0;                // worksheet
    std::uint32_t seed = 0;
    bool answers = false;
};

// Returns the parsed command line, or fills error with a one-line message.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;

}  // namespace gridwell::trace
