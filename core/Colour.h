#pragma once
#include <cstdint>

namespace gridwell {

// A colour as 0x00BBGGRR: red in the low byte, bits 24 to 31 zero.
using COLORREF = std::uint32_t;

constexpr COLORREF MakeColour(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr unsigned RedOf(COLORREF c) { return c & 0xFFu; }
constexpr unsigned GreenOf(COLORREF c) { return (c >> 8) & 0xFFu; }
constexpr unsigned BlueOf(COLORREF c) { return (c >> 16) & 0xFFu; }

}  // namespace gridwell
