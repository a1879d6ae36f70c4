// gridwell-trace: runs figures of the algorithms without any window and prints every host
// call, step by step, as a table for people, as JSON for tools, or as teaching material:
// CSV and Markdown step tables, SVG pictures of the board, comparisons and worksheets.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "trace/BoardSvg.h"
#include "CommandLine.h"
#include "trace/Compare.h"
#include "trace/StepTable.h"
#include "trace/Trace.h"
#include "trace/Worksheet.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#elif !defined(__wasi__)
#include <csignal>
#endif

namespace {

using namespace gridwell::trace;

constexpr int kDone = 0;
constexpr int kTooManySteps = 1;
constexpr int kBadArguments = 2;  // also output that could not be written

// What a command writes, composed in full before anything is written.
struct Output {
    std::string standardOutput;
    std::string file;  // none when empty
    std::string fileText;
};

// Control characters escaped, so that an argument holding a line break cannot split the
// one-line message it is quoted in.
std::string Printable(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "gridwell-trace: %s (try --help)\n", Printable(message).c_str());
    return kBadArguments;
}

int TooManySteps() {
    std::fprintf(stderr, "gridwell-trace: the figure did not finish within %d steps\n",
                 kMaxSteps);
    return kTooManySteps;
}

// Writes and flushes; false if any of it did not arrive.
bool WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// Whether something other than a regular file is at path, symbolic links followed: a FIFO
// (opening it would wait for a reader), a device or a directory is not the tool's to
// replace.
bool HoldsNonFile(const std::string& path) {
    struct stat info{};
    // The mask rather than S_ISREG, which the Microsoft C library lacks.
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) != S_IFREG;
}

// Creates path for writing, failing with EEXIST if anything is there already.
std::FILE* CreateNew(const std::string& path) {
#ifdef _WIN32
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                         _S_IREAD | _S_IWRITE);
    return fd < 0 ? nullptr : _fdopen(fd, "wb");
#else
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    return fd < 0 ? nullptr : fdopen(fd, "wb");
#endif
}

// Writes text in full to a new file beside path (so that it can be renamed over path) and
// returns the new file's name, or "" when it could not, leaving nothing behind.
std::string WriteBeside(const std::string& path, const std::string& text) {
    // A name no other file has: another run writing to path, or one that was killed,
    // holds the first, so this one takes the next.
    std::string name;
    std::FILE* file = nullptr;
    for (int attempt = 1; attempt <= 100 && !file; ++attempt) {
        name = path + "." + std::to_string(attempt) + ".tmp";
        file = CreateNew(name);
        if (!file && errno != EEXIST) return "";
    }
    if (!file) return "";
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) == 0 && written) return name;
    std::remove(name.c_str());
    return "";
}

// Renames from to `to` in one step, replacing a file or symbolic link there: a reader of
// `to` sees the old file or the new one, never part of one.
bool MoveOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
    // The C library's rename refuses an existing target there.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// All or nothing: the file is written under a temporary name and takes its place only once
// standard output has been written too, so a failed run leaves an existing file as it was.
int Deliver(const Output& output) {
    // main reports standard output that failed, for every command alike.
    if (output.file.empty()) return WriteOut(output.standardOutput) ? kDone : kBadArguments;
    if (HoldsNonFile(output.file)) return Refuse(output.file + " is not a regular file");
    const std::string written = WriteBeside(output.file, output.fileText);
    if (written.empty()) return Refuse("cannot write " + output.file);
    if (!WriteOut(output.standardOutput)) {
        std::remove(written.c_str());
        return kBadArguments;
    }
    if (!MoveOver(written, output.file)) {
        std::remove(written.c_str());
        return Refuse("cannot write " + output.file);
    }
    return kDone;
}

// A write into a pipe whose reader has gone then fails (EPIPE) and is reported, instead of
// the signal ending the tool without a word. Windows and WASI have no such signal.
void FailWritesToClosedPipes() {
#if !defined(_WIN32) && !defined(__wasi__)
    std::signal(SIGPIPE, SIG_IGN);
#endif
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
    if (OverCapped(command.request)) return TooManySteps();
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
    if (OverCapped(command.request)) return TooManySteps();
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
    FailWritesToClosedPipes();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = Dispatch(args);
    // Output that never arrived (a full disk, a closed pipe) is no success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "gridwell-trace: cannot write standard output\n");
        return kBadArguments;
    }
    return status;
}
