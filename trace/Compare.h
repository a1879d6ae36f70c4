#pragma once
#include <string>
#include <utility>
#include <vector>

#include "trace/Trace.h"

namespace gridwell::trace {

using Cell = std::pair<int, int>;  // x, y on the board

// The board cells two figures lit, those of the board they started on left out: by both,
// only by the first, only by the second, each list sorted by x, then y.
struct Comparison {
    std::string first;  // the two algorithms
    std::string second;
    std::string figure;  // their points, as FigureText writes them
    std::vector<Cell> both;
    std::vector<Cell> onlyFirst;
    std::vector<Cell> onlySecond;
};

Comparison Compare(const Run& first, const Run& second);
// The same from the two requests and the cells their figures lit.
Comparison Compare(const Request& first, const BoardGrid& firstGrid, const Request& second,
                   const BoardGrid& secondGrid);

// The three lists with their sizes, then the board with a mark for each kind.
std::string ToTable(const Comparison& comparison);
// {"first": ..., "second": ..., "both": [[x, y]...], "only_first": [...], "only_second": [...]}
std::string ToJson(const Comparison& comparison);

}  // namespace gridwell::trace
