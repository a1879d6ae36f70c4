#pragma once
#include "core/CellPoint.h"
#include "drawers/Algorithms.h"

namespace gridwell {

// Whether the kind has an ideal figure to lie near: a fill's cells fill an area instead.
constexpr bool HasIdealFigure(ShapeKind shape) {
    return shape == ShapeKind::Line || shape == ShapeKind::Circle || shape == ShapeKind::Ellipse;
}

// How far the centre of cell (x, y) lies from the figure a drawer rasterizes, taken from
// its fitted `start` and `end`, in cells: for a line the segment from start to end; for a
// circle the circle of centre start through end; for the ellipse the ellipse inscribed in
// the box from start to end, to 1e-6 cells. Only +, -, *, / and the square root are used,
// so every build gives the same value; 0 for a kind without an ideal figure.
double DistanceFromFigure(ShapeKind shape, CellPoint start, CellPoint end, int x, int y);

}  // namespace gridwell
