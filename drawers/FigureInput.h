#pragma once
#include <vector>

#include "core/CellPoint.h"
#include "core/GridCell.h"
#include "drawers/GeneralDrawer.h"

namespace gridwell {

// What a drawer may take beyond Initialize's two points: a polygon's vertices, and the
// cells lit on the board when a fill starts, which are its boundary.
struct FigureInput {
    std::vector<CellPoint> vertices;
    std::vector<GridCell> lit;
};

// A drawer that takes a FigureInput, handed to it before its Initialize.
class TakesFigureInput {
public:
    virtual void TakeInput(const FigureInput& input) = 0;

protected:
    ~TakesFigureInput() = default;
};

// Hands `input` to a drawer that takes one; the others need none.
void GiveInput(GeneralDrawer& drawer, const FigureInput& input);

}  // namespace gridwell
