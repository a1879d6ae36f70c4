#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "board/BoardState.h"
#include "core/Colour.h"

namespace gridwell::web {

// One figure at one step, as a page address carries it after its '#':
// "alg=NAME&from=X,Y&to=X,Y&step=N&colour=rrggbb". NAME is the trace tool's name of the
// algorithm, the points are board pixels as pressed and released, N the steps taken and
// the colour the current drawer's, red, green, blue.
struct FigureAddress {
    int algorithm = 0;  // index in the algorithm list
    BoardPoint from;
    BoardPoint to;
    int step = 0;
    COLORREF colour = 0;

    friend bool operator==(const FigureAddress&, const FigureAddress&) = default;
};

// The fragment with its leading '#'.
std::string FormatAddress(const FigureAddress& address);

// The address in a fragment as location.hash gives it (the leading '#' may be there or
// not). Anything but exactly the form above gives nothing: the keys in that order, no
// key missing or added, points whole numbers 0 to 499 and the step a whole number, all
// without sign, blank or leading zero, the colour six hex digits. A step too large for
// an int is held at the largest; the page then shows the figure's last step.
std::optional<FigureAddress> ParseAddress(std::string_view fragment);

}  // namespace gridwell::web
