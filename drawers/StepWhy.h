#pragma once
#include "core/TextFormat.h"

namespace gridwell {

// The pieces a step's why is written in, appended with the program's one formatting, so
// that every build gives the same characters.

// A sum as it is worked out, the second term's sign as its operator: "3 + 1", "5 - 1".
struct Sum {
    int a;
    int b;
};
// The same of two real values, two decimals each, as the Parameters lines print them.
struct RealSum {
    float a;
    float b;
};
// A cell, "(2, 4)".
struct Cell {
    int x;
    int y;
};
// A value that is a whole number in an int's range as one ("25"), any other with two
// decimals ("37.50").
struct Number {
    double value;
};

Appender& operator<<(Appender& why, Sum sum);
Appender& operator<<(Appender& why, RealSum sum);
Appender& operator<<(Appender& why, Cell cell);
Appender& operator<<(Appender& why, Number number);

}  // namespace gridwell
