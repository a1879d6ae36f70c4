/*
 * Turns an argument into one line of printable text. Each round decodes the character at the
 * current byte, copies or escapes it, then advances by its size, which is at least 1, so the loop
 * always ends.
 */
#include "Echo.h"

#include "core/TextFormat.h"

namespace gridwell::trace {
namespace {

constexpr std::size_t kLongest = 80;  // characters

// One character of UTF-8 text: its code point and its bytes; a byte that starts no valid
// sequence (a stray continuation, an overlong form, a surrogate, past U+10FFFF) stands
// alone, as code point none.
struct Character {
    static constexpr char32_t kNone = 0xFFFFFFFF;
    char32_t code = kNone;
    std::size_t size = 1;
};

Character Decode(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (size == 0 || at + size > text.size()) return {};
    // Keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F is 3, and the loop makes 3 << 6 |
    // 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        code = code << 6 | (byte(i) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[size] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, size};
}

bool MustEscape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string Echoed(const std::string& argument) {
    std::string shown;
    std::size_t at = 0;
    for (std::size_t count = 0; at < argument.size() && count < kLongest; ++count) {
        const Character c = Decode(argument, at);
        if (c.code == Character::kNone) {
            shown += "\\x" + HexDigits(static_cast<unsigned char>(argument[at]), 2);
        } else if (c.code == '\n') {
            shown += "\\n";
        } else if (MustEscape(c.code)) {
            shown += c.code < 0x80 ? "\\x" + HexDigits(c.code, 2) : "\\u" + HexDigits(c.code, 4);
        } else {
            shown.append(argument, at, c.size);
        }
        at += c.size;
    }
    // Exactly 80 characters use up the argument and get no dots.
    return at < argument.size() ? shown + "..." : shown;
}

}  // namespace gridwell::trace
