#include "drawers/Algorithms.h"

#include "drawers/BresenhamCir.h"
#include "drawers/BresenhamLine.h"
#include "drawers/CLineDDA.h"
#include "drawers/FloodFill.h"
#include "drawers/MidPtCir.h"
#include "drawers/MidPtEllipse.h"
#include "drawers/ScanlineFill.h"
#include "drawers/WuLine.h"

namespace gridwell {
namespace {

// The process-wide drawer of each class. Constant-initialised, so it exists before any
// code of the program runs and no static constructor can see it unmade.
template <class Drawer>
constinit Drawer processDrawer{};

template <class Drawer>
OwnDrawer MakeDrawer() {
    return OwnDrawer(new Drawer(), [](GeneralDrawer* d) { delete static_cast<Drawer*>(d); });
}

// The why is worked out from the drawer's values before the step and after it.
template <class Drawer>
bool ExplainedStep(GeneralDrawer& drawer, std::string& why) {
    Drawer& live = static_cast<Drawer&>(drawer);
    const Drawer before = live;
    const bool more = live.NextStep();
    live.Why(before, why);
    return more;
}

template <class Drawer>
constexpr Algorithm Row(const wchar_t* label, const char* name, ShapeKind shape, int made) {
    return {label, name, shape, processDrawer<Drawer>, made, &MakeDrawer<Drawer>,
            &ExplainedStep<Drawer>};
}

// "Circule" is the program's own spelling in its list.
constinit const Algorithm kRows[] = {
    Row<CLineDDA>(L"Line:DDA", "dda", ShapeKind::Line, 0),
    Row<BresenhamLine>(L"Line:Bresenham", "bresenham-line", ShapeKind::Line, 1),
    Row<BresenhamCir>(L"Circule:Bresenham", "bresenham-circle", ShapeKind::Circle, 3),
    Row<MidPtCir>(L"Circule:Mid-Point", "midpoint-circle", ShapeKind::Circle, 2),
    Row<MidPtEllipse>(L"Ellipse:Mid-Point", "midpoint-ellipse", ShapeKind::Ellipse, 4),
    Row<WuLine>(L"Line:Wu", "wu-line", ShapeKind::Line, 5),
    Row<ScanlineFill>(L"Polygon:Scan-Line", "scanline-fill", ShapeKind::Polygon, 6),
    Row<FloodFill4>(L"Fill:4-Connected", "flood-fill-4", ShapeKind::Seed, 7),
    Row<FloodFill8>(L"Fill:8-Connected", "flood-fill-8", ShapeKind::Seed, 8),
};
constexpr std::size_t kWindowRows = 5;

}  // namespace

constinit const std::span<const Algorithm> kAlgorithms(kRows);
constinit const std::span<const Algorithm> kWindowAlgorithms(kRows, kWindowRows);

int AlgorithmNamed(std::string_view name) {
    for (std::size_t i = 0; i < kAlgorithms.size(); ++i)
        if (name == kAlgorithms[i].name) return static_cast<int>(i);
    return -1;
}

}  // namespace gridwell
