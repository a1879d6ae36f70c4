#pragma once
#include <array>
#include <string>

#include "drawers/FigureInput.h"
#include "drawers/GeneralDrawer.h"

namespace gridwell {

// Scan-line fill of a closed polygon. Cell centres lie on whole numbers, so the scan lines
// are the whole y from ceil(lowest y) to ceil(highest y) - 1. The initialisation keeps every
// edge that is not horizontal in the edge table; each step is one scan line: the edges
// with ymin <= y < ymax cross it, their crossings sorted pair up into spans, and a span
// (xa, xb) fills the cells from ceil(xa) to ceil(xb) - 1.
class ScanlineFill final : public GeneralDrawer, public TakesFigureInput {
public:
    static constexpr int kFewestVertices = 3;
    static constexpr int kMostVertices = 32;

    constexpr ScanlineFill() { inputTaker = this; }

    // The polygon's vertices, in order; the edge from the last back to the first closes it.
    void TakeInput(const FigureInput& input) override;
    // The two points are the polygon's first two vertices; the polygon is the input's.
    bool NextStep() override;
    bool Initialize(CellPoint P, CellPoint Q) override;
    // What the step did with its numbers, from the drawer as it was before the step.
    void Why(const ScanlineFill& before, std::string& out) const;

private:
    // An edge of the table: its lower and upper y, the x at ymin, and dx/dy.
    struct Edge {
        double ymin = 0.0;
        double ymax = 0.0;
        double x = 0.0;
        double dxdy = 0.0;
    };

    std::array<CellPoint, kMostVertices> vertices{};
    int vertexCount = 0;
    std::array<Edge, kMostVertices> edges{};  // the edge table
    int edgeCount = 0;
    int y = 0;      // the next scan line
    int lastY = 0;  // the highest
    int step = 0;
    // The last scan line's crossings, sorted.
    std::array<double, kMostVertices> crossings{};
    int crossingCount = 0;
};

}  // namespace gridwell
