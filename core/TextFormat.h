#pragma once
#include <initializer_list>
#include <string>

namespace gridwell {

// One argument of Format: a signed integer or a real number.
struct FormatArg {
    FormatArg(int v) : isReal(false), integer(v) {}
    FormatArg(float v) : isReal(true), real(v) {}
    FormatArg(double v) : isReal(true), real(v) {}
    bool isReal;
    int integer = 0;
    double real = 0.0;
};

// printf-style formatting of the program's texts, done by our own code so that the
// Linux and Windows builds produce the same characters. Understands "%d", "%02d",
// "%.2f" and "%%"; "%.2f" rounds the exact binary value half to even, as glibc does.
std::wstring Format(const wchar_t* format, std::initializer_list<FormatArg> args);

}  // namespace gridwell
