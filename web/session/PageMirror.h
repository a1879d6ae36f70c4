#pragma once
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/BoardGrid.h"
#include "web/session/ErrorChart.h"
#include "web/session/Exercise.h"
#include "web/session/FigureAddress.h"
#include "web/session/Shown.h"
#include "web/session/Teaching.h"

namespace gridwell::web {

// The cells of the page's last picture of the board, and the rings of a comparison.
struct ShownCells {
    BoardGrid grid;
    std::vector<GridCell> lastStep;
    std::vector<GridCell> rings;
    friend bool operator==(const ShownCells&, const ShownCells&) = default;
};

// What the page shows of the window and its tools, so that each Flush sends only what
// changed; each starts as the page's template does.
struct PageMirror {
    Shown<int> algorithm{0};
    Shown<std::wstring> status{L""};
    Shown<std::wstring> coordinates{L""};
    ShownWindow parameters;
    Shown<int> buttons{0};  // bit 0: Next Step and Fast Forward, bit 1: Previous Step
    Shown<COLORREF> swatch{kUnlitCell};
    Shown<ShownCells> cells;  // none drawn yet
    Shown<std::optional<FigureAddress>> address{std::nullopt};
    Shown<std::string> notice{""};
    Shown<std::tuple<int, int, std::string>> progress{{0, 0, ""}};  // taken, steps, text
    Shown<std::pair<std::string, std::string>> boardText{{"", ""}};  // the text, its lit cells
    Shown<TypedFields> typedFields{{}};
    Shown<std::pair<unsigned, std::string>> typedError{{0, ""}};
    Shown<std::string> play{""};
    Shown<std::array<int, 3>> tools{{-1, 0, 0}};  // compared with, predicting, steps shown
    ShownWindow stepRows;
    Shown<std::string> comparison{""};
    Shown<std::string> score{""};
    Shown<std::string> exerciseAddress;
    Shown<std::string> why{""};
    Shown<bool> charted{false};
    Shown<ChartMark> errorStep{{}};
    Shown<std::string> exercise;  // its state and texts, one after the other
    Shown<BoardGrid> marks{{}};  // each cell its MarkKind
    // Embedded, the figure's address and the page's own: what the Embed operation says.
    Shown<std::tuple<bool, std::optional<FigureAddress>, std::string>> embedding;
};

}  // namespace gridwell::web
