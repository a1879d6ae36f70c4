// gridwell-trace: runs figures of the algorithms without any window and prints every host
// call, step by step, as a table for people, as JSON for tools, or as teaching material:
// CSV and Markdown step tables, SVG pictures of the board, comparisons and worksheets.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "trace/BoardSvg.h"
#include "CommandLine.h"
#include "Echo.h"
#include "NewFile.h"
#include "trace/Compare.h"
#include "trace/StepTable.h"
#include "trace/Trace.h"
#include "trace/Worksheet.h"

#ifdef _WIN32
#include <io.h>
#elif !defined(__wasi__)
#include <csignal>
#endif

namespace {

using namespace gridwell::trace;

constexpr int kDone = 0;
constexpr int kTooManySteps = 1;
constexpr int kBadArguments = 2;  // also output that could not be written

// What a command writes: standard output's text, and a file.
struct Output {
    std::function<bool()> writeOut;
    std::string file;  // none when empty
    std::string fileText;
};

int Refuse(const std::string& message) {
    std::fprintf(stderr, "gridwell-trace: %s (try --help)\n", message.c_str());
    return kBadArguments;
}

// An input/output failure: what could not be written, and why.
int CannotWrite(const std::string& what, int error) {
    std::fprintf(stderr, "gridwell-trace: cannot write %s: %s\n", what.c_str(),
                 std::strerror(error));
    return kBadArguments;
}

int TooManySteps() {
    std::fprintf(stderr, "gridwell-trace: the figure did not finish within %d steps\n",
                 kMaxSteps);
    return kTooManySteps;
}

int outputError = 0;  // why standard output first failed, once it has

// Writes to standard output (buffered); false once any of it has failed.
bool WriteOut(const std::string& text) {
    if (!outputError && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        outputError = errno ? errno : EIO;
    return !outputError;
}

bool FlushOut() {
    if (!outputError && std::fflush(stdout) != 0) outputError = errno ? errno : EIO;
    return !outputError;
}

// Whether something other than a regular file is at path, symbolic links followed: a FIFO
// (opening it would wait for a reader), a device or a directory is not the tool's to
// replace.
bool HoldsNonFile(const std::string& path) {
    struct stat info{};
    // The mask rather than S_ISREG, which the Microsoft C library lacks.
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) != S_IFREG;
}

// All or nothing: the file is written where no one sees it and takes its place only once
// standard output has been written too, so a failed run leaves an existing file as it was.
int Deliver(const Output& output) {
    // main reports standard output that failed, for every command alike.
    if (output.file.empty()) return output.writeOut() ? kDone : kBadArguments;
    const std::string shown = Echoed(output.file);
    if (HoldsNonFile(output.file)) return Refuse(shown + " is not a regular file");
    NewFile file;
    if (!file.Write(output.file, output.fileText)) return CannotWrite(shown, errno);
    if (!output.writeOut() || !FlushOut()) return kBadArguments;
    if (!file.PutInPlace()) return CannotWrite(shown, errno);
    return kDone;
}

std::string Formatted(const Run& run, OutputFormat format, bool why) {
    switch (format) {
    case OutputFormat::Csv: return ToCsv(run, why);
    case OutputFormat::Markdown: return ToMarkdown(run, why);
    case OutputFormat::Json:
    case OutputFormat::Table: break;
    }
    return ToTable(run, why);
}

int TraceFigure(const CommandLine& command) {
    if (OverCapped(command.request)) return TooManySteps();
    const Request& request = command.request;
    // A picture alone, to a file, leaves standard output empty.
    const bool picture = !command.svgFile.empty();
    const bool text = !picture || command.format != OutputFormat::Table;
    // JSON goes out as the figure runs, holding no more than one step's calls; the other
    // formats are made from the whole run.
    const bool streamed = command.format == OutputFormat::Json;
    std::optional<Run> run;
    int lastStep = 0;
    bool capped = false;
    if (!streamed) {
        run = RunFigure(request);
        lastStep = static_cast<int>(run->steps.size());
        capped = run->capped;
    } else if (picture) {
        const Ending ending = RunToEnd(request);
        lastStep = ending.steps;
        capped = ending.capped;
    }
    const auto writeText = [&] {
        if (!text) return true;
        if (run) return WriteOut(Formatted(*run, command.format, command.why));
        const JsonWritten json = WriteJson(request, WriteOut, command.why);
        capped = capped || json.capped;
        return json.written;
    };
    if (capped) {
        writeText();
        return TooManySteps();
    }
    const int step = command.svgStep.value_or(lastStep);
    if (step > lastStep)
        return Refuse("--step " + std::to_string(step) + " is past the last step, " +
                      std::to_string(lastStep));
    const auto picturedAt = [&] {
        return run ? ToSvg(*run, step, command.markStep) : ToSvg(request, step, command.markStep);
    };
    Output output{writeText, {}, {}};
    if (command.svgFile == "-") {
        output.writeOut = [&] { return WriteOut(picturedAt()); };
    } else if (picture) {
        output.file = command.svgFile;
        output.fileText = picturedAt();
    }
    const int status = Deliver(output);
    // Streamed JSON finds out at its end whether the figure finished.
    return status == kDone && capped ? TooManySteps() : status;
}

int CompareFigures(const CommandLine& command) {
    Request second = command.request;
    second.algorithm = command.secondAlgorithm;
    if (OverCapped(command.request)) return TooManySteps();
    const Run a = RunFigure(command.request);
    const Run b = RunFigure(second);
    if (a.capped || b.capped) return TooManySteps();
    const Comparison comparison = Compare(a, b);
    const std::string text =
        command.format == OutputFormat::Json ? ToJson(comparison) : ToTable(comparison);
    return Deliver({[&] { return WriteOut(text); }, {}, {}});
}

int MakeWorksheet(const CommandLine& command) {
    const std::string& algorithm = command.request.algorithm;
    const std::vector<Run> exercises = ChooseExercises(algorithm, command.count, command.seed);
    const std::string text = ToWorksheet(algorithm, exercises, command.answers);
    return Deliver({[&] { return WriteOut(text); }, {}, {}});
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

// What the tool does when a system or its limits step in: a write into a pipe whose
// reader has gone, or past the file-size limit, fails (EPIPE, EFBIG) and is reported,
// instead of a signal ending the tool without a word; an allocation that fails is one line
// and exit 2. Windows and WASI have no such signals.
void MeetSignalsAndLimits() {
#if !defined(_WIN32) && !defined(__wasi__)
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // A closed standard stream is taken by /dev/null, opened for reading, so that writes to
    // it still fail and no file the tool opens gets its number: standard output would be
    // written into FILE.
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDONLY);
#endif
    RemoveNewFilesOnSignals();
    std::set_new_handler([] {
        RemovePendingNewFile();
        std::fputs("gridwell-trace: out of memory\n", stderr);
        std::_Exit(kBadArguments);
    });
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes on every system: no CR added before each line feed.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    MeetSignalsAndLimits();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = Dispatch(args);
    // Output that never arrived (a full disk, a closed pipe) is no success.
    if (!FlushOut() || std::ferror(stdout)) {
        std::fprintf(stderr, "gridwell-trace: cannot write standard output: %s\n",
                     std::strerror(outputError ? outputError : EIO));
        return kBadArguments;
    }
    return status;
}
