/*
 * Sorts the cells lit by two figures into three lists, both, only the first and only the second,
 * and writes them as a text table or as JSON. Compare scans two grids and fills a Comparison;
 * ToTable and ToJson work from that alone and need no grid. The scan also leaves each list sorted,
 * which the board drawn by ToTable depends on.
 */
#include "trace/Compare.h"

#include <algorithm>

namespace gridwell::trace {
namespace {

constexpr char kBothMark = '#';
constexpr char kFirstMark = '1';
constexpr char kSecondMark = '2';

std::string CellList(const std::vector<Cell>& cells) {
    std::string out;
    for (const Cell& c : cells)
        out += (out.empty() ? "(" : " (") + std::to_string(c.first) + "," +
               std::to_string(c.second) + ")";
    return out;
}

// Spaces that fill a column of `width` characters after `text`.
std::string Fill(const std::string& text, size_t width) {
    // The test comes before the subtraction because size_t would wrap: a text of 25 characters in
    // a column of 22 gets no spaces, not a huge number of them.
    return std::string(text.size() < width ? width - text.size() : 0, ' ');
}

constexpr size_t kKindWidth = 22;
constexpr size_t kCountWidth = 5;

std::string JsonList(const std::vector<Cell>& cells) {
    std::string out = "[";
    for (size_t i = 0; i < cells.size(); ++i)
        out += (i ? ", [" : "[") + std::to_string(cells[i].first) + ", " +
               std::to_string(cells[i].second) + "]";
    return out + "]";
}

std::string TableRow(const std::string& kind, const std::vector<Cell>& cells) {
    const std::string count = std::to_string(cells.size());
    // The count is padded on its left, so 7 and 12 line up at their last digit under the heading.
    return kind + Fill(kind, kKindWidth) + Fill(count, kCountWidth) + count + "  " +
           CellList(cells) + "\n";
}

}  // namespace

Comparison Compare(const Run& first, const Run& second) {
    return Compare(first.request, FigureCells(first), second.request, FigureCells(second));
}

Comparison Compare(const Request& first, const BoardGrid& firstGrid, const Request& second,
                   const BoardGrid& secondGrid) {
    // The points are taken from the first request only, so the heading fits two requests that
    // share them.
    Comparison c{first.algorithm, second.algorithm, FigureText(first), {}, {}, {}};
    // With x in the outer loop, (2, 9) is stored before (3, 0), the order of std::pair's
    // operator<, which the binary search in ToTable needs.
    for (int x = 0; x < kGridCells; ++x) {
        for (int y = 0; y < kGridCells; ++y) {
            const bool a = IsLit(firstGrid, x, y);
            const bool b = IsLit(secondGrid, x, y);
            if (a && b) c.both.push_back({x, y});
            else if (a) c.onlyFirst.push_back({x, y});
            else if (b) c.onlySecond.push_back({x, y});
        }
    }
    return c;
}

std::string ToTable(const Comparison& c) {
    std::string out = c.first + " and " + c.second + " " + c.figure + "\n\n";
    out += "lit by" + Fill("lit by", kKindWidth) + "count  cells (x,y)\n";
    out += TableRow("both", c.both);
    out += TableRow("only " + c.first, c.onlyFirst);
    out += TableRow("only " + c.second, c.onlySecond);
    out += std::string("\nBoard (") + kBothMark + " both, " + kFirstMark + " only " + c.first +
           ", " + kSecondMark + " only " + c.second + "), top row y = 24 first:\n";
    auto has = [](const std::vector<Cell>& cells, int x, int y) {
        return std::binary_search(cells.begin(), cells.end(), Cell{x, y});
    };
    // No cell is in two lists, so the order of these tests doesn't change the mark.
    out += BoardText([&](int x, int y) {
        if (has(c.both, x, y)) return kBothMark;
        if (has(c.onlyFirst, x, y)) return kFirstMark;
        if (has(c.onlySecond, x, y)) return kSecondMark;
        return '.';
    });
    return out;
}

std::string ToJson(const Comparison& c) {
    return "{\"first\": \"" + c.first + "\", \"second\": \"" + c.second +
           "\", \"both\": " + JsonList(c.both) + ", \"only_first\": " + JsonList(c.onlyFirst) +
           ", \"only_second\": " + JsonList(c.onlySecond) + "}\n";
}

}  // namespace gridwell::trace
