#pragma once
#include <string>
#include <string_view>

// The shapes of the texts the main window shows, as the program's rules give them,
// for checking texts whose exact content depends on the figure.
namespace gridwell::soak {

// Whether `text` is what formatted printing of `format` can give, for the conversions
// the program's texts use: "%d", "%02d" (at least two characters, zero-padded, a minus
// sign inside the width) and "%.2f". Other characters stand for themselves.
bool MatchesFormat(std::wstring_view text, std::wstring_view format);

// The Parameters formats of the algorithm at `algorithm` in the algorithm list.
struct ParameterFormats {
    const wchar_t* init;
    const wchar_t* step;
};
ParameterFormats ParameterFormatsOf(int algorithm);

// The algorithm whose initialisation line `line` can be, or -1; of the two circles,
// which share their formats, the first.
int AlgorithmOfInitLine(std::wstring_view line);

// The status texts every drawer shares, and the one of the board.
inline constexpr wchar_t kReady[] = L"Ready.\n";
inline constexpr wchar_t kFinished[] = L"Finished\r\n";
inline constexpr wchar_t kRefusal[] =
    L"Please Right Click Mouse or Click the [Clear] Button first.";
const wchar_t* InitialisationMessage(int algorithm);

// A step's explanation: printable ASCII pieces, each ending in CR LF; the DDA line's
// explanation is one piece without a break at its end.
bool IsExplanation(std::wstring_view text, bool ddaLine);

// The coordinates line "Current:(%d,%d) Start:(%d,%d) End:(%d,%d)": its six numbers,
// or false when the text has another shape.
bool ReadCoordinates(std::wstring_view text, int (&values)[6]);
std::wstring CoordinatesText(const int (&values)[6]);

// The text for a report: CR and LF as \r and \n, anything else outside printable ASCII
// as \xNN.
std::string Printable(std::wstring_view text);

}  // namespace gridwell::soak
