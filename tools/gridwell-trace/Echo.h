#pragma once
#include <string>

namespace gridwell::trace {

// An argument as a message quotes it: its first 80 characters, then "..." if it goes on,
// with every control character (C0, DEL, C1) and every character that reorders text
// (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) escaped as \n, \xNN or \uNNNN,
// and a byte that is not UTF-8 as \xNN. The message stays one line and reads as printed.
std::string Echoed(const std::string& argument);

}  // namespace gridwell::trace
