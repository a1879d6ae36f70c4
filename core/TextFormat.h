#pragma once
#include <initializer_list>
#include <string>
#include <type_traits>

namespace gridwell {

namespace format_detail {

// One argument of a format: a signed integer or a real number.
struct Argument {
    Argument(int v) : isReal(false), integer(v) {}
    Argument(float v) : isReal(true), real(v) {}
    Argument(double v) : isReal(true), real(v) {}
    bool isReal;
    int integer = 0;
    double real = 0.0;
};

template <class T>
constexpr bool kIsInteger = std::is_same_v<T, int>;
template <class T>
constexpr bool kIsReal = std::is_same_v<T, float> || std::is_same_v<T, double>;

// Whether the conversions of `format` take exactly arguments of these types, in order:
// "%d" and "%02d" an int, "%.2f" and "%.3f" a float or a double; "%%" none.
template <class... Args>
consteval bool Matches(const wchar_t* format) {
    constexpr bool isInteger[] = {kIsInteger<Args>..., false};
    constexpr bool isReal[] = {kIsReal<Args>..., false};
    constexpr unsigned count = sizeof...(Args);
    unsigned next = 0;
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') continue;
        ++p;
        if (*p == L'%') continue;
        bool wantReal = false;
        if (p[0] == L'd') {
        } else if (p[0] == L'0' && p[1] == L'2' && p[2] == L'd') {
            p += 2;
        } else if (p[0] == L'.' && (p[1] == L'2' || p[1] == L'3') && p[2] == L'f') {
            p += 2;
            wantReal = true;
        } else {
            return false;
        }
        if (next == count || !(wantReal ? isReal[next] : isInteger[next])) return false;
        ++next;
    }
    return next == count;
}

// Deliberately not constexpr: reaching it while a format is checked stops the build.
void FormatDoesNotMatchItsArguments();

std::wstring Render(const wchar_t* format, std::initializer_list<Argument> args);

// The conversions themselves, in ASCII: "%d" (minWidth 0) and "%02d" (2), "%.2f" and "%.3f".
void AppendInteger(std::string& out, int value, int minWidth);
void AppendFixed(std::string& out, double value, int decimals);

}  // namespace format_detail

// A format text checked against its arguments when the program is compiled.
template <class... Args>
class FormatText {
public:
    consteval FormatText(const wchar_t* format) : text(format) {
        if (!format_detail::Matches<Args...>(format))
            format_detail::FormatDoesNotMatchItsArguments();
    }
    const wchar_t* text;
};

// `value`'s last `digits` hexadecimal digits, lower case, zeros in front: HexDigits(255, 4)
// gives "00ff".
std::string HexDigits(unsigned value, int digits);

// printf-style formatting of the program's texts, done by our own code so that every build
// produces the same characters. Understands "%d", "%02d", "%.2f", "%.3f" and "%%"; a format
// that does not fit its arguments does not compile. "%.2f" and "%.3f" round the exact binary
// value half to even, as glibc does.
template <class... Args>
std::wstring Format(FormatText<std::type_identity_t<Args>...> format, Args... args) {
    return format_detail::Render(format.text, {format_detail::Argument(args)...});
}

// A real number written as "%.2f" writes it.
struct Fixed2 {
    double value;
};

// Appends pieces to an ASCII text with Format's conversions (an int as "%d", a Fixed2 as
// "%.2f"), so that every build writes the same characters: for a long text made often, as
// each step's why is, without a temporary string per piece.
class Appender {
public:
    explicit Appender(std::string& out) : out(out) {}
    Appender& operator<<(const char* text) {
        out += text;
        return *this;
    }
    Appender& operator<<(int value) {
        format_detail::AppendInteger(out, value, 0);
        return *this;
    }
    Appender& operator<<(Fixed2 real) {
        format_detail::AppendFixed(out, real.value, 2);
        return *this;
    }

private:
    std::string& out;
};

}  // namespace gridwell
