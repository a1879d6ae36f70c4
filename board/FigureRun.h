#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/BoardGrid.h"
#include "drawers/Algorithms.h"
#include "drawers/FigureInput.h"

namespace gridwell {

// The most steps a figure may take: one that would take more is cut off after them.
constexpr int kMaxSteps = 100000;

// One host call as the drawer made it.
struct HostCall {
    enum Kind { PlotCell, SetStatusText, ResetParameters, AddParameter } kind;
    int x = 0;
    int y = 0;
    COLORREF colour = 0;
    std::wstring text;
};

// The calls of one Initialize or NextStep, and what it returned.
struct CallGroup {
    bool result = false;
    std::vector<HostCall> calls;
};

// A cell that a step plotted, on the board or off it, in the colour it was plotted in.
struct PlottedCell {
    int x = 0;
    int y = 0;
    COLORREF colour = 0;
};

// The controls a run is played to: the window's Current Status box and Parameters list.
class RunView {
public:
    virtual void SetStatusText(const std::wstring& text) = 0;
    virtual void ResetParameters() = 0;
    virtual void AddParameter(const std::wstring& text) = 0;
    // The last `count` lines of the Parameters list go.
    virtual void DropParameters(int count) = 0;

protected:
    ~RunView() = default;
};

// What a figure's run starts from: the two points its drawer is given, a polygon's vertices
// and the board it is drawn on, whose lit cells are a fill's boundary.
struct FigureStart {
    CellPoint first;
    CellPoint second;
    std::vector<CellPoint> vertices;
    BoardGrid board;
};

// A figure run once and recorded: every host call of the drawer's Initialize and of each
// step to the figure's end (at most kMaxSteps steps, then one more NextStep), so that what
// the window shows after any step k, from 0 (initialised) to Steps(), is read back without
// running the figure again. Step k's calls are group k; group 0 is the Initialize. Each
// step also keeps what it did with its numbers, and how far its cells lie from the ideal
// figure.
class FigureRun final : private DrawerHost {
public:
    // Runs `drawer`, of `algorithm`'s class, from Initialize to the figure's end in the
    // drawer's colour, as its host; afterwards the drawer has no host of the run's (give it
    // its own back).
    void Record(const Algorithm& algorithm, GeneralDrawer& drawer, CellPoint first,
                CellPoint second);
    // The same on the figure's board, the drawer given the vertices and the board's lit
    // cells first: GridAfter(0) is that board.
    void Record(const Algorithm& algorithm, GeneralDrawer& drawer, const FigureStart& figure);
    // Records the figure again with the steps from `from` on in `colour`, each earlier step
    // in the colour it had: a new drawing colour for the steps not yet taken.
    void Recolour(GeneralDrawer& drawer, int from, COLORREF colour);

    // The steps the figure takes; kMaxSteps when it was cut off.
    int Steps() const { return static_cast<int>(groups.size()) - 1 - (capped ? 0 : 1); }
    bool Capped() const { return capped; }
    CellPoint First() const { return figure.first; }  // the points the drawer was given
    CellPoint Second() const { return figure.second; }
    const std::vector<CellPoint>& Vertices() const { return figure.vertices; }
    const BoardGrid& StartBoard() const { return figure.board; }
    CellPoint Start() const { return start; }  // the drawer's points as Initialize fitted them
    CellPoint End() const { return end; }
    // The colour step k was drawn in (k from 1).
    COLORREF StepColour(int k) const { return groups[k].colour; }

    // The calls of group k (0: Initialize, Steps() + 1: the NextStep after the end, for a
    // figure that ended).
    CallGroup Group(int k) const;
    // Plays group k's calls: the cells to `grid`, the texts to `view`, in their order.
    void Play(int k, BoardGrid& grid, RunView& view) const;

    // The Current Status text after step k, the Parameters list's lines then, and one of them.
    const std::wstring& Status(int k) const { return texts[groups[k].status]; }
    int LineCount(int k) const { return groups[k].lines - groups[k].firstLine; }
    const std::wstring& Line(int k, int i) const { return texts[lines[groups[k].firstLine + i]]; }
    // The i-th line added to the Parameters list since the Initialize emptied it; the steps
    // only ever add to the list.
    const std::wstring& ListLine(std::size_t i) const { return texts[lines[groups[0].firstLine + i]]; }
    // The step that added the list's i-th line (0: the Initialize's).
    int StepOfLine(std::size_t i) const;
    // What step k plotted, in its order.
    std::span<const PlottedCell> Cells(int k) const;
    // The board after step k.
    BoardGrid GridAfter(int k) const;
    // What step k did, with its numbers, in ASCII: "NError -1 < 0: lit (2, 3); ..."; empty
    // for the initialisation and after the end.
    std::string_view Why(int k) const;
    // The largest distance from the centre of a cell step k plotted (off the board too) to
    // the ideal figure, in cells; 0 for a group that plotted none.
    double Error(int k) const { return groups[k].error; }

private:
    struct Call {
        HostCall::Kind kind;
        std::uint32_t value;  // a PlotCell's index into cells, a text's into texts
    };
    struct GroupRecord {
        bool result = false;
        COLORREF colour = 0;
        std::uint32_t firstCall = 0;  // its calls: from here to the next group's first
        std::uint32_t firstCell = 0;  // its cells likewise
        std::uint32_t firstWhy = 0;   // its why likewise, in whys
        double error = 0.0;
        // What the controls show after it: the status text, and the Parameters list as
        // the run's lines from firstLine up to (not including) lines.
        std::uint32_t status = 0;
        std::uint32_t firstLine = 0;
        std::uint32_t lines = 0;
    };
    // The board every kCheckpointSteps steps, from which any step's board is a few steps away.
    static constexpr int kCheckpointSteps = 1024;

    void Reset();
    // Hands the drawer its input and records its Initialize.
    void RecordInitialize(GeneralDrawer& drawer, COLORREF colour);
    void BeginGroup(COLORREF colour);
    void EndGroup(bool result);
    std::uint32_t Text(const std::wstring& text);
    // The calls of group k, [first, last) in calls.
    std::uint32_t CallsEnd(int k) const;
    std::uint32_t CellsEnd(int k) const;
    void RecordSteps(GeneralDrawer& drawer);
    // One NextStep as a group, with its why; returns whether another step follows.
    bool RecordStep(GeneralDrawer& drawer);

    // DrawerHost, while recording
    void PlotCell(int x, int y, COLORREF colour) override;
    void SetStatusText(const std::wstring& text) override;
    void ResetParameters() override;
    void AddParameter(const std::wstring& text) override;

    const Algorithm* algorithm = nullptr;
    FigureStart figure;
    CellPoint start;
    CellPoint end;
    bool capped = false;
    std::vector<GroupRecord> groups;
    std::vector<Call> calls;
    std::vector<PlottedCell> cells;
    std::vector<std::wstring> texts;
    std::vector<std::uint32_t> lines;  // every Parameters line added, as texts
    std::string whys;                  // every step's why, one after the other
    // Status texts recur step after step: each is kept once.
    std::unordered_map<std::wstring, std::uint32_t> statusTexts;
    std::vector<BoardGrid> checkpoints;  // the board after steps 0, kCheckpointSteps, ...
    // While recording: the board so far, the status shown, the list's first line.
    BoardGrid board;
    std::uint32_t status = 0;
    std::uint32_t firstLine = 0;
};

}  // namespace gridwell
