#pragma once
#include <string>

namespace gridwell {

// The pieces a step's why is written in, each through the program's one formatting, so
// that every build gives the same characters.

// A sum as it is worked out, the second term's sign as its operator: "3 + 1", "5 - 1".
std::wstring Sum(int a, int b);
// The same of two real values, two decimals each, as the Parameters lines print them.
std::wstring Sum(float a, float b);
// A cell, "(2, 4)".
std::wstring CellText(int x, int y);
// A value that is a whole number in an int's range as one ("25"), any other with two
// decimals ("37.50").
std::wstring Number(double v);

}  // namespace gridwell
