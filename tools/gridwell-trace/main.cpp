// gridwell-trace: runs figures of the algorithms without any window and prints every host
// call, step by step, as a table for people, as JSON for tools, or as teaching material:
// CSV and Markdown step tables, SVG pictures of the board, comparisons and worksheets.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "BoardSvg.h"
#include "CommandLine.h"
#include "Compare.h"
#include "StepTable.h"
#include "Trace.h"
#include "Worksheet.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using namespace gridwell::trace;

constexpr int kDone = 0;
constexpr int kTooManySteps = 1;
constexpr int kBadArguments = 2;

// What a command writes, composed in full before anything is written.
struct Output {
    std::string standardOutput;
    std::string file;  // none when empty
    std::string fileText;
};

int Refuse(const std::string& message) {
    std::fprintf(stderr, "gridwell-trace: %s (try --help)\n", message.c_str());
    return kBadArguments;
}

int TooManySteps() {
    std::fprintf(stderr, "gridwell-trace: the figure did not finish within %d steps\n",
                 kMaxSteps);
    return kTooManySteps;
}

void WriteOut(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// A file left half written is removed; anything else at that path (a device) is not ours.
void RemoveIfRegularFile(const std::string& path) {
    struct stat info{};
    // The mask rather than S_ISREG, which the Microsoft C library lacks.
    if (stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == S_IFREG)
        std::remove(path.c_str());
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    RemoveIfRegularFile(path);
    return false;
}

// The file first: if it cannot be written, nothing else is.
int Deliver(const Output& output) {
    if (!output.file.empty() && !WriteFile(output.file, output.fileText))
        return Refuse("cannot write " + output.file);
    WriteOut(output.standardOutput);
    return kDone;
}

std::string Formatted(const Run& run, OutputFormat format) {
    switch (format) {
    case OutputFormat::Json: return ToJson(run);
    case OutputFormat::Csv: return ToCsv(run);
    case OutputFormat::Markdown: return ToMarkdown(run);
    case OutputFormat::Table: break;
    }
    return ToTable(run);
}

int TraceFigure(const CommandLine& command) {
    const Run run = RunFigure(command.request);
    // A picture alone, to a file, leaves standard output empty.
    const bool picture = !command.svgFile.empty();
    const bool text = !picture || command.format != OutputFormat::Table;
    if (run.capped) {
        if (text) WriteOut(Formatted(run, command.format));
        return TooManySteps();
    }
    const int lastStep = static_cast<int>(run.steps.size());
    const int step = command.svgStep.value_or(lastStep);
    if (step > lastStep)
        return Refuse("--step " + std::to_string(step) + " is past the last step, " +
                      std::to_string(lastStep));
    Output output;
    if (text) output.standardOutput = Formatted(run, command.format);
    if (command.svgFile == "-") {
        output.standardOutput = ToSvg(run, step);
    } else if (picture) {
        output.file = command.svgFile;
        output.fileText = ToSvg(run, step);
    }
    return Deliver(output);
}

int CompareFigures(const CommandLine& command) {
    Request second = command.request;
    second.algorithm = command.secondAlgorithm;
    const Run a = RunFigure(command.request);
    const Run b = RunFigure(second);
    if (a.capped || b.capped) return TooManySteps();
    const Comparison comparison = Compare(a, b);
    const bool json = command.format == OutputFormat::Json;
    return Deliver({json ? ToJson(comparison) : ToTable(comparison), {}, {}});
}

int MakeWorksheet(const CommandLine& command) {
    const std::string& algorithm = command.request.algorithm;
    const std::vector<Run> exercises = ChooseExercises(algorithm, command.count, command.seed);
    return Deliver({ToWorksheet(algorithm, exercises, command.answers), {}, {}});
}

int Dispatch(const std::vector<std::string>& args) {
    std::string error;
    const auto command = ParseCommandLine(args, error);
    if (!command) return Refuse(error);
    if (command->help) {
        WriteOut(kUsage);
        return kDone;
    }
    switch (command->command) {
    case CommandLine::Compare: return CompareFigures(*command);
    case CommandLine::Worksheet: return MakeWorksheet(*command);
    case CommandLine::Figure: break;
    }
    return TraceFigure(*command);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes on every system: no CR added before each line feed.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = Dispatch(args);
    // Output that never arrived (a full disk, a closed pipe) is no success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "gridwell-trace: cannot write standard output\n");
        return kBadArguments;
    }
    return status;
}
