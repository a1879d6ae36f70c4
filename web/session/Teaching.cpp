/*
 * Turns the figure on the board, and what the user typed, into the texts and trace requests that
 * TeachingTools keeps and sends on. Typed fields go through ReadTypedFigure, which either fills in
 * points or records which fields were refused and why; FieldsOf goes the other way. RequestOf
 * rebuilds a figure as a trace request, which comparing and saving both start from. The functions
 * hold no state, and algorithm indexes are used unchecked, so a caller must rule out -1 (no
 * algorithm) first.
 */
#include "web/session/Teaching.h"

#include <algorithm>
#include <cmath>

#include "drawers/ScanlineFill.h"
#include "trace/Numbers.h"

namespace gridwell::web {
namespace {

std::string Label(int algorithm) { return trace::Narrow(kAlgorithms[algorithm].label); }

}  // namespace

// The limit counts bytes. Control characters, line breaks among them, become '?', while bytes from
// 0x80 up pass unchanged thanks to the unsigned cast.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kLongest = 24;
    std::string out;
    for (char c : text.substr(0, kLongest))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return text.size() > kLongest ? out + "..." : out;
}

std::string SpeedText(int tenths) {
    const std::string whole = std::to_string(tenths / 10);
    return (tenths % 10 ? whole + "." + std::to_string(tenths % 10) : whole) + " steps/s";
}

// Rounds to the nearest millisecond by adding half the divisor: 15 tenths gives (10000 + 7) / 15 =
// 667. `tenths` must not be 0.
int StepInterval(int tenths) { return (10000 + tenths / 2) / tenths; }

std::string CellsText(std::string_view cells) {
    std::string out;
    while (!cells.empty()) {
        // The last cell has no ';' after it, so npos is cut down to the text's length.
        const std::size_t end = std::min(cells.find(';'), cells.size());
        std::string cell(cells.substr(0, end));
        const std::size_t space = cell.find(' ');
        if (space != std::string::npos) cell[space] = ',';
        out += (out.empty() ? "(" : " (") + cell + ")";
        cells.remove_prefix(std::min(end + 1, cells.size()));
    }
    return out;
}

std::string ScoreText(int right, int guesses) {
    return std::to_string(right) + " of " + std::to_string(guesses) + " right";
}

std::string ComparisonText(const trace::Comparison& c) {
    const auto label = [](const std::string& name) { return Label(AlgorithmNamed(name)); };
    return "both " + std::to_string(c.both.size()) + ", only " + label(c.first) + " " +
           std::to_string(c.onlyFirst.size()) + ", only " + label(c.second) + " " +
           std::to_string(c.onlySecond.size());
}

std::string NotComparedText(int first, int second) {
    return Label(first) + " and " + Label(second) + " take other points";
}

namespace {

// The vertices field: numbers joined by spaces or commas, pairs of a vertex each.
void ReadVertices(const std::string& field, TypedFigure& typed) {
    std::vector<float> values;
    std::string number;
    std::string problem;
    // Runs one past the end, so that the end of the field closes the last number as a separator
    // would.
    for (std::size_t i = 0; i <= field.size() && problem.empty(); ++i) {
        if (i < field.size() && field[i] != ' ' && field[i] != ',') {
            number += field[i];
            continue;
        }
        // Separators in a row, as in "1, 2", close no number.
        if (number.empty()) continue;
        values.emplace_back();
        if (!trace::ParseCellCoordinate(number, values.back()))
            problem = trace::NotACellCoordinate(Quoted(number));
        number.clear();
    }
    const std::size_t count = values.size() / 2;
    // The odd count needs its own test: 7 values halve to 3 vertices and would pass the range.
    if (problem.empty() && (values.size() % 2 || count < ScanlineFill::kFewestVertices ||
                            count > ScanlineFill::kMostVertices))
        problem = "a polygon takes 3 to 32 vertices, an x and a y each";
    if (!problem.empty()) {
        typed.refused |= 1u << kVerticesField;
        typed.problem = problem;
        return;
    }
    // Reached only with a valid list, so a refused field leaves `vertices` empty and the first two
    // vertices exist below.
    for (std::size_t i = 0; i < values.size(); i += 2) typed.vertices.push_back({values[i], values[i + 1]});
    typed.first = typed.vertices[0];
    typed.second = typed.vertices[1];
}

}  // namespace

TypedFigure ReadTypedFigure(const TypedFields& fields, ShapeKind shape) {
    TypedFigure typed;
    if (shape == ShapeKind::Polygon) {
        ReadVertices(fields[kVerticesField], typed);
        return typed;
    }
    const int used = shape == ShapeKind::Seed ? 2 : 4;
    float values[4] = {};
    for (int i = 0; i < used; ++i) {
        if (trace::ParseCellCoordinate(fields[i], values[i])) continue;
        // Only the first refusal gives the reason, but each one sets its bit: with fields 1 and 3
        // bad, `refused` is 10 and the text quotes field 1.
        if (!typed.refused) typed.problem = trace::NotACellCoordinate(Quoted(fields[i]));
        typed.refused |= 1u << i;
    }
    typed.first = {values[0], values[1]};
    typed.second = shape == ShapeKind::Seed ? typed.first : CellPoint{values[2], values[3]};
    return typed;
}

// Without vertices the last text is "", which FigureBegan takes as the sign to keep the vertices
// already typed.
TypedFields FieldsOf(const Figure& figure) {
    std::string vertices;
    for (const CellPoint& v : figure.vertices)
        vertices += (vertices.empty() ? "" : " ") + trace::FixedReal(v.x) + " " + trace::FixedReal(v.y);
    return {trace::FixedReal(figure.first.x), trace::FixedReal(figure.first.y),
            trace::FixedReal(figure.second.x), trace::FixedReal(figure.second.y), vertices};
}

namespace {

// Recurses through the orders beneath, each keeping its own colour; in RequestOf the caller's
// colour applies to the top figure alone.
trace::Request RequestOfOrder(const FigureOrder& order) {
    trace::Request request{kAlgorithms[order.algorithm].name, order.first, order.second,
                           order.colour, order.vertices, {}};
    for (const FigureOrder& under : order.over) request.over.push_back(RequestOfOrder(under));
    return request;
}

}  // namespace

trace::Request RequestOf(const Figure& figure, COLORREF colour) {
    trace::Request request{kAlgorithms[figure.algorithm].name, figure.first, figure.second,
                           colour, figure.vertices, {}};
    for (const FigureOrder& under : figure.over) request.over.push_back(RequestOfOrder(under));
    return request;
}

// The step count is in the name, so files saved at different steps of a figure differ in name.
std::string SaveName(const Figure& figure, std::string_view extension) {
    return "gridwell-" + std::string(kAlgorithms[figure.algorithm].name) + "-step" +
           std::to_string(figure.StepsTaken()) + "." + std::string(extension);
}

}  // namespace gridwell::web
