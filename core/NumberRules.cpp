/*
 * Rounds by comparing the part above the floor with a half, and takes signs of floats.
 */
#include "core/NumberRules.h"

#include <cmath>

namespace gridwell {

float RoundHalfUp(float v) {
    const float f = std::floor(v);
    return v - f < 0.5f ? f : std::ceil(v);
}

int Sign(float v) {
    if (v > 0.0f) return 1;
    if (v < 0.0f) return -1;
    return 0;
}

}  // namespace gridwell
