/*
 * Turns the program's arguments into a CommandLine, or into an error message and std::nullopt.
 * ParseCommandLine first sorts the arguments into options and positionals, collected in an
 * Arguments, then hands them to the reader for a figure, compare or worksheet, chosen by the first
 * positional. Points are converted and options checked against their command only in that second
 * pass, so --pixels may follow the points it applies to. A reader stops at its first failure with
 * the message in the shared error string. An algorithm's name must be found known before its
 * points are read, because the name decides how many there are.
 */
#include "CommandLine.h"

#include <algorithm>

#include "Echo.h"
#include "trace/Numbers.h"
#include "trace/Worksheet.h"
#include "board/BoardMapping.h"

namespace gridwell::trace {
namespace {

// The options each command takes.
const std::vector<std::string> kFigureOptions{"--pixels", "--colour", "--json", "--csv",
                                              "--markdown", "--why", "--svg", "--step",
                                              "--mark-step", "--over"};
// Names here are the spellings ReadOption records, so --color is covered by --colour in the figure
// list. An option that is read but missing from a command's list is refused by OnlyOptionsOf.
const std::vector<std::string> kCompareOptions{"--pixels", "--json", "--over"};
const std::vector<std::string> kWorksheetOptions{"--count", "--seed", "--answers"};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// On failure the message lists the choices, with commas between them and "or" before the last:
// three names A, B and C read "choose A, B or C". The list of names must not be empty, since
// front() is taken from it.
bool KnownAlgorithm(const std::string& name, std::string& error) {
    const std::vector<std::string>& names = AlgorithmNames();
    if (Contains(names, name)) return true;
    error = "unknown algorithm " + Echoed(name) + "; choose " + names.front();
    for (size_t i = 1; i < names.size(); ++i)
        error += (i + 1 == names.size() ? " or " : ", ") + names[i];
    return false;
}

// The options as given and the arguments between them.
struct Arguments {
    // Element 0 is the algorithm, or the word compare or worksheet. The readers count their
    // arguments from there.
    std::vector<std::string> positional;
    std::vector<std::string> options;  // each name once, in the order first given
    // Each format once, so giving --json twice is no conflict, while --json with --csv leaves two
    // entries for ReadFigure to refuse.
    std::vector<OutputFormat> formats;
    // Only noted while the options are read, and applied when the points are converted.
    bool pixels = false;
    // Each --over's algorithm and numbers, in the order given.
    std::vector<std::vector<std::string>> overs;
    // The result, filled in as the options are read and completed by the command's reader.
    CommandLine command;
};

// Digits only: a whole number, however large.
bool AllDigits(const std::string& text) {
    // The empty text is excluded explicitly, because all_of is true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the value after option `at`; a missing value, or another option, is an error.
const std::string* ValueOf(const std::vector<std::string>& args, size_t& at) {
    // Moves `at` onto the value only when there is one. Only a leading "--" marks another option,
    // so "-" reaches --svg as standard output and "-1" reaches --step, which refuses it with its
    // own message. The pointer is into args and is good while args stays unchanged.
    if (at + 1 == args.size() || args[at + 1].rfind("--", 0) == 0) return nullptr;
    return &args[++at];
}

// Reads the option at args[i] with whatever belongs to it. On success i rests on the last argument
// used, and the caller's ++i goes on from there. Whether the option suits the command is left to
// OnlyOptionsOf, since the command may not have been seen yet.
bool ReadOption(const std::vector<std::string>& args, size_t& i, Arguments& a,
                std::string& error) {
    const std::string name = args[i] == "--color" ? "--colour" : args[i];
    CommandLine& c = a.command;
    if (name == "--json" || name == "--csv" || name == "--markdown") {
        const OutputFormat format = name == "--json" ? OutputFormat::Json
                                    : name == "--csv" ? OutputFormat::Csv
                                                      : OutputFormat::Markdown;
        if (std::find(a.formats.begin(), a.formats.end(), format) == a.formats.end())
            a.formats.push_back(format);
    } else if (name == "--pixels") {
        a.pixels = true;
    } else if (name == "--answers") {
        c.answers = true;
    } else if (name == "--why") {
        c.why = true;
    } else if (name == "--mark-step") {
        c.markStep = true;
    } else if (name == "--colour") {
        const std::string* value = ValueOf(args, i);
        if (!value || !ParseColour(*value, c.request.colour)) {
            error = "--colour needs a colour #rrggbb or 0xBBGGRR";
            return false;
        }
    } else if (name == "--svg") {
        const std::string* value = ValueOf(args, i);
        // An empty name is refused because an empty svgFile is how ReadFigure recognises that no
        // picture was asked for.
        if (!value || value->empty()) {
            error = "--svg needs a FILE, or - for standard output";
            return false;
        }
        c.svgFile = *value;
    } else if (name == "--step") {
        const std::string* value = ValueOf(args, i);
        int step = 0;
        // Digits that do not fit an int get their own message, so --step 99999999999 is called too
        // large, while --step x and --step -1 fall through to the general one below.
        if (value && AllDigits(*value) && !ParseWhole(*value, step)) {
            error = "--step " + Echoed(*value) + ": step number too large";
            return false;
        }
        if (!value || !ParseWhole(*value, step) || step < 0) {
            error = "--step needs a step number, 0 or more";
            return false;
        }
        c.svgStep = step;
    } else if (name == "--over") {
        // Its algorithm and the numbers after it, up to the next option.
        std::vector<std::string> figure;
        while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) figure.push_back(args[++i]);
        // The figure runs up to the next argument that starts with "--". Negative coordinates such
        // as -3 have a single dash and stay in it, but so does anything else that follows, so a
        // main figure placed directly after --over's points would be taken as part of them.
        if (figure.empty()) {
            error = "--over needs an algorithm and its points";
            return false;
        }
        // Kept as text. ReadOvers interprets it later, when it is known whether --pixels was
        // given.
        a.overs.push_back(figure);
    } else if (name == "--count") {
        const std::string* value = ValueOf(args, i);
        // ParseWhole stores the number in c.count before the range is checked, so the field means
        // something only when this function succeeds. The limits in the message are written out
        // and have to follow the two constants.
        if (!value || !ParseWhole(*value, c.count) || c.count < kFewestExercises ||
            c.count > kMostExercises) {
            error = "--count needs a number from 1 to 100";
            return false;
        }
    } else if (name == "--seed") {
        const std::string* value = ValueOf(args, i);
        if (!value || !ParseWhole(*value, c.seed)) {
            error = "--seed needs a whole number from 0 to 4294967295";
            return false;
        }
    } else {
        // Quotes the argument as it was typed. No value has been consumed on this path, so args[i]
        // is still the option itself.
        error = "unknown option " + Echoed(args[i]);
        return false;
    }
    // Reached only when the option was read without error. The recorded name is the --colour
    // spelling even for --color, which is what the allowed lists contain.
    if (!Contains(a.options, name)) a.options.push_back(name);
    return true;
}

// Reports the first unsuitable option in the order given: compare with --svg, for example, says
// "--svg does not go with compare".
bool OnlyOptionsOf(const Arguments& a, const std::vector<std::string>& allowed,
                   const std::string& command, std::string& error) {
    for (const std::string& name : a.options) {
        if (Contains(allowed, name)) continue;
        error = name + " does not go with " + command;
        return false;
    }
    return true;
}

// The numbers from `first` on, as points in cells, or in board pixels with --pixels.
bool ReadPoints(const std::vector<std::string>& texts, size_t first, bool pixels,
                std::vector<CellPoint>& points, std::string& error) {
    BoardMapping mapping;
    // The mapping needs the board's size before it can turn a pixel into cells.
    mapping.SetBoardSize(kBoardPixels, kBoardPixels);
    points.clear();
    // Takes the texts in pairs, so a leftover odd one would be passed over silently.
    // ReadFigurePoints lets only even counts through.
    for (size_t i = first; i + 1 < texts.size(); i += 2) {
        float values[2];
        for (int k = 0; k < 2; ++k) {
            const std::string& text = texts[i + k];
            if (pixels) {
                int px = 0;
                // The largest pixel is 499, because the 500 pixels of a side are counted from 0.
                if (!ParseWhole(text, px) || px < 0 || px > 499) {
                    error = "board pixel " + Echoed(text) + " is not a whole number from 0 to 499";
                    return false;
                }
                // The first number of a pair is x and the second y. They need different
                // conversions, since pixels count downwards and cells upwards.
                values[k] = k == 0 ? mapping.FractionalCellX(px) : mapping.FractionalCellY(px);
            } else if (!ParseCellCoordinate(text, values[k])) {
                error = NotACellCoordinate(Echoed(text));
                return false;
            }
        }
        points.push_back({values[0], values[1]});
    }
    return true;
}

// The kinds of figure whose points are alike: two points, a polygon's vertices, a seed.
enum class Points { Two, Vertices, Seed };
// Shapes other than a polygon or a seed, such as lines, circles and ellipses, count as Two. A new
// shape with other needs would fall in here unnoticed until it gets its own case.
Points PointsOf(const std::string& algorithm) {
    const ShapeKind shape = ShapeOf(algorithm);
    return shape == ShapeKind::Polygon ? Points::Vertices
           : shape == ShapeKind::Seed  ? Points::Seed
                                       : Points::Two;
}

// What the figure of `algorithm` is given after its name, as the usage writes it.
std::string PointsUsage(const std::string& algorithm) {
    // Two leaves the switch by break and shares the final return, so the function has a result on
    // every path.
    switch (PointsOf(algorithm)) {
    case Points::Vertices: return "X1 Y1 X2 Y2 X3 Y3 [...], 3 to 32 vertices";
    case Points::Seed: return "SX SY";
    case Points::Two: break;
    }
    return "X1 Y1 X2 Y2";
}

// The figure of request.algorithm from texts[first...]: as many numbers as it takes.
// `what` names the arguments in a message: "ALGORITHM", "compare ALG1 ALG2", "--over ALG".
bool ReadFigurePoints(const std::vector<std::string>& texts, size_t first, bool pixels,
                      const std::string& what, Request& request, std::string& error) {
    // first must not exceed texts.size(), or this unsigned subtraction would wrap round. The
    // callers make sure of it: a figure has at least its name before index 1, and compare has
    // checked for three arguments before index 3.
    const size_t count = texts.size() - first;
    const Points kind = PointsOf(request.algorithm);
    // Two points are 4 numbers and a seed is 2. A polygon takes an even count from 6 to 64, which
    // is 3 to 32 vertices, so 7 numbers are refused as half a point and 4 as too few vertices.
    const bool fits = kind == Points::Two    ? count == 4
                      : kind == Points::Seed ? count == 2
                                             : count % 2 == 0 && count >= 6 && count <= 64;
    if (!fits) {
        error = "expected " + what + " " + PointsUsage(request.algorithm) + " for " +
                request.algorithm + ", got " + std::to_string(count) + " numbers";
        return false;
    }
    std::vector<CellPoint> points;
    if (!ReadPoints(texts, first, pixels, points, error)) return false;
    request.first = points[0];
    // A seed has only one point, so it is repeated as the second. A polygon's first two vertices
    // go into first and second as well, and its full list into vertices.
    request.second = points[kind == Points::Seed ? 0 : 1];
    if (kind == Points::Vertices) request.vertices = points;
    return true;
}

// The --over figures, for a fill: each an algorithm and its points.
bool ReadOvers(const Arguments& a, Request& request, std::string& error) {
    // Only a seed fill starts on a board with something already drawn. request.algorithm must have
    // been checked by now, as it is in both callers.
    if (!a.overs.empty() && PointsOf(request.algorithm) != Points::Seed) {
        error = "--over goes with a fill: flood-fill-4 or flood-fill-8";
        return false;
    }
    // Copies each figure, so that removing the colour below leaves the Arguments as they were
    // read.
    for (std::vector<std::string> figure : a.overs) {
        Request under;
        // Set before ReadFigurePoints runs, which takes the number of points from this name.
        under.algorithm = figure[0];
        // A colour after the points, #rrggbb or 0xBBGGRR: no cell coordinate looks so.
        if (figure.size() > 1 && ParseColour(figure.back(), under.colour)) figure.pop_back();
        // The order of the two tests matters: the points are looked at only once the name is
        // known. --pixels applies to these figures just as it does to the fill's own seed.
        if (!KnownAlgorithm(figure[0], error) ||
            !ReadFigurePoints(figure, 1, a.pixels, "--over " + figure[0], under, error))
            return false;
        // Appended in the order given, which is the order in which the figures are drawn.
        request.over.push_back(under);
    }
    return true;
}

// Checks the options before the algorithm and its points, so a command with several mistakes
// reports the option first. It also handles the case of no arguments at all, because
// ParseCommandLine sends here whatever is neither compare nor worksheet.
bool ReadFigure(Arguments& a, std::string& error) {
    CommandLine& c = a.command;
    const auto& p = a.positional;
    if (p.empty()) {
        error = "expected ALGORITHM X1 Y1 X2 Y2, got no arguments";
        return false;
    }
    if (!OnlyOptionsOf(a, kFigureOptions, "a figure", error)) return false;
    if (a.formats.size() > 1) {
        error = "--json, --csv and --markdown exclude each other";
        return false;
    }
    // Without a format option the default already in CommandLine stands.
    if (!a.formats.empty()) c.format = a.formats[0];
    if (c.svgStep && c.svgFile.empty()) {
        error = "--step needs --svg";
        return false;
    }
    if (c.markStep && c.svgFile.empty()) {
        error = "--mark-step needs --svg";
        return false;
    }
    // Both outputs would be mixed in one stream. With a real file the two can go together, since
    // the picture then has a place of its own.
    if (c.svgFile == "-" && !a.formats.empty()) {
        error = "--svg - and the chosen format would both write to standard output";
        return false;
    }
    // With the picture on standard output there is no table left for the explanations to go into,
    // so the option is refused instead of being ignored.
    if (c.svgFile == "-" && c.why) {
        error = "--why adds to the table, --json, --csv or --markdown, which --svg - leaves out";
        return false;
    }
    c.request.algorithm = p[0];
    // The && chain fixes the order: the name is checked, then the points are read by that name's
    // kind, then the overs are tested against it. The first failure leaves its message in error.
    return KnownAlgorithm(p[0], error) &&
           ReadFigurePoints(p, 1, a.pixels, "ALGORITHM", c.request, error) &&
           ReadOvers(a, c.request, error);
}

bool ReadCompare(Arguments& a, std::string& error) {
    CommandLine& c = a.command;
    const auto& p = a.positional;
    // p[0] is the word compare, so three entries are the least that hold both algorithm names. How
    // many points follow is checked later, when the kind of figure is known.
    if (p.size() < 3) {
        error = "expected compare ALG1 ALG2 X1 Y1 X2 Y2, got " + std::to_string(p.size() - 1) +
                " arguments after compare";
        return false;
    }
    if (!OnlyOptionsOf(a, kCompareOptions, "compare", error)) return false;
    // --json is the only format in kCompareOptions, so any format still present at this point is
    // Json.
    if (!a.formats.empty()) c.format = OutputFormat::Json;
    c.request.algorithm = p[1];
    c.secondAlgorithm = p[2];
    if (!KnownAlgorithm(p[1], error) || !KnownAlgorithm(p[2], error)) return false;
    // Compares the kinds of points, not the shapes, so a line may be compared with a circle, while
    // a line and a seed fill may not. Both names are known by now, which PointsOf needs.
    if (PointsOf(p[1]) != PointsOf(p[2])) {
        error = "compare needs two algorithms given the same points: " + p[1] + " takes " +
                PointsUsage(p[1]) + ", " + p[2] + " " + PointsUsage(p[2]);
        return false;
    }
    // The points are read once, by the first algorithm's kind. The check above makes that right
    // for the second one too.
    return ReadFigurePoints(p, 3, a.pixels, "compare ALG1 ALG2", c.request, error) &&
           ReadOvers(a, c.request, error);
}

bool ReadWorksheet(Arguments& a, std::string& error) {
    CommandLine& c = a.command;
    const auto& p = a.positional;
    // Exactly the word worksheet and one algorithm. Coordinates typed after it are refused here,
    // since the sheet chooses its own points.
    if (p.size() != 2) {
        error = "expected worksheet ALGORITHM --count N --seed S, got " +
                std::to_string(p.size() - 1) + " arguments after worksheet";
        return false;
    }
    if (!OnlyOptionsOf(a, kWorksheetOptions, "worksheet", error)) return false;
    // Asks which options were given instead of looking at their values: 0 is a valid seed and
    // could not be told from a missing one.
    if (!Contains(a.options, "--count") || !Contains(a.options, "--seed")) {
        error = "worksheet needs --count N and --seed S";
        return false;
    }
    c.request.algorithm = p[1];
    if (!KnownAlgorithm(p[1], error)) return false;
    // Comes after KnownAlgorithm, so a misspelt name is reported as unknown and not as one that
    // takes no worksheet.
    if (!TakesWorksheet(p[1])) {
        error = "worksheet takes an algorithm of two points, not " + p[1];
        return false;
    }
    return true;
}

}  // namespace

// One string literal joined from its lines. The limits it states are also enforced or written in
// messages above, such as 1 to 100 exercises, pixels 0 to 499 and 3 to 32 vertices, so a change to
// one of them has to be made in both places.
const char* const kUsage =
    "Usage: gridwell-trace ALGORITHM X1 Y1 X2 Y2 [--pixels] [--colour COLOUR]\n"
    "                      [--json | --csv | --markdown] [--why]\n"
    "                      [--svg FILE [--step N] [--mark-step]]\n"
    "       gridwell-trace scanline-fill X1 Y1 X2 Y2 X3 Y3 [...] [options as above]\n"
    "       gridwell-trace flood-fill-4 SX SY [--over ALG X1 Y1 X2 Y2 ...]... [options]\n"
    "       gridwell-trace compare ALG1 ALG2 X1 Y1 X2 Y2 [--pixels] [--json] [--over ...]\n"
    "       gridwell-trace worksheet ALGORITHM --count N --seed S [--answers]\n"
    "\n"
    "Runs figures of Gridwell's rasterization algorithms without any window and prints\n"
    "what the algorithm did, step by step: for people, for tools, or as teaching material.\n"
    "\n"
    "ALGORITHM  dda, bresenham-line, bresenham-circle, midpoint-circle, midpoint-ellipse,\n"
    "           wu-line (Wu's anti-aliased line), scanline-fill (a polygon filled scan\n"
    "           line by scan line), flood-fill-4 and flood-fill-8 (a seed fill)\n"
    "X1 Y1      the first point: line start, circle centre, one corner of the ellipse's box\n"
    "X2 Y2      the second point: line end, a point on the circle, the opposite corner\n"
    "           Both in cell units (x to the right, y upwards, cells 0 to 24), as decimal\n"
    "           numbers between -1000000 and 1000000 (0, or at least 1e-37 away from it).\n"
    "           scanline-fill takes 3 to 32 vertices, the polygon closed from the last\n"
    "           back to the first; a fill its seed cell SX SY.\n"
    "--over ALG the figure of ALG and its points, drawn to its end before a fill, whose\n"
    "           boundary is every cell lit then, in the colour after its points if one is\n"
    "           given (#ee9c30 if not); several are drawn in their order\n"
    "  gridwell-trace flood-fill-8 12 12 --over bresenham-circle 12 12 19 13\n"
    "--pixels   the points are board pixels instead (integers 0 to 499, y downwards),\n"
    "           converted to cells exactly as the program does when the mouse is released\n"
    "--colour   the drawing colour (also --color), as #rrggbb: red, green, blue, as in CSS\n"
    "           and the page's address (colour=rrggbb), quoted in a shell, where # starts\n"
    "           a comment; or as 0xBBGGRR: blue, green, red, a Windows COLORREF. Default\n"
    "           #ee9c30, the same as 0x309CEE.\n"
    "\n"
    "Without a format option, a table: the initialisation, then for each step the cells it\n"
    "lit (\"off\" marks a cell outside the board, which is dropped), its explanation and\n"
    "its Parameters line, then the finished 25 x 25 board, top row (y = 24) first.\n"
    "  gridwell-trace dda 2.3 4.1 10.7 7.9\n"
    "--json     one JSON object with every host call instead: algorithm, first, second,\n"
    "           init {result, calls}, start, end, steps [{result, calls}...],\n"
    "           after {result, calls}, cells [[x, y, colour]...]; for scanline-fill\n"
    "           vertices [[x, y]...] after second, for a fill the board it starts on,\n"
    "           board [[x, y, colour]...]. A cell is drawn in its PlotCell's colour: for\n"
    "           wu-line the colour over white by the cell's intensity.\n"
    "  gridwell-trace midpoint-ellipse --pixels 120 360 320 240 --json\n"
    "--csv      the step table as CSV (RFC 4180, rows ended by LF): step,cells,\n"
    "           explanation,parameters; row 0 is the initialisation; cells lists every\n"
    "           cell the step plotted, off the board too, as x y pairs joined by ;\n"
    "  gridwell-trace bresenham-line 2 3 9 6 --csv\n"
    "--markdown the same table as a Markdown pipe table, for slides and documents\n"
    "  gridwell-trace midpoint-circle 12 12 16 12 --markdown\n"
    "--why      adds to each step what it did with its numbers (the decision variable's\n"
    "           value, the comparison, the moves and the new values) and its error: the\n"
    "           largest distance from the centre of a cell it plotted to the ideal figure,\n"
    "           in cells, to three decimals. The table gets \"why:\" and \"error:\" lines,\n"
    "           --csv and --markdown why and error columns, --json \"why\" and \"error\"\n"
    "           fields in each step\n"
    "  gridwell-trace bresenham-line 2 3 9 6 --why\n"
    "--svg FILE a 500 x 500 SVG picture of the board to FILE, created or replaced, or with\n"
    "           - to standard output: the grid, the lit cells, the ideal figure and the\n"
    "           labelled points (labels drawn 5 pixels a character, 9 pixels high). With\n"
    "           a FILE only a format option prints anything; with - none may be given.\n"
    "           All or nothing: the picture goes to a new file in FILE's folder, which\n"
    "           takes FILE's place once standard output is written too; a failed or\n"
    "           interrupted run leaves FILE as it was and no other file. A symbolic link\n"
    "           FILE is replaced by the new file, what it pointed to left alone. A FILE\n"
    "           that is, or links to, a FIFO, a device or a directory is refused.\n"
    "--step N   the picture after step N instead of the finished figure (0: before the\n"
    "           first step, nothing lit)\n"
    "--mark-step  the cells the pictured step lit ringed more heavily, as the page draws\n"
    "           the last step's\n"
    "  gridwell-trace bresenham-circle 12 12 17 12 --svg circle.svg --step 2\n"
    "\n"
    "compare    runs two algorithms on the same points and shows the board cells lit by\n"
    "           both, only by the first and only by the second, as a table and a board;\n"
    "           with --json one object {\"first\", \"second\", \"both\", \"only_first\",\n"
    "           \"only_second\"}, each list [[x, y]...] sorted by x, then y; the two take\n"
    "           the same points, and a fill's boundary is not counted\n"
    "  gridwell-trace compare bresenham-circle midpoint-circle 12 12 16 12\n"
    "\n"
    "worksheet  a Markdown exercise sheet of N figures (--count 1 to 100) chosen at random\n"
    "           from the seed (--seed 0 to 4294967295; the same seed, the same sheet):\n"
    "           each its two points and an empty board; every figure stays on the board\n"
    "           and takes 4 to 20 steps. --answers adds each figure's step table. For\n"
    "           the algorithms of two points.\n"
    "  gridwell-trace worksheet dda --count 5 --seed 7 --answers\n"
    "\n"
    "Exit status: 0 done, 1 a figure took more than 100000 steps, 2 bad arguments, output\n"
    "that cannot be written (a FILE, or standard output: \"cannot write standard output\",\n"
    "also when it is a pipe whose reader closed it early), with the system's reason, or too\n"
    "little memory. Each error is one line on standard error; an argument it quotes is cut\n"
    "to 80 characters (...), its control and bidirectional characters escaped (\\n, \\xNN,\n"
    "\\uNNNN).\n";

// Returns std::nullopt exactly when an option or a reader has failed, with the reason in error. On
// success error is not cleared, so the caller should go by the result and not by the string.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    Arguments a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the parsing at once, so "dda --help" succeeds without its points. An option
        // before it is still read first: an unknown one fails before help is reached, and --svg -h
        // takes -h as its file name.
        if (arg == "--help" || arg == "-h") {
            a.command.help = true;
            return a.command;
        }
        // Only two dashes make an option. A negative coordinate such as -5 therefore goes to the
        // positionals, and so does a mistyped single-dash option, which then fails as an algorithm
        // or a number.
        if (arg.rfind("--", 0) == 0) {
            if (!ReadOption(args, i, a, error)) return std::nullopt;
        } else {
            a.positional.push_back(arg);
        }
    }
    // Looks at the first positional and not at args[0], so options may come before the command, as
    // in "--json compare ...".
    const std::string first = a.positional.empty() ? "" : a.positional[0];
    bool ok = false;
    if (first == "compare") {
        a.command.command = CommandLine::Compare;
        ok = ReadCompare(a, error);
    } else if (first == "worksheet") {
        a.command.command = CommandLine::Worksheet;
        ok = ReadWorksheet(a, error);
    } else {
        // Whatever is not one of the two command words is taken as an algorithm's name, and
        // ReadFigure reports it if it is unknown or missing.
        ok = ReadFigure(a, error);
    }
    if (!ok) return std::nullopt;
    return a.command;
}

}  // namespace gridwell::trace
