#include "board/IdealFigure.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gridwell {
namespace {

double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double FromSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double squared = dx * dx + dy * dy;
    // The nearest point's place along the segment, 0 at a and 1 at b.
    const double t = squared > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / squared, 0.0, 1.0)
                                 : 0.0;
    return Length(ax + t * dx - px, ay + t * dy - py);
}

// The nearest point of the ellipse x0^2 / e0^2 + x1^2 / e1^2 = 1 (e0 >= e1 > 0) to the point
// (q0, q1), both coordinates above 0, is x_i = e_i^2 q_i / (t + e_i^2) for the root t of
// (e0 q0 / (t + e0^2))^2 + (e1 q1 / (t + e1^2))^2 = 1. With s = t / e1^2, r0 = (e0 / e1)^2
// and z_i = q_i / e_i that is g(s) = (r0 z0 / (s + r0))^2 + (z1 / (s + 1))^2 - 1 = 0, which
// falls as s grows and changes sign between z1 - 1 and |(r0 z0, z1)| - 1: halving that
// interval until its ends are neighbouring doubles finds the root to full precision.
double RootOfG(double r0, double z0, double z1, double g) {
    const double n0 = r0 * z0;
    double low = z1 - 1;
    double high = g < 0 ? 0 : Length(n0, z1) - 1;
    double s = 0;
    for (int halvings = 0; halvings < 1100; ++halvings) {
        s = (low + high) / 2;
        if (s == low || s == high) break;
        const double ratio0 = n0 / (s + r0);
        const double ratio1 = z1 / (s + 1);
        g = ratio0 * ratio0 + ratio1 * ratio1 - 1;
        if (g > 0) low = s;
        else if (g < 0) high = s;
        else break;
    }
    return s;
}

// From (q0, q1), both at least 0, to the ellipse of semi-axes e0 >= e1 >= 0 round the origin.
double FromEllipse(double e0, double e1, double q0, double q1) {
    if (e1 == 0) return Length(std::max(q0 - e0, 0.0), q1);  // flat: the segment -e0 to e0
    if (q1 == 0) {
        // On the long axis: the nearest point is off the axis while q0 is inside the
        // evolute's reach, else the axis's end.
        const double reach = e0 * e0 - e1 * e1;
        if (e0 * q0 >= reach) return std::fabs(q0 - e0);
        const double along = e0 * q0 / reach;  // the nearest point's x0 / e0
        return Length(e0 * along - q0, e1 * std::sqrt(1 - along * along));
    }
    if (q0 == 0) return std::fabs(q1 - e1);
    const double z0 = q0 / e0;
    const double z1 = q1 / e1;
    const double g = z0 * z0 + z1 * z1 - 1;
    if (g == 0) return 0;
    const double r0 = (e0 / e1) * (e0 / e1);
    const double s = RootOfG(r0, z0, z1, g);
    return Length(r0 * q0 / (s + r0) - q0, q1 / (s + 1) - q1);
}

}  // namespace

double DistanceFromFigure(ShapeKind shape, CellPoint start, CellPoint end, int x, int y) {
    const double sx = start.x, sy = start.y, ex = end.x, ey = end.y;
    switch (shape) {
    case ShapeKind::Line: return FromSegment(x, y, sx, sy, ex, ey);
    case ShapeKind::Circle: return std::fabs(Length(x - sx, y - sy) - Length(ex - sx, ey - sy));
    case ShapeKind::Ellipse: break;
    case ShapeKind::Polygon:
    case ShapeKind::Seed: return 0;
    }
    // By symmetry, in the first quadrant round the box's centre, the long axis first.
    double e0 = std::fabs(ex - sx) / 2;
    double e1 = std::fabs(ey - sy) / 2;
    double q0 = std::fabs(x - (sx + ex) / 2);
    double q1 = std::fabs(y - (sy + ey) / 2);
    if (e0 < e1) {
        std::swap(e0, e1);
        std::swap(q0, q1);
    }
    return FromEllipse(e0, e1, q0, q1);
}

}  // namespace gridwell
