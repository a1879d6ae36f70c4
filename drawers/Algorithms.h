#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "drawers/GeneralDrawer.h"

namespace gridwell {

// The kind of figure an algorithm draws, which says how it is picked and chooses the rubber
// band and the ideal figure: a line, a circle or an ellipse from two points; a polygon from
// its vertices; a fill from the seed cell it starts from.
enum class ShapeKind : std::int32_t { Line = 0, Circle = 1, Ellipse = 2, Polygon = 3, Seed = 4 };

// A drawer of its own, for running a figure away from the window's process-wide drawers.
using OwnDrawer = std::unique_ptr<GeneralDrawer, void (*)(GeneralDrawer*)>;

// One algorithm of the program: everything the window, the page and the trace tool need
// to know of it. Adding an algorithm is its drawer's files and one row of kAlgorithms.
struct Algorithm {
    const wchar_t* label;  // in the algorithm list
    const char* name;      // short, for the trace tool's arguments and the page's addresses
    ShapeKind shape;
    GeneralDrawer& drawer;  // the process-wide instance the window hosts
    int made;               // its place in the order the drawers are made and hosted
    OwnDrawer (*makeDrawer)();
    // One NextStep of a drawer of this row's class; what it did with its numbers is
    // appended to `why`, in ASCII.
    bool (*explainedStep)(GeneralDrawer& drawer, std::string& why);
};

// In the order of the algorithm list: the desktop program's five, then the page's and the
// trace tool's four more.
extern const std::span<const Algorithm> kAlgorithms;
// The desktop program's list: the first five.
extern const std::span<const Algorithm> kWindowAlgorithms;

// The row of a short name, or -1.
int AlgorithmNamed(std::string_view name);

}  // namespace gridwell
