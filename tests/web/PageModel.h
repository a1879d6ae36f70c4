/*
 * Turns the flat word stream of an OutputQueue back into plain fields that a test can compare.
 * Play walks the stream with a detail::Words reader: it takes an operation code, records it, then
 * reads that operation's operands in their fixed order. Nothing marks where an operation ends, so
 * each case has to consume its exact word count, even for values the model drops. Fields an
 * operation doesn't mention keep their value, also from one Play call to the next. A stream that
 * ends inside an operation throws std::out_of_range, an unlisted code std::runtime_error.
 */
#pragma once
#include <array>
#include <optional>
#include <utility>
#include <cstdint>
#include <string>
#include <stdexcept>
#include <vector>

#include "web/session/OutputQueue.h"

namespace gridwell::web::test {

// What the page shows after playing the operations of the output queue, read the way the
// page reads them.
struct PageModel {
    // Equality takes in the colour too. Boxes that leave it unused are value-initialised before
    // they are filled, so their colour is 0 and they equal an expected box written with colour 0.
    struct Cell {
        int left, top, right, bottom;
        std::uint32_t colour;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // Runs parallel to algorithmNames: entry i of both comes from the same pair of texts in the
    // AlgorithmList operation.
    std::vector<std::string> algorithms;
    std::vector<std::string> algorithmNames;
    int algorithm = 0;
    std::string status;
    std::string coordinates;
    std::vector<std::string> parameters;  // the lines shown
    int firstLine = 0;                    // the whole list's index of the first
    std::string linesLeftOut;
    std::array<bool, 3> buttons{};  // Next Step, Fast Forward, Previous Step
    std::uint32_t swatch = 0;
    std::string address;
    int boards = 0;  // pictures drawn
    // Board operations that came with a negative cell count; they are counted in boards as well.
    int boardsWithTheSameCells = 0;
    std::vector<Cell> cells;
    // Holds copies of entries of cells, in the same order, so a cell the last step lit stands in
    // both lists.
    std::vector<Cell> lastStepCells;  // drawn apart: the last step lit them
    std::optional<std::pair<Cell, bool>> guess;  // marked on the board, right or wrong
    std::vector<Cell> rings;  // colour unused
    // One code for each overlay item of the latest board, in order, including the items whose
    // operands Play skips.
    std::vector<std::uint32_t> overlayCodes;
    // labels, labelBoxes and labelTextColours grow together, so the same index in the three
    // belongs to one label.
    std::vector<std::string> labels;
    std::vector<Cell> labelBoxes;  // colour unused
    std::vector<std::uint32_t> labelTextColours;
    int addresses = 0;  // Address operations played
    std::string notice;
    std::string description;
    std::string litCells;
    std::array<std::string, 5> typedFields;  // from x, from y, to x, to y, vertices
    std::uint32_t typedRefused = 0;
    std::string typedProblem;
    bool playing = false;
    bool playable = false;
    int playInterval = 0;
    std::string speed;
    struct StepRow {
        int step = 0;
        std::string cells, explanation, parameters, why;
    };
    int firstRow = 0;               // the first row shown (row n is step n)
    // stepRows[0] is row firstRow, so row n is at index n - firstRow.
    std::vector<StepRow> stepRows;  // the rows shown
    int currentRow = -1;
    std::string rowsLeftOut;
    std::string comparison;
    std::string score;
    int compareWith = -1;
    bool predicting = false;
    bool stepsShown = false;
    int stepsTaken = 0;
    int totalSteps = 0;
    std::string progress;
    std::vector<std::string> announcements;  // every one said, in order
    std::string savedName, savedType, savedText;
    std::string why;
    int chartSteps = 0;
    std::vector<int> chart;  // the bars' heights, thousandths of the axis
    std::string chartSummary;
    int markBar = -1;
    std::string markText;
    bool exerciseOn = false;
    int exerciseState = 0;  // 0 none on the board, 1 marking, 2 checked
    std::string exerciseFigure, grade, total;
    struct Mark {
        Cell disc;  // colour unused
        MarkKind kind;
    };
    std::vector<Mark> marks;
    bool embedded = false;
    std::string title;         // the document's, "" for the page's own
    std::string fullPageLink;  // the figure in a full page
    std::string frameSnippet;
    // The colour dialog.
    std::array<int, 6> sliderMax{};
    std::array<int, 6> sliders{};
    std::array<std::string, 6> fields;
    int squares = 0;  // square pictures received
    // The pixel at x, y is square[y * squareWidth + x]: in a square 4 wide, x 1 and y 2 give index
    // 9.
    std::vector<std::uint32_t> square;  // RGBA words, top row first
    int squareWidth = 0;
    std::vector<std::uint32_t> bar;
    int barWidth = 0;
    int hueMarkerY = 0;
    std::array<int, 3> squareMarker{};  // x, y, colour
    std::uint32_t current = 0;
    std::uint32_t before = 0;
    std::vector<std::uint32_t> palette;  // colours in column order
    int paletteCursor = 0;               // the cell the arrow keys are on, in that order
    bool paletteCursorShown = false;
    std::vector<Op> ops;  // every operation played, in order

    void Play(const OutputQueue& queue);
};

}  // namespace gridwell::web::test

namespace gridwell::web::test {

namespace detail {
// A forward cursor over the words. Its reads advance at and can't go back, so callers must ask for
// operands in the order they were written, with one read to a statement where the order of
// evaluation could matter.
class Words {
public:
    // Keeps a reference, not a copy, so the vector must outlive the reader and must not change
    // while it is read.
    explicit Words(const std::vector<std::uint32_t>& words) : words(words) {}
    bool More() const { return at < words.size(); }
    // at() checks the range, so a stream cut short ends in std::out_of_range instead of a read
    // past the end.
    std::uint32_t Next() { return words.at(at++); }
    int Int() { return static_cast<int>(Next()); }
    // A text is its length in bytes, then the bytes packed four to a word, lowest byte first. A
    // length of 5 takes two more words, and the second gives just its lowest byte; a length of 0
    // takes no word after the length.
    std::string Text() {
        const std::uint32_t length = Next();
        std::string text;
        for (std::uint32_t i = 0; i < length; i += 4) {
            const std::uint32_t word = Next();
            // The second condition drops the padding of the last word, which would otherwise end
            // up in the text as extra characters.
            for (std::uint32_t k = 0; k < 4 && i + k < length; ++k)
                text.push_back(static_cast<char>(word >> (8 * k) & 0xFF));
        }
        return text;
    }
    // A picture is its width, its height, then width times height words. The height isn't handed
    // back; a caller can get it from the size of the result.
    std::vector<std::uint32_t> Pixels(int& width) {
        width = Int();
        const int height = Int();
        std::vector<std::uint32_t> pixels;
        for (int i = 0; i < width * height; ++i) pixels.push_back(Next());
        return pixels;
    }

private:
    const std::vector<std::uint32_t>& words;
    std::size_t at = 0;
};
}  // namespace detail

inline void PageModel::Play(const OutputQueue& queue) {
    detail::Words in(queue.Words());
    while (in.More()) {
        const Op op = static_cast<Op>(in.Next());
        // Recorded before the operands are read, so if decoding throws, the last entry is the
        // operation that failed.
        ops.push_back(op);
        switch (op) {
        case Op::Grid:
            // The nine operands are dropped, but they must be read or the first of them would be
            // taken for the next operation code.
            for (int i = 0; i < 9; ++i) in.Next();
            break;
        case Op::PaletteCursor:
            paletteCursor = in.Int();
            paletteCursorShown = in.Next() != 0;
            break;
        case Op::AlgorithmList: {
            algorithms.clear();
            const int count = in.Int();
            algorithmNames.clear();
            for (int i = 0; i < count; ++i) {
                // The two texts of an algorithm alternate in the stream, so both lists are filled
                // in one pass.
                algorithms.push_back(in.Text());
                algorithmNames.push_back(in.Text());
            }
            break;
        }
        case Op::Algorithm: algorithm = in.Int(); break;
        case Op::Status: status = in.Text(); break;
        case Op::Coordinates: coordinates = in.Text(); break;
        case Op::ResetParameters:
            firstLine = in.Int();
            // The operand is how many leading lines stay, not a new total: AddParameter operations
            // append the rest. With 5 lines held, a count of 3 followed by two additions gives 5
            // again, the last two replaced.
            parameters.resize(static_cast<std::size_t>(in.Int()));
            linesLeftOut = in.Text();
            break;
        case Op::AddParameter: parameters.push_back(in.Text()); break;
        case Op::Buttons:
            buttons[0] = buttons[1] = in.Next() != 0;  // the two step buttons together
            buttons[2] = in.Next() != 0;
            break;
        case Op::Board: {
            ++boards;
            // Overlays, labels and the guess belong to a single board, so they are emptied even
            // when the cells are kept.
            overlayCodes.clear();
            guess.reset();
            labels.clear();
            labelBoxes.clear();
            labelTextColours.clear();
            const int lit = in.Int();
            // A count of 0 is not the same as a negative one: 0 empties the board, while -1 keeps
            // cells, lastStepCells and rings from the board before.
            if (lit >= 0) {  // else the cells stay as they were
                cells.clear();
                lastStepCells.clear();
            }
            if (lit < 0) ++boardsWithTheSameCells;
            for (int i = 0; i < lit; ++i) {
                Cell cell{};
                cell.left = in.Int();
                cell.top = in.Int();
                cell.right = in.Int();
                cell.bottom = in.Int();
                cell.colour = in.Next();
                // The sixth word of a cell flags the last step. The cell goes into cells either
                // way, so the size of cells equals the count sent.
                if (in.Next()) lastStepCells.push_back(cell);
                cells.push_back(cell);
            }
            // The outline colour and the rings are in the stream just when a cell list is, even an
            // empty one. Reading them after a negative count would swallow the overlay items.
            if (lit >= 0) {
                in.Next();  // outline colour
                rings.clear();
                const int count = in.Int();
                for (int i = 0; i < count; ++i) {
                    Cell ring{};
                    ring.left = in.Int();
                    ring.top = in.Int();
                    ring.right = in.Int();
                    ring.bottom = in.Int();
                    rings.push_back(ring);
                }
                in.Next();  // ring colour
            }
            const int items = in.Int();
            for (int i = 0; i < items; ++i) {
                // The code alone tells how many words follow, since an item carries no length of
                // its own.
                const std::uint32_t code = in.Next();
                overlayCodes.push_back(code);
                if (code == 4) {  // x, y, the label's box and baseline, three colours, text
                    Cell box{};
                    in.Next();
                    in.Next();
                    box.left = in.Int();
                    box.top = in.Int();
                    box.right = in.Int();
                    box.bottom = in.Int();
                    in.Next();  // baseline
                    in.Next();  // label colour
                    labelTextColours.push_back(in.Next());
                    in.Next();  // cross colour
                    labels.push_back(in.Text());
                    labelBoxes.push_back(box);
                } else if (code == 5) {  // a guess: its cell's disc and whether it was right
                    Cell box{};
                    box.left = in.Int();
                    box.top = in.Int();
                    box.right = in.Int();
                    box.bottom = in.Int();
                    // If a board had several guesses, the last one read would stand.
                    guess = std::pair{box, in.Next() != 0};
                } else {
                    // The operands of the remaining codes are skipped by count: five words for
                    // code 2, six for any other.
                    for (int k = 0; k < (code == 2 ? 5 : 6); ++k) in.Next();
                }
            }
            break;
        }
        case Op::Swatch: swatch = in.Next(); break;
        case Op::Address:
            address = in.Text();
            ++addresses;
            break;
        case Op::Notice: notice = in.Text(); break;
        case Op::Embed:
            embedded = in.Int() != 0;
            title = in.Text();
            fullPageLink = in.Text();
            frameSnippet = in.Text();
            break;
        case Op::BoardText:
            description = in.Text();
            litCells = in.Text();
            break;
        case Op::TypedFields:
            // Five texts in the order of the array, with no count before them, so the size of
            // typedFields is part of the format.
            for (std::string& field : typedFields) field = in.Text();
            break;
        case Op::TypedError:
            typedRefused = in.Next();
            typedProblem = in.Text();
            break;
        case Op::Play:
            playing = in.Next() != 0;
            playable = in.Next() != 0;
            playInterval = in.Int();
            speed = in.Text();
            break;
        case Op::StepRows: {
            firstRow = in.Int();
            // As with the parameters, the leading rows stay and new ones are appended: kept 4 and
            // count 2 leave six rows, of which two were sent.
            const int kept = in.Int();
            stepRows.resize(static_cast<std::size_t>(kept));
            const int count = in.Int();
            for (int i = 0; i < count; ++i) {
                StepRow row;
                row.step = in.Int();
                row.cells = in.Text();
                row.explanation = in.Text();
                row.parameters = in.Text();
                row.why = in.Text();
                stepRows.push_back(row);
            }
            currentRow = in.Int();
            rowsLeftOut = in.Text();
            break;
        }
        case Op::Tools:
            compareWith = in.Int();
            predicting = in.Next() != 0;
            stepsShown = in.Next() != 0;
            break;
        case Op::Progress:
            stepsTaken = in.Int();
            totalSteps = in.Int();
            progress = in.Text();
            break;
        case Op::Announce: announcements.push_back(in.Text()); break;
        case Op::Comparison: comparison = in.Text(); break;
        case Op::Score: score = in.Text(); break;
        case Op::Save:
            savedName = in.Text();
            savedType = in.Text();
            savedText = in.Text();
            break;
        case Op::SliderRange: {
            // The channel goes into a local first. In a single statement the right side of the
            // assignment would be evaluated before the index, and the two words would change
            // places. at() throws for a channel outside 0 to 5.
            const int channel = in.Int();
            sliderMax.at(channel) = in.Int();
            break;
        }
        case Op::SliderPosition: {
            const int channel = in.Int();
            sliders.at(channel) = in.Int();
            break;
        }
        case Op::FieldText: {
            const int channel = in.Int();
            fields.at(channel) = in.Text();
            break;
        }
        case Op::Square:
            ++squares;
            square = in.Pixels(squareWidth);
            break;
        case Op::HueBar: bar = in.Pixels(barWidth); break;
        // Seven words in all, of which the third is kept.
        case Op::HueMarker:
            in.Next();
            in.Next();
            hueMarkerY = in.Int();
            for (int i = 0; i < 4; ++i) in.Next();
            break;
        case Op::SquareMarker:
            // The colour comes first in the stream but last in the array, hence the index order 2,
            // 0, 1.
            squareMarker[2] = in.Int();
            squareMarker[0] = in.Int();
            squareMarker[1] = in.Int();
            in.Next();
            break;
        case Op::Swatches:
            current = in.Next();
            before = in.Next();
            break;
        case Op::Palette: {
            // One leading word is skipped; then each entry is four words that are dropped and the
            // colour that is kept.
            in.Next();
            const int count = in.Int();
            palette.clear();
            for (int i = 0; i < count; ++i) {
                for (int k = 0; k < 4; ++k) in.Next();
                palette.push_back(in.Next());
            }
            break;
        }
        case Op::Why: why = in.Text(); break;
        case Op::ErrorChart: {
            chartSteps = in.Int();
            const int bars = in.Int();
            chart.clear();
            // The three axis labels are sent just when the chart has steps. For an empty chart the
            // bars and the summary follow the two counts directly, so reading labels there would
            // eat the summary.
            if (chartSteps)
                for (int i = 0; i < 3; ++i) in.Text();  // the axis's labels
            for (int i = 0; i < bars; ++i) chart.push_back(in.Int());
            chartSummary = in.Text();
            break;
        }
        case Op::ErrorStep:
            markBar = in.Int();
            markText = in.Text();
            break;
        case Op::Exercise:
            exerciseOn = in.Next() != 0;
            exerciseState = in.Int();
            exerciseFigure = in.Text();
            grade = in.Text();
            total = in.Text();
            break;
        case Op::Marks: {
            marks.clear();
            const int count = in.Int();
            for (int i = 0; i < count; ++i) {
                Mark mark{};
                mark.disc.left = in.Int();
                mark.disc.top = in.Int();
                mark.disc.right = in.Int();
                mark.disc.bottom = in.Int();
                mark.kind = static_cast<MarkKind>(in.Next());
                marks.push_back(mark);
            }
            break;
        }
        // The length of an unlisted operation can't be known, so there is no way to find the next
        // code and play on.
        default: throw std::runtime_error("unknown operation");
        }
    }
}

}  // namespace gridwell::web::test
