#pragma once
#include <cstdint>

namespace gridwell::soak {

// SplitMix64: a tiny generator whose whole output follows from the seed, on every
// compiler and runtime alike (the standard library's distributions differ from one
// library to another), so a seed names the same events natively and under Wine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t Bits32() { return static_cast<std::uint32_t>(Next() >> 32); }

    // A whole number from 0 to n - 1 (n > 0). The slight bias of the modulo does not
    // matter for choosing events.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // A whole number from low to high, both included.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // True in `percent` cases out of a hundred.
    bool Percent(int percent) { return Below(100) < percent; }

private:
    std::uint64_t state;
};

// The pointer position a window message carries in its second parameter: two signed
// 16-bit halves, x low, y high. A client coordinate beyond 16 bits wraps around.
constexpr std::uint32_t PackPointer(int x, int y) {
    const auto half = [](int v) { return static_cast<std::uint32_t>(v) & 0xFFFFu; };
    return half(x) | half(y) << 16;
}
constexpr int PointerXOf(std::uint32_t lParam) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFFu));
}
constexpr int PointerYOf(std::uint32_t lParam) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam >> 16));
}

// A pointer message's second parameter: mostly a point in the area (client pixels, right
// and bottom outside) or near it, sometimes a client coordinate beyond 16 bits that wraps
// around onto it, halves at the ends of the 16-bit range, or any 32 bits at all.
inline std::uint32_t RandomPointer(Random& random, int left, int top, int right, int bottom) {
    const int roll = random.Below(100);
    if (roll < 65)
        return PackPointer(random.Between(left, right - 1), random.Between(top, bottom - 1));
    if (roll < 85) {
        const int margin = 60;
        return PackPointer(random.Between(left - margin, right + margin),
                           random.Between(top - margin, bottom + margin));
    }
    if (roll < 93) {
        // Whole multiples of 65536 away from a point of the area: the halves are the
        // point itself again.
        return PackPointer(random.Between(left, right - 1) + random.Between(-2, 2) * 65536,
                           random.Between(top, bottom - 1) + random.Between(-2, 2) * 65536);
    }
    if (roll < 97) {
        // Halves at the edges of the signed 16-bit range.
        constexpr int edges[] = {0x0000, 0x0001, 0x7FFE, 0x7FFF, 0x8000, 0x8001, 0xFFFE, 0xFFFF};
        return PackPointer(edges[random.Below(8)], edges[random.Below(8)]);
    }
    return random.Bits32();
}

}  // namespace gridwell::soak
