#pragma once

namespace gridwell {

// Rounds half up on the single-precision value: 2.5 -> 3, -2.5 -> -2, -2.6 -> -3.
float RoundHalfUp(float v);
// 1, -1 or 0.
int Sign(float v);

// A real working value: the arithmetic runs in double precision and its result is stored
// once, as a float.
constexpr float Stored(double v) { return static_cast<float>(v); }

}  // namespace gridwell
