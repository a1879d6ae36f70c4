#include "core/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace gridwell {

std::string HexDigits(unsigned value, int digits) {
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = "0123456789abcdef"[value & 0xF];
    return out;
}

}  // namespace gridwell

namespace gridwell::format_detail {

void AppendInteger(std::string& out, int value, int minWidth) {
    char digits[16];
    auto [last, ec] = std::to_chars(digits, digits + sizeof digits, value);
    // Zero padding goes after the sign and counts it: -1 with "%02d" stays "-1".
    const int length = static_cast<int>(last - digits);
    const bool negative = value < 0;
    if (negative) out.push_back('-');
    for (int pad = length; pad < minWidth; ++pad) out.push_back('0');
    out.append(digits + (negative ? 1 : 0), last);
}

namespace {

void AppendAscii(std::wstring& out, const std::string& text) {
    for (const char c : text) out.push_back(static_cast<wchar_t>(c));
}

// mantissa * 2^exponent in decimal digits, for the whole numbers past 2^53.
std::string WholeNumber(std::uint64_t mantissa, int exponent) {
    constexpr std::uint32_t kBase = 1'000'000'000;  // nine digits a limb, lowest first
    std::vector<std::uint32_t> limbs{static_cast<std::uint32_t>(mantissa % kBase),
                                     static_cast<std::uint32_t>(mantissa / kBase % kBase),
                                     static_cast<std::uint32_t>(mantissa / kBase / kBase)};
    for (int i = 0; i < exponent; ++i) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t doubled = std::uint64_t{limb} * 2 + carry;
            limb = static_cast<std::uint32_t>(doubled % kBase);
            carry = static_cast<std::uint32_t>(doubled / kBase);
        }
        if (carry) limbs.push_back(carry);
    }
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
    std::string text = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        text += std::string(9 - limb.size(), '0') + limb;
    }
    return text;
}

}  // namespace

// The decimal nearest to the binary value, `decimals` places after the point, a tie going
// to the even last digit, with "-0.00" for small negatives: what glibc's printf gives,
// worked out here so that every C runtime gives it. `decimals` is at most 3.
void AppendFixed(std::string& out, double value, int decimals) {
    if (std::signbit(value)) out.push_back('-');
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    value = std::fabs(value);
    if (std::isinf(value)) {
        out += "inf";
        return;
    }
    // value = mantissa * 2^exponent exactly, the mantissa a whole number below 2^53.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    std::string digits;  // value * scale, rounded
    if (exponent >= 0) {
        digits = WholeNumber(mantissa, exponent) + std::string(static_cast<std::size_t>(decimals), '0');
    } else {
        const std::uint64_t scaled = mantissa * scale;  // below 2^63
        const int shift = -exponent;
        std::uint64_t whole = shift < 64 ? scaled >> shift : 0;
        if (shift < 64) {
            const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            if (rest > half || (rest == half && (whole & 1))) ++whole;
        }  // else the rest is below a half: scaled < 2^63 <= 2^(shift - 1)
        digits = std::to_string(whole);
    }
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    out += digits;
}

// The format was checked against the arguments when it was compiled.
std::wstring Render(const wchar_t* format, std::initializer_list<Argument> args) {
    std::wstring out;
    std::string piece;  // a conversion's digits
    auto next = args.begin();
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') {
            out.push_back(*p);
            continue;
        }
        ++p;
        if (*p == L'%') {
            out.push_back(L'%');
            continue;
        }
        piece.clear();
        if (*p == L'd') {
            AppendInteger(piece, (next++)->integer, 0);
        } else if (*p == L'0') {  // "%02d"
            AppendInteger(piece, (next++)->integer, 2);
            p += 2;
        } else {  // "%.2f" or "%.3f"
            AppendFixed(piece, (next++)->real, p[1] - L'0');
            p += 2;
        }
        AppendAscii(out, piece);
    }
    return out;
}

}  // namespace gridwell::format_detail
