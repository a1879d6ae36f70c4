#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>


namespace gridwell::web {

// The operations the page plays, in order, after each input. Every operation is a run of
// 32-bit words: its code, then its operands. A text is its length in UTF-8 bytes followed
// by the bytes, padded with zeros to whole words.
// Colours go as picker pixels (ToPixel, 0x00RRGGBB), the order a page writes them in.
// The codes are written here only: the page's build reads them from this enumeration
// and from SceneCode below.
enum class Op : std::uint32_t {
    // The main window.
    Grid = 1,             // background, line colour, width, height, cell width, cell height,
                          // lines, dotted run, label gap, cross reach (see BoardScene.h)
    AlgorithmList = 2,    // count, then per algorithm its label and its short name
    Algorithm = 3,        // the selected index
    Status = 4,           // text
    Coordinates = 5,      // text
    ResetParameters = 6,  // the lines kept of those shown (the list loses those after them),
                          // then what the list leaves out before them (text)
    AddParameter = 7,     // text
    Buttons = 8,          // Next Step and Fast Forward enabled, Previous Step enabled (0 or 1)
    Board = 9,            // the picture: see WebSession::SendBoard
    Swatch = 10,          // colour
    Address = 11,         // text: "#alg=..." or empty for none
    Notice = 12,          // text: why the last address named no figure, "" for nothing to say
    BoardText = 13,       // texts: what the board shows, then its lit cells, for screen readers
    TypedFields = 14,     // the four texts of the typed figure's fields
    TypedError = 15,      // the fields refused (bits 0 to 3), then why (text, "" for none)
    Play = 16,            // playing, a step left (0 or 1), milliseconds a step, text of the speed
    StepRows = 17,        // the first row shown, the rows kept of those shown, count, then per
                          // row its step and its cells, explanation and parameters texts; then
                          // the current row (-1 for none) and what the table leaves out (text)
    Comparison = 18,      // text: the counts of the comparison, "" for none
    Score = 19,           // text: the guesses right, "" while not predicting
    // The colour dialog.
    SliderRange = 20,     // channel, maximum
    SliderPosition = 21,  // channel, position
    FieldText = 22,       // channel, text
    Square = 23,          // width, height, then width x height RGBA pixels, top row first
    HueBar = 24,          // width, height, then the pixels likewise
    HueMarker = 25,       // colour, then the triangle's three corners x, y
    SquareMarker = 26,    // colour, centre x, centre y, radius
    Swatches = 27,        // "Current:" colour, "Before:" colour
    Palette = 28,         // frame colour, count, then per cell: left, top (from the palette
                          // area's corner), width, height, colour
    // The page's files.
    Save = 30,            // texts: file name, media type, contents ("" for the board's picture,
                          // which the page draws)
};

// The kinds of drawing in a Board operation's overlays.
enum class SceneCode : std::uint32_t { Line = 1, Circle = 2, Ellipse = 3, Marker = 4 };

class OutputQueue {
public:
    void Clear() { words.clear(); }
    const std::vector<std::uint32_t>& Words() const { return words; }

    void Begin(Op op) { words.push_back(static_cast<std::uint32_t>(op)); }
    void Code(SceneCode code) { words.push_back(static_cast<std::uint32_t>(code)); }
    void Word(std::uint32_t value) { words.push_back(value); }
    void Int(int value) { words.push_back(static_cast<std::uint32_t>(value)); }
    void Text(std::string_view utf8);
    void Text(const std::wstring& text) { Text(ToUtf8(text)); }

    // wchar_t holds UTF-32 on most systems and UTF-16 on Windows; both are read here.
    static std::string ToUtf8(const std::wstring& text);

private:
    std::vector<std::uint32_t> words;
};

}  // namespace gridwell::web
