#pragma once
#include <string>
#include <string_view>

#include "trace/Trace.h"

namespace gridwell::trace {

// The board as the program shows it after the first `steps` steps of the figure, as a
// 500 x 500 SVG: the dotted grid on white, each lit cell as one circle in its colour ringed
// in black, then the drawing list of the running figure: the ideal figure and the labelled
// start and end points.
//
// Labels have fixed metrics, so that every build writes the same bytes: 5 pixels per
// character and 9 pixels high, the text fitted to its box with textLength.
// With `markStep` the cells the last of those steps lit have a heavier ring.
std::string ToSvg(const Run& run, int steps, bool markStep = false);
// The same for a figure run afresh, its texts not kept.
std::string ToSvg(const Request& request, int steps, bool markStep = false);

// Text as it may stand in SVG or HTML, inside an element or a quoted attribute: & < > "
// written as their entities.
std::string MarkupEscaped(std::string_view text);

}  // namespace gridwell::trace
