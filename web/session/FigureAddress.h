#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardState.h"
#include "core/CellPoint.h"
#include "core/Colour.h"

namespace gridwell::web {

// One figure at one step, as a page address carries it after its '#':
// "alg=NAME&from=X,Y&to=X,Y&step=N&colour=rrggbb" for a figure picked with the pointer, or
// "alg=NAME&cells=X1,Y1,X2,Y2&step=N&colour=rrggbb" for a typed one. NAME is the trace
// tool's name of the algorithm, from and to board pixels as pressed and released, the
// cells decimals as the trace tool takes them, N the steps taken and the colour the
// current drawer's, red, green, blue. A polygon goes by its vertices' cells,
// "cells=X1,Y1,X2,Y2,X3,Y3,..." (3 to 32 of them); a fill by its seed cell, "seed=X,Y"
// in place of the points, or after the figure its boundary is, drawn to its end:
// "alg=NAME&POINTS&colour=rrggbb&then=FILL&seed=X,Y&step=N[&colour=rrggbb]", N counting
// the fill's steps, its colour the figure's unless given.
struct FigureAddress {
    int algorithm = 0;  // index in the algorithm list
    BoardPoint from;
    BoardPoint to;
    int step = 0;
    COLORREF colour = 0;
    bool typed = false;  // cells instead of from and to
    CellPoint first;     // a fill's seed, twice
    CellPoint second;
    std::vector<CellPoint> vertices;  // a polygon's
    std::vector<FigureAddress> over;  // a fill's: the figure drawn first (its step unused)

    friend bool operator==(const FigureAddress&, const FigureAddress&) = default;
};

// The fragment with its leading '#'.
std::string FormatAddress(const FigureAddress& address);

// The address in a fragment as location.hash gives it (the leading '#' may be there or
// not). Anything but exactly one of the forms above gives nothing: the keys in that order,
// no key missing or added, points whole numbers 0 to 499 and the step a whole number, all
// without sign, blank or leading zero, cells decimals from -1000000 to 1000000, as many as
// the algorithm takes, the colour six hex digits. A step too large for an int is held at the largest; the page then shows
// the figure's last step.
std::optional<FigureAddress> ParseAddress(std::string_view fragment);
// Why a fragment that ParseAddress refuses names no figure, in one line; "" for one it takes.
std::string AddressProblem(std::string_view fragment);

}  // namespace gridwell::web
