#include "trace/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace gridwell::trace {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text is [+-]digits[.[digits]] or [+-].digits, and whether its value is 0 or at
// least 1e-37 in magnitude (its first non-zero digit no further than 37 places after the
// point).
bool IsFixedDecimal(const std::string& text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool anyDigit = false;
    bool nonZero = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        anyDigit = true;
        nonZero |= text[i] != '0';
    }
    int firstPlace = 0;  // place after the point of the first non-zero digit, if any
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (int place = 1; i < text.size() && IsDigit(text[i]); ++i, ++place) {
            anyDigit = true;
            if (text[i] != '0' && !nonZero && firstPlace == 0) firstPlace = place;
        }
    }
    return anyDigit && i == text.size() && firstPlace <= 37;
}

// Correctly rounded on every build: the standard library's from_chars where it has the
// floating-point one; otherwise (libc++ with wasi-libc) the C library's strtof, musl's
// exact conversion, in the C locale, which the tool never leaves. The text is a checked
// fixed decimal without a plus sign, so both see the same grammar.
float ToFloat(const std::string& digits, bool& ok) {
#if defined(__cpp_lib_to_chars)
    float value = 0.0f;
    const char* last = digits.data() + digits.size();
    auto [end, ec] = std::from_chars(digits.data(), last, value, std::chars_format::fixed);
    ok = ec == std::errc() && end == last;
    return value;
#else
    char* end = nullptr;
    const float value = std::strtof(digits.c_str(), &end);
    ok = end == digits.c_str() + digits.size();
    return value;
#endif
}

template <class Integer>
bool ParseInteger(const char* first, const char* last, Integer& value, int base) {
    Integer read = 0;
    auto [end, ec] = std::from_chars(first, last, read, base);
    if (ec != std::errc() || end != last) return false;
    value = read;
    return true;
}

template <class Integer>
bool ParseInteger(const std::string& text, Integer& value, int base) {
    return ParseInteger(text.data(), text.data() + text.size(), value, base);
}

}  // namespace

bool ParseDecimal(const std::string& text, float& value) {
    if (!IsFixedDecimal(text)) return false;
    bool ok = false;
    const float read = ToFloat(text[0] == '+' ? text.substr(1) : text, ok);
    if (!ok || !std::isfinite(read)) return false;
    value = read;
    return true;
}

bool ParseCellCoordinate(const std::string& text, float& value) {
    float read = 0.0f;
    if (!ParseDecimal(text, read) || std::fabs(read) > kLargestCoordinate) return false;
    value = read;
    return true;
}

std::string NotACellCoordinate(const std::string& text) {
    return "cell coordinate " + text +
           " is not a decimal number from -1000000 to 1000000 (0, or 1e-37 or more away from it)";
}

bool ParseWhole(const std::string& text, int& value) { return ParseInteger(text, value, 10); }

bool ParseWhole(const std::string& text, std::uint32_t& value) {
    return ParseInteger(text, value, 10);
}

bool ParseColour(const std::string& text, COLORREF& colour) {
    const char* last = text.data() + text.size();
    if (text.size() == 7 && text[0] == '#') {
        std::uint32_t rgb = 0;
        if (!ParseInteger(text.data() + 1, last, rgb, 16)) return false;
        colour = MakeColour(rgb >> 16, rgb >> 8, rgb);
        return true;
    }
    if (text.size() < 3 || text.size() > 8 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    return ParseInteger(text.data() + 2, last, colour, 16);
}

}  // namespace gridwell::trace
