#include "web/session/Teaching.h"

#include <algorithm>
#include <cmath>

#include "trace/Numbers.h"

namespace gridwell::web {
namespace {

std::string Label(int algorithm) { return trace::Narrow(kAlgorithms[algorithm].label); }

}  // namespace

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

int StepInterval(int tenths) { return (10000 + tenths / 2) / tenths; }

std::string CellsText(std::string_view cells) {
    std::string out;
    while (!cells.empty()) {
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

TypedFigure ReadTypedFigure(const std::array<std::string, 4>& fields) {
    TypedFigure typed;
    float values[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (trace::ParseCellCoordinate(fields[i], values[i])) continue;
        if (!typed.refused) typed.problem = trace::NotACellCoordinate(Quoted(fields[i]));
        typed.refused |= 1u << i;
    }
    typed.first = {values[0], values[1]};
    typed.second = {values[2], values[3]};
    return typed;
}

std::array<std::string, 4> FieldsOf(const Figure& figure) {
    return {trace::FixedReal(figure.first.x), trace::FixedReal(figure.first.y),
            trace::FixedReal(figure.second.x), trace::FixedReal(figure.second.y)};
}

trace::Request RequestOf(const Figure& figure, COLORREF colour) {
    return {kAlgorithms[figure.algorithm].name, figure.first, figure.second, colour};
}

std::string SaveName(const Figure& figure, std::string_view extension) {
    return "gridwell-" + std::string(kAlgorithms[figure.algorithm].name) + "-step" +
           std::to_string(figure.StepsTaken()) + "." + std::string(extension);
}

}  // namespace gridwell::web
