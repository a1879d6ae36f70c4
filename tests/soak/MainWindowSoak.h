#pragma once
#include <cstdint>
#include <string>

namespace gridwell::soak {

// What a soak ends with: whether every invariant held, and a few lines for the log
// (what was exercised, or the broken invariant with the seed and the event).
struct SoakResult {
    bool passed = true;
    std::string report;
};

// Sends `count` random events, chosen by `seed`, through the main window's logic with a
// recording view, and checks the rules after every one; then draws the DDA line's
// worked example and checks its texts and cells.
SoakResult SoakMainWindow(std::uint64_t seed, long long count);

}  // namespace gridwell::soak
