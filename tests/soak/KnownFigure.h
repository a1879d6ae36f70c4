#pragma once
#include <array>

// The DDA line's worked example, picked from board pixel (66, 398) to (234, 322), that is
// from cell point (2.3, 4.1) to (10.7, 7.9): what it must still give after a soak.
namespace gridwell::soak::known_figure {

inline constexpr int kFromX = 66, kFromY = 398;
inline constexpr int kToX = 234, kToY = 322;
inline constexpr int kSteps = 10;

inline constexpr wchar_t kInitMessage[] =
    L"DDA Initialized.\r\nPlease Click [Next] or [Fast Forward]";
inline constexpr wchar_t kExplanation[] = L"Flag==1\r\nix+=idx\r\nY+=dy,X=ix";

// The Parameters list once the figure is finished: its initialisation line, then one
// line per step.
inline constexpr std::array<const wchar_t*, 1 + kSteps> kLines = {
    L"[Init]:dx:8.40, dy:0.45, Length:09",
    L"[01]:x:03, y:04, Flag:1",
    L"[02]:x:04, y:05, Flag:1",
    L"[03]:x:05, y:05, Flag:1",
    L"[04]:x:06, y:06, Flag:1",
    L"[05]:x:07, y:06, Flag:1",
    L"[06]:x:08, y:07, Flag:1",
    L"[07]:x:09, y:07, Flag:1",
    L"[08]:x:10, y:08, Flag:1",
    L"[09]:x:11, y:08, Flag:1",
    L"[10]:x:12, y:08, Flag:1",
};

// The cell each step lights, (x, y).
struct Cell {
    int x;
    int y;
};
inline constexpr std::array<Cell, kSteps> kCells = {{
    {2, 4},
    {3, 4},
    {4, 5},
    {5, 5},
    {6, 6},
    {7, 6},
    {8, 7},
    {9, 7},
    {10, 8},
    {11, 8},
}};

}  // namespace gridwell::soak::known_figure
