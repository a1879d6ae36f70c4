#pragma once

namespace gridwell {

// The pointer's buttons and the modifier keys held during a pointer event. Each front end
// turns its own form (Win32's key-state word, the page's buttons and keys) into these
// flags where the event comes in.
struct PointerKeys {
    enum Flag : unsigned {
        Left = 1u << 0,
        Right = 1u << 1,
        Middle = 1u << 2,
        Back = 1u << 3,     // the first extra button
        Forward = 1u << 4,  // the second extra button
        Shift = 1u << 5,
        Control = 1u << 6,
    };

    unsigned held = 0;

    constexpr PointerKeys() = default;
    constexpr explicit PointerKeys(unsigned flags) : held(flags) {}

    constexpr bool NoneHeld() const { return held == 0; }
    // The left button and nothing else: no other button, neither Shift nor Control.
    constexpr bool LeftAlone() const { return held == Left; }
};

}  // namespace gridwell
