#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "drawers/GeneralDrawer.h"

namespace gridwell {

// The kind of figure an algorithm draws; chooses the rubber band and the ideal figure.
enum class ShapeKind : std::int32_t { Line = 0, Circle = 1, Ellipse = 2 };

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

// In the order of the algorithm list.
extern const std::span<const Algorithm> kAlgorithms;

// The row of a short name, or -1.
int AlgorithmNamed(std::string_view name);

}  // namespace gridwell
