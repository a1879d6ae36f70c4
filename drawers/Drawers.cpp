/*
 * Keeps five drawers of its own and hands them out by reference, so callers of TheDrawers share
 * the same objects and their state.
 */
#include "drawers/Drawers.h"

namespace gridwell {
namespace {

// Defined in construction order.
constinit CLineDDA lineDDA;
constinit BresenhamLine bresenhamLine;
constinit MidPtCir midPtCir;
constinit BresenhamCir bresenhamCir;
constinit MidPtEllipse midPtEllipse;

constinit ProcessDrawers drawers{lineDDA, bresenhamLine, midPtCir, bresenhamCir,
                                 midPtEllipse};

}  // namespace

ProcessDrawers& TheDrawers() { return drawers; }

}  // namespace gridwell
