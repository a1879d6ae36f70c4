/*
 * Checks texts by parsing them against a printf-style format, since their numbers are not known
 * beforehand. MatchesFormat walks format and text together and hands each conversion to a Take
 * helper, which moves the shared position `at` past what it accepts. The per-algorithm tables
 * supply formats and messages by list index, and AlgorithmOfInitLine goes the other way, from a
 * line to its index. Coordinates are matched for shape before their numbers are read, while
 * explanations are checked character by character. Nothing here keeps state between calls.
 */
#include "tests/soak/Texts.h"

#include <cstdio>

namespace gridwell::soak {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Takes a run of digits at `at`; false when there is none.
bool TakeDigits(std::wstring_view text, std::size_t& at, std::size_t& count) {
    // The whole run is taken and never given back, so a format with a literal digit right after a
    // conversion could not match.
    const std::size_t first = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    count = at - first;
    return count > 0;
}

// An integer as "%d" prints it, or "%02d" when `padded`: no superfluous leading zero,
// "-0" never, and with padding at least two characters.
bool TakeInteger(std::wstring_view text, std::size_t& at, bool padded) {
    const bool negative = at < text.size() && text[at] == L'-';
    if (negative) ++at;
    const std::size_t first = at;
    std::size_t count = 0;
    if (!TakeDigits(text, at, count)) return false;
    // TakeDigits succeeded, so text[first] exists and is a digit.
    const bool leadingZero = text[first] == L'0';
    if (negative) return !leadingZero;  // "-7" already fills a width of two
    // Zeros may only fill up to two characters: "07" and "100" pass, "7" and "007" do not.
    if (padded) return count >= 2 && !(leadingZero && count > 2);
    return !(leadingZero && count > 1);
}

// A number as "%.2f" prints it: the whole part without superfluous zeros, two
// decimals. "-0.00" is what a small negative number gives.
bool TakeFixed2(std::wstring_view text, std::size_t& at) {
    if (at < text.size() && text[at] == L'-') ++at;
    const std::size_t first = at;
    std::size_t count = 0;
    if (!TakeDigits(text, at, count)) return false;
    if (text[first] == L'0' && count > 1) return false;
    if (at >= text.size() || text[at] != L'.') return false;
    ++at;
    // The run must be exactly two long: "1.5" fails with a count of 1, "1.234" with 3.
    return TakeDigits(text, at, count) && count == 2;
}

constexpr wchar_t kCoordinatesFormat[] = L"Current:(%d,%d) Start:(%d,%d) End:(%d,%d)";

}  // namespace

bool MatchesFormat(std::wstring_view text, std::wstring_view format) {
    std::size_t at = 0;
    for (std::size_t f = 0; f < format.size();) {
        if (format[f] != L'%') {
            if (at >= text.size() || text[at] != format[f]) return false;
            ++at;
            ++f;
            continue;
        }
        const std::wstring_view conversion = format.substr(f + 1);
        // Stays false for a conversion not listed below, "%%" included; the return after the
        // branches then also ends a loop in which `f` has not moved.
        bool matched = false;
        if (conversion.starts_with(L'd')) {
            matched = TakeInteger(text, at, false);
            f += 2;
        } else if (conversion.starts_with(L"02d")) {
            matched = TakeInteger(text, at, true);
            f += 4;
        } else if (conversion.starts_with(L".2f")) {
            matched = TakeFixed2(text, at);
            f += 4;
        }
        if (!matched) return false;
    }
    // Text left over after the format is used up is a mismatch too.
    return at == text.size();
}

// `algorithm` must be 0 to 4, so a -1 from AlgorithmOfInitLine has to be filtered out before it is
// passed on. The strings are literals, so the returned pointers stay valid.
ParameterFormats ParameterFormatsOf(int algorithm) {
    static constexpr ParameterFormats formats[] = {
        {L"[Init]:dx:%.2f, dy:%.2f, Length:%02d", L"[%02d]:x:%02d, y:%02d, Flag:%d"},
        {L"[Init]:dx:%02d, dy:%02d, NError:%02d", L"[%02d]:x:%02d, y:%02d, NError:%02d"},
        {L"[Init]:r:%02d, d:%02d, (%02d,%02d)", L"x:%02d, y:%02d, d:%02d"},
        {L"[Init]:r:%02d, d:%02d, (%02d,%02d)", L"x:%02d, y:%02d, d:%02d"},
        {L"[Init]:a:%.2f, b:%.2f, d:%.2f", L"x:%02d, y:%02d, d:%.2f, Stage:%d"},
    };
    return formats[algorithm];
}

// The first two formats differ only in their conversions: "dx:1.00" can only be index 0, "dx:01"
// only index 1.
int AlgorithmOfInitLine(std::wstring_view line) {
    for (int algorithm = 0; algorithm < 5; ++algorithm)
        if (MatchesFormat(line, ParameterFormatsOf(algorithm).init)) return algorithm;
    return -1;
}

// Takes the same index, 0 to 4, as ParameterFormatsOf.
const wchar_t* InitialisationMessage(int algorithm) {
    static constexpr const wchar_t* messages[] = {
        L"DDA Initialized.\r\nPlease Click [Next] or [Fast Forward]",
        L"Bresenham Initialized.\r\nPlease Click [Next] or [Fast Forward]",
        L"Bresenham Initialized.\r\nPlease Click [Next] or [Fast Forward]",
        L"Mid-Point Initialized.\r\nPlease Click [Next] or [Fast Forward]",
        L"Mid-Point Initialized.\r\nPlease Click [Next] or [Fast Forward]",
    };
    return messages[algorithm];
}

bool IsExplanation(std::wstring_view text, bool ddaLine) {
    if (text.empty()) return false;
    // True at the start and right after each CR LF, so "a\r\n" ends with it true and "a" with it
    // false; a second CR LF in a row is refused.
    bool pieceEmpty = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            // A piece ends here: CR LF, after at least one character.
            if (pieceEmpty || i + 1 >= text.size() || text[i + 1] != L'\n') return false;
            ++i;
            pieceEmpty = true;
        } else if (c >= 0x20 && c <= 0x7E) {
            pieceEmpty = false;
        } else {
            return false;  // a lone LF or any other character
        }
    }
    // The last piece is closed by its CR LF, except the DDA line's, which has no break.
    return ddaLine ? !pieceEmpty : pieceEmpty;
}

bool ReadCoordinates(std::wstring_view text, int (&values)[6]) {
    // With the shape settled first, each minus met below is a number's sign, and `values` is left
    // untouched when the shape is wrong.
    if (!MatchesFormat(text, kCoordinatesFormat)) return false;
    int n = 0;
    for (std::size_t at = 0; at < text.size() && n < 6;) {
        if (IsDigit(text[at]) || text[at] == L'-') {
            const bool negative = text[at] == L'-';
            if (negative) ++at;
            long long number = 0;
            for (; at < text.size() && IsDigit(text[at]); ++at)
                number = number < 1'000'000'000 ? number * 10 + (text[at] - L'0') : number;
            values[n++] = static_cast<int>(negative ? -number : number);
        } else {
            ++at;
        }
    }
    return n == 6;
}

// Has to keep the wording of kCoordinatesFormat, so that ReadCoordinates accepts what this builds.
std::wstring CoordinatesText(const int (&values)[6]) {
    const auto n = [&](int i) { return std::to_wstring(values[i]); };
    return L"Current:(" + n(0) + L"," + n(1) + L") Start:(" + n(2) + L"," + n(3) + L") End:(" +
           n(4) + L"," + n(5) + L")";
}

std::string Printable(std::wstring_view text) {
    std::string out;
    for (const wchar_t c : text) {
        if (c == L'\r') {
            out += "\\r";
        } else if (c == L'\n') {
            out += "\\n";
        } else if (c >= 0x20 && c <= 0x7E) {
            out += static_cast<char>(c);
        } else {
            // Two digits are only the minimum: U+0007 gives \x07, U+20AC gives \x20AC. Even eight
            // hex digits need just 11 bytes with the prefix and terminator.
            char code[16];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

}  // namespace gridwell::soak
