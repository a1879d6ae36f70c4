/*
 * Runs a drawer once to its end while acting as its host, and keeps what it did so that the state
 * after a step can be read back later. The drawer's calls arrive in the four host methods, which
 * append to flat arrays of calls, cells, texts and lines. BeginGroup and EndGroup bracket one
 * Initialize or NextStep and store where its entries start, so a group is a slice of those arrays.
 * The readers (Group, Play, Cells, Why, GridAfter) only cut out such slices, and need a Record
 * first.
 */
#include "board/FigureRun.h"

#include <algorithm>

#include "board/IdealFigure.h"

namespace gridwell {

// Leaves figure, algorithm, start and end alone. The board restarts from figure.board, so figure
// must already hold the new run's start when this is called.
void FigureRun::Reset() {
    capped = false;
    groups.clear();
    calls.clear();
    cells.clear();
    texts = {L""};  // the status before any was set
    lines.clear();
    whys.clear();
    statusTexts.clear();
    checkpoints.clear();
    board = figure.board;
    status = 0;
    firstLine = 0;
}

void FigureRun::Record(const Algorithm& recorded, GeneralDrawer& drawer, CellPoint p,
                       CellPoint q) {
    Record(recorded, drawer, FigureStart{p, q, {}, {}});
}

void FigureRun::Record(const Algorithm& recorded, GeneralDrawer& drawer,
                       const FigureStart& started) {
    algorithm = &recorded;
    figure = started;
    Reset();
    RecordInitialize(drawer, drawer.color);
    // Read between Initialize and the first step, because EndGroup measures the steps' cells
    // against these fitted points, not the ones passed in.
    start = drawer.start;
    end = drawer.end;
    RecordSteps(drawer);
}

void FigureRun::RecordInitialize(GeneralDrawer& drawer, COLORREF colour) {
    FigureInput input{figure.vertices, {}};
    // The lit cells come from the starting board, so a recording made again by Recolour gets the
    // same input as the first.
    figure.board.ForEachLit([&](int x, int y, COLORREF) { input.lit.push_back({x, y}); });
    GiveInput(drawer, input);
    drawer.SetHost(*this);
    drawer.SetColor(colour);
    BeginGroup(colour);
    EndGroup(drawer.Initialize(figure.first, figure.second));
}

void FigureRun::RecordSteps(GeneralDrawer& drawer) {
    for (;;) {
        // Group 0 is the Initialize, so the number of groups so far is the number of the step
        // about to be taken.
        const int step = static_cast<int>(groups.size());
        // With kMaxSteps groups of steps recorded this stops without the closing NextStep, which
        // is why Steps() subtracts one group less for a capped run.
        if (step > kMaxSteps) {
            capped = true;
            return;
        }
        const bool more = RecordStep(drawer);
        if (step % kCheckpointSteps == 0) checkpoints.push_back(board);
        if (!more) break;
    }
    // One more, as a window would find it: a finished drawer does nothing.
    BeginGroup(drawer.color);
    EndGroup(drawer.NextStep());
}

// Replays the figure from its Initialize, since a drawer cannot be resumed midway from the
// recording. With `from` 4, steps 1 to 3 keep their colours and step 4 onwards takes the new one.
// The old colours are copied first because Reset clears the groups that hold them.
void FigureRun::Recolour(GeneralDrawer& drawer, int from, COLORREF colour) {
    std::vector<COLORREF> colours;
    for (int k = 1; k < from && k <= Steps(); ++k) colours.push_back(StepColour(k));
    const COLORREF initColour = groups.empty() ? colour : groups[0].colour;
    Reset();
    RecordInitialize(drawer, initColour);
    // The steps already taken come out as they did: the drawer keeps no colour in its
    // working state, so only their cells' colours depend on it.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        drawer.SetColor(colours[i]);
        const bool more = RecordStep(drawer);
        if ((i + 1) % kCheckpointSteps == 0) checkpoints.push_back(board);
        // The figure ended within the kept steps: record the closing NextStep as RecordSteps does,
        // and leave the drawer in the new colour.
        if (!more) {
            BeginGroup(colours[i]);
            EndGroup(drawer.NextStep());
            drawer.SetColor(colour);
            return;
        }
    }
    drawer.SetColor(colour);
    RecordSteps(drawer);
}

bool FigureRun::RecordStep(GeneralDrawer& drawer) {
    BeginGroup(drawer.color);
    const bool more = algorithm->explainedStep(drawer, whys);
    EndGroup(more);
    return more;
}

void FigureRun::BeginGroup(COLORREF colour) {
    GroupRecord group;
    group.colour = colour;
    group.firstCall = static_cast<std::uint32_t>(calls.size());
    group.firstCell = static_cast<std::uint32_t>(cells.size());
    group.firstWhy = static_cast<std::uint32_t>(whys.size());
    groups.push_back(group);
}

void FigureRun::EndGroup(bool result) {
    GroupRecord& group = groups.back();
    group.result = result;
    group.status = status;
    group.firstLine = firstLine;
    group.lines = static_cast<std::uint32_t>(lines.size());
    // Only this group's cells are measured; the error stays 0 when it plotted none.
    for (std::size_t i = group.firstCell; i < cells.size(); ++i)
        group.error = std::max(group.error, DistanceFromFigure(algorithm->shape, start, end,
                                                               cells[i].x, cells[i].y));
    // The Initialize's board is checkpoint 0; later ones are added by the step loops, so that
    // checkpoint n is the board after step n * kCheckpointSteps.
    if (groups.size() == 1) checkpoints.push_back(board);
}

std::uint32_t FigureRun::Text(const std::wstring& text) {
    texts.push_back(text);
    return static_cast<std::uint32_t>(texts.size() - 1);
}

void FigureRun::PlotCell(int x, int y, COLORREF colour) {
    // The index is taken before the cell is appended, so the call points at the cell added next.
    calls.push_back({HostCall::PlotCell, static_cast<std::uint32_t>(cells.size())});
    cells.push_back({x, y, colour});
    board.PlotCell(x, y, colour);
}

void FigureRun::SetStatusText(const std::wstring& text) {
    const auto [known, added] =
        statusTexts.try_emplace(text, static_cast<std::uint32_t>(texts.size()));
    // A text seen before keeps its old index; a new one lands at the index just stored for it,
    // which was the size of texts.
    if (added) texts.push_back(text);
    status = known->second;
    calls.push_back({HostCall::SetStatusText, status});
}

void FigureRun::ResetParameters() {
    calls.push_back({HostCall::ResetParameters, 0});
    // Earlier lines stay in the array, since earlier groups still refer to them; the visible list
    // merely starts after them.
    firstLine = static_cast<std::uint32_t>(lines.size());
}

void FigureRun::AddParameter(const std::wstring& text) {
    const std::uint32_t line = Text(text);
    calls.push_back({HostCall::AddParameter, line});
    lines.push_back(line);
}

std::uint32_t FigureRun::CallsEnd(int k) const {
    return k + 1 < static_cast<int>(groups.size()) ? groups[k + 1].firstCall
                                                  : static_cast<std::uint32_t>(calls.size());
}

std::uint32_t FigureRun::CellsEnd(int k) const {
    return k + 1 < static_cast<int>(groups.size()) ? groups[k + 1].firstCell
                                                  : static_cast<std::uint32_t>(cells.size());
}

CallGroup FigureRun::Group(int k) const {
    CallGroup group{groups[k].result, {}};
    for (std::uint32_t i = groups[k].firstCall; i < CallsEnd(k); ++i) {
        const Call& call = calls[i];
        if (call.kind == HostCall::PlotCell) {
            const PlottedCell& cell = cells[call.value];
            group.calls.push_back({HostCall::PlotCell, cell.x, cell.y, cell.colour, {}});
        } else if (call.kind == HostCall::ResetParameters) {
            group.calls.push_back({call.kind, 0, 0, 0, {}});
        } else {
            group.calls.push_back({call.kind, 0, 0, 0, texts[call.value]});
        }
    }
    return group;
}

// The order matters: a list reset has to reach the view before the lines added after it.
void FigureRun::Play(int k, BoardGrid& grid, RunView& view) const {
    for (std::uint32_t i = groups[k].firstCall; i < CallsEnd(k); ++i) {
        const Call& call = calls[i];
        switch (call.kind) {
        case HostCall::PlotCell: {
            const PlottedCell& cell = cells[call.value];
            grid.PlotCell(cell.x, cell.y, cell.colour);
            break;
        }
        case HostCall::SetStatusText: view.SetStatusText(texts[call.value]); break;
        case HostCall::ResetParameters: view.ResetParameters(); break;
        case HostCall::AddParameter: view.AddParameter(texts[call.value]); break;
        }
    }
}

int FigureRun::StepOfLine(std::size_t i) const {
    // The list only grows from step to step: the first step whose list holds line i.
    int low = 0, high = Steps();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (static_cast<std::size_t>(LineCount(middle)) > i) high = middle;
        else low = middle + 1;
    }
    return low;
}

// A view into the recording, valid until the next Record or Recolour; the same holds for Why.
std::span<const PlottedCell> FigureRun::Cells(int k) const {
    return std::span<const PlottedCell>(cells).subspan(groups[k].firstCell,
                                                       CellsEnd(k) - groups[k].firstCell);
}

std::string_view FigureRun::Why(int k) const {
    const std::uint32_t last = k + 1 < static_cast<int>(groups.size())
                                   ? groups[k + 1].firstWhy
                                   : static_cast<std::uint32_t>(whys.size());
    return std::string_view(whys).substr(groups[k].firstWhy, last - groups[k].firstWhy);
}

// Starts from the nearest checkpoint at or before k and replays the rest: for k = 2500, checkpoint
// 2 (step 2048), then steps 2049 to 2500. k must lie in 0 to Steps(), as the closing NextStep
// stores no checkpoint.
BoardGrid FigureRun::GridAfter(int k) const {
    const int checkpoint = k / kCheckpointSteps;
    BoardGrid grid = checkpoints[checkpoint];
    for (int step = checkpoint * kCheckpointSteps + 1; step <= k; ++step)
        for (const PlottedCell& cell : Cells(step)) grid.PlotCell(cell.x, cell.y, cell.colour);
    return grid;
}

}  // namespace gridwell
