#pragma once
#include <cstdint>
#include <string>

#include "core/Colour.h"

namespace gridwell::trace {

// The numbers of the command line. Each returns false, leaving value as it was, unless the
// whole text is one number of its kind.

// A decimal number in fixed notation ("12", "-0.5", "+3.", ".25"; no exponent, no spaces),
// correctly rounded to single precision, so every build reads the same value. A number
// closer to 0 than 1e-37, but not 0, is refused: below the smallest normal float the
// libraries disagree on how to report it.
bool ParseDecimal(const std::string& text, float& value);
// A figure's coordinate in cells: a decimal as above from -1000000 to 1000000. Beyond that
// no board shows it, and the drawers' integer cells would overflow.
constexpr float kLargestCoordinate = 1.0e6f;
bool ParseCellCoordinate(const std::string& text, float& value);
// Why `text` is no cell coordinate, in one line.
std::string NotACellCoordinate(const std::string& text);
// Whole numbers in decimal digits, with a minus sign for the signed one.
bool ParseWhole(const std::string& text, int& value);
bool ParseWhole(const std::string& text, std::uint32_t& value);
// 0x followed by one to six hexadecimal digits, blue, green, red as in a COLORREF; or # and
// six, red, green, blue as in CSS.
bool ParseColour(const std::string& text, COLORREF& colour);

}  // namespace gridwell::trace
