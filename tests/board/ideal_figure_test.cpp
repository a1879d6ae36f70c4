// How far a cell lies from the ideal figure: exact cases of each shape, and the ellipse
// against a search along its whole outline.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "board/IdealFigure.h"

namespace gridwell {
namespace {

struct DistanceCase {
    ShapeKind shape;
    CellPoint start, end;
    int x, y;
    double distance;
};

TEST(IdealFigure, DistancesOfEachShape) {
    const DistanceCase cases[] = {
        {ShapeKind::Line, {2, 3}, {9, 6}, 9, 6, 0},                       // an end
        {ShapeKind::Line, {0, 0}, {10, 0}, 4, 3, 3},                      // square to it
        {ShapeKind::Line, {0, 0}, {10, 0}, 13, 4, 5},                     // beyond an end
        {ShapeKind::Line, {2, 3.9643f}, {2, 3.9643f}, 2, 4, 0.0357},      // a point
        {ShapeKind::Circle, {12, 12}, {12, 17}, 12, 12, 5},               // its centre
        {ShapeKind::Circle, {12, 12}, {12, 7}, 15, 16, 0},                // on it
        {ShapeKind::Circle, {12, 12}, {12, 12}, 15, 16, 5},               // radius 0
        {ShapeKind::Ellipse, {5, 6}, {15, 12}, 10, 9, 3},                 // its centre
        {ShapeKind::Ellipse, {15, 12}, {5, 6}, 15, 9, 0},                 // the box's side
        {ShapeKind::Ellipse, {5, 6}, {15, 12}, 10, 13, 1},                // above the top
        {ShapeKind::Ellipse, {5, 9}, {15, 9}, 10, 11, 2},                 // flat
        {ShapeKind::Ellipse, {5, 9}, {15, 9}, 17, 9, 2},                  // flat, beyond
        {ShapeKind::Ellipse, {8, 3}, {8, 13}, 8, 14, 1},                  // upright, flat
        {ShapeKind::Ellipse, {4, 4}, {4, 4}, 7, 8, 5},                    // a point
    };
    for (const DistanceCase& c : cases)
        EXPECT_NEAR(DistanceFromFigure(c.shape, c.start, c.end, c.x, c.y), c.distance, 1e-5)
            << static_cast<int>(c.shape) << " " << c.x << "," << c.y;
}

// The least distance from (px, py) to the ellipse of semi-axes a, b round (cx, cy): its
// outline sampled, then a ternary search round each sample nearer than its neighbours.
double SearchedDistance(double cx, double cy, double a, double b, double px, double py) {
    const auto at = [&](double t) {
        return std::hypot(cx + a * std::cos(t) - px, cy + b * std::sin(t) - py);
    };
    constexpr int kSamples = 2000;
    constexpr double kStep = 2 * std::numbers::pi / kSamples;
    double best = INFINITY;
    for (int i = 0; i < kSamples; ++i) {
        if (at(i * kStep) > std::min(at((i - 1) * kStep), at((i + 1) * kStep))) continue;
        double low = (i - 1) * kStep, high = (i + 1) * kStep;
        for (int n = 0; n < 100; ++n) {
            const double m1 = low + (high - low) / 3, m2 = high - (high - low) / 3;
            if (at(m1) < at(m2)) high = m2;
            else low = m1;
        }
        best = std::min(best, at((low + high) / 2));
    }
    return best;
}

TEST(IdealFigure, TheEllipseIsMetToAMillionthOfACell) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> corner(-5, 30);
    for (int i = 0; i < 2000; ++i) {
        const auto point = [&] {
            const int px = corner(random), py = corner(random);
            return CellPoint{static_cast<float>(px), static_cast<float>(py)};
        };
        const CellPoint start = point(), end = point();
        const int x = corner(random), y = corner(random);
        const double a = std::fabs(end.x - start.x) / 2, b = std::fabs(end.y - start.y) / 2;
        const double cx = (start.x + end.x) / 2.0, cy = (start.y + end.y) / 2.0;
        EXPECT_NEAR(DistanceFromFigure(ShapeKind::Ellipse, start, end, x, y),
                    SearchedDistance(cx, cy, a, b, x, y), 1e-6)
            << start.x << "," << start.y << " " << end.x << "," << end.y << " at " << x << ","
            << y;
    }
}

}  // namespace
}  // namespace gridwell
