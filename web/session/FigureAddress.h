#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardState.h"
#include "core/CellPoint.h"
#include "core/Colour.h"

namespace gridwell::web {

// One figure at one step, as a page address carries it after its '#', with the teaching
// tools it is shown with:
//   alg=NAME&from=X,Y&to=X,Y&step=N&colour=rrggbb   a figure picked with the pointer
//   alg=NAME&cells=X1,Y1,X2,Y2&step=N&colour=rrggbb  a typed one
//   alg=NAME&cells=X1,Y1,...,Xn,Yn&step=N&colour=rrggbb  a polygon: 3 to 32 vertices
//   alg=FILL&seed=X,Y&step=N&colour=rrggbb           a fill on an empty board
//   alg=NAME&POINTS&colour=rrggbb&then=FILL&seed=X,Y&step=N&colour=rrggbb
//                                   a fill after a figure drawn to its end, its boundary;
//                                   the fill's colour the figure's unless given
// then, each only when it is on, compare=NAME (a second algorithm to compare with),
// predict=1, steps=1 (the step table shown) and embed=1 (the page shown in another page's
// frame: the board, the step controls and the explanation only). NAME is the trace tool's name of the
// algorithm, from and to board pixels as pressed and released, the cells decimals as the
// trace tool takes them, N the steps taken and the colour the current drawer's, red,
// green, blue.
struct FigureAddress {
    int algorithm = 0;  // index in the algorithm list
    BoardPoint from;
    BoardPoint to;
    int step = 0;
    // An address written by hand may leave it out: the algorithm's own colour then.
    std::optional<COLORREF> colour;
    bool typed = false;  // cells instead of from and to
    CellPoint first = {};  // a fill's seed, twice
    CellPoint second = {};
    int compare = -1;  // the algorithm compared with, -1 for none
    bool predict = false;
    bool steps = false;
    std::vector<CellPoint> vertices = {};  // a polygon's
    std::vector<FigureAddress> over = {};  // a fill's: the figure drawn first (its step unused)
    bool embed = false;

    friend bool operator==(const FigureAddress&, const FigureAddress&) = default;
};

// The fragment with its leading '#', every key of the figure written.
std::string FormatAddress(const FigureAddress& address);

// The address in a fragment as location.hash gives it (the leading '#' may be there or
// not). Anything but the form above gives nothing: the keys in that order, none repeated
// or unknown, points whole numbers 0 to 499 and the step a whole number, all without sign,
// blank or leading zero, cells decimals from -1000000 to 1000000, the colour six hex
// digits, the switches 1. A step too large for an int is held at the largest; the page then
// shows the figure's last step.
std::optional<FigureAddress> ParseAddress(std::string_view fragment);
// Why a fragment that ParseAddress refuses names no figure, in one line; "" for one it takes.
std::string AddressProblem(std::string_view fragment);

// The address of an embedded page whose board has no figure: before its first, after Clear.
inline constexpr std::string_view kEmbeddedBoard = "#embed=1";
// Whether a fragment is that address (the leading '#' may be there or not).
bool NamesEmbeddedBoard(std::string_view fragment);

}  // namespace gridwell::web
