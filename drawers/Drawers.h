#pragma once
#include "drawers/BresenhamCir.h"
#include "drawers/BresenhamLine.h"
#include "drawers/CLineDDA.h"
#include "drawers/MidPtCir.h"
#include "drawers/MidPtEllipse.h"

namespace gridwell {

// The five process-wide drawers. They are constant-initialised, so they exist before
// any code of the program runs and no static constructor can see them unmade.
struct ProcessDrawers {
    CLineDDA& lineDDA;
    BresenhamLine& bresenhamLine;
    MidPtCir& midPtCir;
    BresenhamCir& bresenhamCir;
    MidPtEllipse& midPtEllipse;
};

ProcessDrawers& TheDrawers();

}  // namespace gridwell
