#pragma once
#include <cstdint>

#include "tests/soak/MainWindowSoak.h"

namespace gridwell::soak {

// Sends `count` random events, chosen by `seed`, through the colour dialog's logic over
// controls that behave like the real ones: slider moves and notifications, typed field
// contents, presses and drags on the square, the bar, the palette and "Before:", and
// openings of a fresh dialog. After every event both colour forms must agree and every
// slider and field must show the colour.
SoakResult SoakColourDialog(std::uint64_t seed, long long count);

}  // namespace gridwell::soak
