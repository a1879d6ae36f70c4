#include "core/TextFormat.h"

#include <charconv>

namespace gridwell {

std::string HexDigits(unsigned value, int digits) {
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = "0123456789abcdef"[value & 0xF];
    return out;
}

}  // namespace gridwell

namespace gridwell::format_detail {
namespace {

void AppendAscii(std::wstring& out, const char* first, const char* last) {
    for (; first != last; ++first) out.push_back(static_cast<wchar_t>(*first));
}

void AppendInteger(std::wstring& out, int value, int minWidth) {
    char digits[16];
    auto [last, ec] = std::to_chars(digits, digits + sizeof digits, value);
    // Zero padding goes after the sign and counts it: -1 with "%02d" stays "-1".
    const int length = static_cast<int>(last - digits);
    const bool negative = value < 0;
    if (negative) out.push_back(L'-');
    for (int pad = length; pad < minWidth; ++pad) out.push_back(L'0');
    AppendAscii(out, digits + (negative ? 1 : 0), last);
}

void AppendFixed(std::wstring& out, double value, int decimals) {
    // to_chars with a precision is exact: the decimal nearest to the binary value,
    // ties to even, with "-0.00" for small negatives, independent of the C runtime.
    char digits[400];
    auto [last, ec] = std::to_chars(digits, digits + sizeof digits, value,
                                    std::chars_format::fixed, decimals);
    AppendAscii(out, digits, last);
}

}  // namespace

// The format was checked against the arguments when it was compiled.
std::wstring Render(const wchar_t* format, std::initializer_list<Argument> args) {
    std::wstring out;
    auto next = args.begin();
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') {
            out.push_back(*p);
            continue;
        }
        ++p;
        if (*p == L'%') {
            out.push_back(L'%');
        } else if (*p == L'd') {
            AppendInteger(out, (next++)->integer, 0);
        } else if (*p == L'0') {  // "%02d"
            AppendInteger(out, (next++)->integer, 2);
            p += 2;
        } else {  // "%.2f"
            AppendFixed(out, (next++)->real, 2);
            p += 2;
        }
    }
    return out;
}

}  // namespace gridwell::format_detail
