/*
 * Puts the state of the board into plain sentences, reading it from the window logic and the grid
 * and changing neither. The public functions join fragments made by the helpers above them, so the
 * spaces and separators inside each fragment matter. DescribeBoard gives the whole situation, and
 * StepAnnouncement only the step just reached.
 */
#include "ui/BoardText.h"

namespace gridwell {
namespace {

std::string CellText(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// A board point as the labels name it: the cell nearest to it.
std::string PointCell(BoardPoint p, const BoardMapping& mapping) {
    return CellText(mapping.NearestCellX(p.x), mapping.NearestCellY(p.y));
}

// The algorithm list's labels are ASCII.
std::string Label(int algorithm) {
    std::string label;
    // Stops at the terminating null; the narrowing cast keeps each character only because the
    // labels are ASCII. `algorithm` must be a valid index into kAlgorithms.
    for (const wchar_t* c = kAlgorithms[algorithm].label; *c; ++c)
        label += static_cast<char>(*c);
    return label;
}

// The cells the last step lit, "lit (4,4), (5,4)", or that it lit none of the board.
std::string LitByTheStep(const MainWindowLogic& logic) {
    const std::vector<GridCell>& lit = logic.LastStepCells();
    // Also the case of a step that plotted only outside the board.
    if (lit.empty()) return "lit no cell of the board";
    std::string out = "lit ";
    for (std::size_t i = 0; i < lit.size(); ++i)
        out += (i ? ", " : "") + CellText(lit[i].x, lit[i].y);
    return out;
}

// A drawer's text in ASCII, its line breaks as spaces.
std::string OneLine(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        // Dropping the carriage return makes a "\r\n" pair one space, not two. Trailing spaces go
        // at the end, so "x:04\r\n" becomes "x:04" and a full stop can follow directly.
        if (c == L'\r') continue;
        out += c == L'\n' ? ' ' : c < 0x80 ? static_cast<char>(c) : '?';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The figure's points: its two, a polygon's vertices, a fill's seed and what it fills in.
std::string Points(const MainWindowLogic& logic) {
    const BoardMapping& mapping = logic.mapping();
    const std::optional<Figure>& figure = logic.CurrentFigure();
    // Each text starts with its own space, so callers append it straight to a label.
    switch (logic.shapeKind()) {
    case ShapeKind::Polygon: {
        std::string out;
        // With no vertices yet the result is empty, and the label stands alone.
        for (std::size_t i = 0; i < logic.PolygonPoints().size(); ++i)
            out += (i ? ", " : " through ") + PointCell(logic.PolygonPoints()[i], mapping);
        return out;
    }
    case ShapeKind::Seed: {
        std::string out = " from " + PointCell(logic.startPoint(), mapping);
        // The boundary is known only from the figure, so while there is none just the seed is
        // named.
        if (figure)
            for (const FigureOrder& under : figure->over) out += " over " + Label(under.algorithm);
        return out;
    }
    default:
        return " from " + PointCell(logic.startPoint(), mapping) + " to " +
               PointCell(logic.endPoint(), mapping);
    }
}

}  // namespace

std::string DescribeBoard(const MainWindowLogic& logic, bool pointerOnBoard) {
    const BoardMapping& mapping = logic.mapping();
    const std::string points = Points(logic);
    const std::optional<Figure>& figure = logic.CurrentFigure();
    // Picking is tested first, so the pointer's cell is named only when no picking is under way.
    if (!figure) {
        const std::string board = "Board of 25 by 25 cells";
        if (logic.state() == BoardState::Picking)
            return board + ", picking " + Label(logic.algorithm()) + points;
        return board + ", no figure" +
               (pointerOnBoard ? "; pointer at " + PointCell(logic.cursorPoint(), mapping) : "");
    }
    std::string out = FigureName(logic) + ", step " +
                      std::to_string(figure->StepsTaken()) + " of " +
                      std::to_string(logic.TotalSteps());
    // At step 0 no step has been taken, so there is no last step to describe.
    if (figure->StepsTaken() == 0) return out;
    return out + "; last step " + LitByTheStep(logic);
}

std::string FigureName(const MainWindowLogic& logic) {
    const std::optional<Figure>& figure = logic.CurrentFigure();
    if (!figure) return "";
    // Takes the figure's own algorithm, whereas the picking text in DescribeBoard takes
    // logic.algorithm().
    return Label(figure->algorithm) + Points(logic);
}

std::string StepAnnouncement(const MainWindowLogic& logic) {
    const int k = logic.StepsTaken();
    const int steps = logic.TotalSteps();
    const FigureRun& run = logic.Run();
    // Reads the last line of step k's text, so that step must have at least one line. There is no
    // test for a figure here, unlike in FigureName: call it only while there is one.
    const std::string line = OneLine(run.Line(k, run.LineCount(k) - 1));
    std::string out = "Step " + std::to_string(k) + " of " + std::to_string(steps) + ": ";
    // Returns before the comparison with `steps`, so step 0 never says "Finished".
    if (k == 0) return out + "initialised. " + line;
    out += LitByTheStep(logic) + ". " + line;
    return k == steps ? out + ". Finished" : out;
}

std::string LitCellsText(const BoardGrid& grid) {
    // Being empty serves twice: inside the loop it means no separator is due yet, and after it
    // that no cell was lit.
    std::string out;
    for (int x = 0; x < kGridCells; ++x)
        for (int y = 0; y < kGridCells; ++y)
            if (grid.Lit(x, y)) out += (out.empty() ? "" : ", ") + CellText(x, y);
    return out.empty() ? "No cell is lit." : "Lit cells: " + out;
}

}  // namespace gridwell
