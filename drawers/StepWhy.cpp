/*
 * Writes the small pieces of a step's explanation to an Appender, each operator returning it so
 * that pieces chain.
 */
#include "drawers/StepWhy.h"

#include <climits>
#include <cmath>

namespace gridwell {

Appender& operator<<(Appender& why, Sum sum) {
    return sum.b < 0 ? why << sum.a << " - " << -sum.b : why << sum.a << " + " << sum.b;
}

Appender& operator<<(Appender& why, RealSum sum) {
    if (std::signbit(sum.b)) return why << Fixed2{sum.a} << " - " << Fixed2{-sum.b};
    return why << Fixed2{sum.a} << " + " << Fixed2{sum.b};
}

Appender& operator<<(Appender& why, Cell cell) {
    return why << "(" << cell.x << ", " << cell.y << ")";
}

Appender& operator<<(Appender& why, Number number) {
    const double v = number.value;
    // The range test guards the cast, as converting a double beyond int is undefined.
    if (v == std::floor(v) && std::fabs(v) <= INT_MAX) return why << static_cast<int>(v);
    return why << Fixed2{v};
}

}  // namespace gridwell
