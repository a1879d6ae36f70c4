// gridwell-trace: runs one figure of one algorithm without any window and prints
// every host call, step by step, as a table for people or as JSON for tools.
#include <cstdio>
#include <string>
#include <vector>

#include "Trace.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
    using namespace gridwell::trace;
#ifdef _WIN32
    // The same bytes on every system: no CR added before each line feed.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto commandLine = ParseCommandLine(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "gridwell-trace: %s (try --help)\n", error.c_str());
        return 2;
    }
    if (commandLine->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const Run run = RunFigure(commandLine->request);
    const std::string out = commandLine->json ? ToJson(run) : ToTable(run);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (run.capped) {
        std::fprintf(stderr, "gridwell-trace: the figure did not finish within %d steps\n",
                     kMaxSteps);
        return 1;
    }
    return 0;
}
