// Random events through the main window's logic. Beside the logic runs a small model of
// the window's rules (the state table, when a step is possible, which window calls each
// event makes), and after every event the recording view and the logic must agree with it.
#include "tests/soak/MainWindowSoak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "board/BoardScene.h"
#include "tests/soak/KnownFigure.h"
#include "tests/support/RecordingView.h"
#include "tests/soak/EventLoop.h"
#include "tests/soak/Random.h"
#include "tests/soak/Texts.h"
#include "tests/soak/Verdict.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"

namespace gridwell::soak {
namespace {

// The board sits away from the client area's corner, so that a missed conversion shows.
constexpr int kBoardLeft = 12;
constexpr int kBoardTop = 35;

constexpr unsigned kLeftButton = PointerKeys::Left;
constexpr COLORREF kStartingColour = kDefaultDrawerColour;  // every drawer's at the start
constexpr BoardPoint kResetPoint{24, 24};
// No figure on the board comes near this many steps: a line takes one per cell along its
// longer side, a circle one per column of an octant, an ellipse one per column or row of
// a quadrant, some 25 at most.
constexpr int kMaxFigureSteps = 64;

// What the logic asks of its window, in order, as the recording view names the calls.
using Call = std::string;
const Call kStatus = "status", kCoordinates = "coords", kResetParameters = "reset",
           kAddParameter = "param", kDropParameters = "drop", kEnable = "enable",
           kDisable = "disable", kRedraw = "redraw";

std::string CallsText(const std::vector<Call>& calls) {
    std::string text = "[";
    for (std::size_t i = 0; i < calls.size(); ++i) text += (i ? " " : "") + calls[i];
    return text + "]";
}

struct Event {
    enum Kind {
        Move,
        Press,
        Release,
        RightPress,
        RightRelease,
        NextStep,
        FastForward,
        StepBack,
        Clear,
        Select,
        Colour,
        Repaint
    };
    Kind kind = Move;
    unsigned keys = 0;
    std::uint32_t lParam = 0;
    int index = 0;                // Select: as the algorithm list reports it
    COLORREF colour = 0;          // Colour: chosen with OK in the colour dialog
    bool pointerOnBoard = false;  // Repaint: where the live pointer is
};

Event RandomEvent(Random& random) {
    Event e;
    const auto pointer = [&] {
        return RandomPointer(random, kBoardLeft, kBoardTop, kBoardLeft + 500, kBoardTop + 500);
    };
    const int roll = random.Below(100);
    if (roll < 38) {
        e.kind = Event::Move;
        const int keys = random.Below(100);
        e.keys = keys < 35   ? 0
                 : keys < 70 ? kLeftButton
                 : keys < 80 ? kLeftButton | (1u << random.Between(1, 6))
                             : static_cast<unsigned>(random.Below(0x80));
        e.lParam = pointer();
    } else if (roll < 50) {
        e.kind = Event::Press;
        e.lParam = pointer();
    } else if (roll < 62) {
        e.kind = Event::Release;
        e.lParam = pointer();
    } else if (roll < 65) {
        e.kind = Event::RightPress;
        e.lParam = pointer();
    } else if (roll < 67) {
        e.kind = Event::RightRelease;
        e.lParam = pointer();
    } else if (roll < 78) {
        e.kind = Event::NextStep;
    } else if (roll < 81) {
        e.kind = Event::StepBack;
    } else if (roll < 85) {
        e.kind = Event::FastForward;
    } else if (roll < 88) {
        e.kind = Event::Clear;
    } else if (roll < 93) {
        e.kind = Event::Select;
        const int rows = static_cast<int>(kWindowAlgorithms.size());
        e.index = random.Percent(85) ? random.Below(rows) : random.Between(-3, rows + 2);
    } else if (roll < 96) {
        e.kind = Event::Colour;
        const int kind = random.Below(100);
        e.colour = kind < 25 ? 0 : kind < 35 ? 0xFFFFFF : random.Bits32() & 0xFFFFFF;
    } else {
        e.kind = Event::Repaint;
        e.pointerOnBoard = random.Percent(50);
    }
    return e;
}

std::string Hex(std::uint32_t v, int digits) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase;
    out.width(digits);
    out.fill('0');
    out << v;
    return out.str();
}

std::string Describe(const Event& e) {
    constexpr const char* names[] = {"pointer move",  "left press",    "left release",
                                     "right press",   "right release", "Next Step",
                                     "Fast Forward",  "step back",     "Clear",
                                     "algorithm selection", "colour chosen", "repaint"};
    std::ostringstream out;
    out << names[e.kind];
    switch (e.kind) {
    case Event::Move: out << " keys=" << Hex(e.keys, 4); [[fallthrough]];
    case Event::Press:
    case Event::Release:
    case Event::RightPress:
    case Event::RightRelease:
        out << " lParam=" << Hex(e.lParam, 8) << " (client x=" << PointerXOf(e.lParam)
            << ", y=" << PointerYOf(e.lParam) << ")";
        break;
    case Event::Select: out << " index=" << e.index; break;
    case Event::Colour: out << " colour=" << Hex(e.colour, 6); break;
    case Event::Repaint:
        out << (e.pointerOnBoard ? " pointer on the board" : " pointer elsewhere");
        break;
    default: break;
    }
    return out.str();
}

// The number rules, as the drawers and the board apply them.
float HalfUp(float v) {
    const float f = std::floor(v);
    return v - f < 0.5f ? f : std::ceil(v);
}
int NearestCellX(int px) { return std::abs(px - 10) / 20; }
int NearestCellY(int py) { return std::abs(500 - py - 10) / 20; }
// The board pixel of a drawer's point: each coordinate rounded half up to a cell centre.
BoardPoint FigurePixel(CellPoint p) {
    return {(static_cast<int>(HalfUp(p.x)) + 1) * 20, (24 - static_cast<int>(HalfUp(p.y))) * 20};
}

ShapeKind ShapeOf(int algorithm) { return kWindowAlgorithms[algorithm].shape; }
bool IsCircle(int algorithm) { return ShapeOf(algorithm) == ShapeKind::Circle; }
int CellsPerStep(int algorithm) {
    return ShapeOf(algorithm) == ShapeKind::Line ? 1 : IsCircle(algorithm) ? 8 : 4;
}

// Whether a cell lit by the figure from the drawer's `start` and `end` lies on it: a
// circle's cells within a cell of its radius, a line's within a cell of its box, an
// ellipse's within two, since the last steps of a flat box run past it (with b = 0 the
// rows two above and below the centre are lit).
bool OnFigure(int algorithm, const GeneralDrawer& drawer, int x, int y) {
    const int sx = static_cast<int>(HalfUp(drawer.start.x)),
              sy = static_cast<int>(HalfUp(drawer.start.y));
    const int ex = static_cast<int>(HalfUp(drawer.end.x)),
              ey = static_cast<int>(HalfUp(drawer.end.y));
    if (IsCircle(algorithm)) {
        const double r = std::abs(ey - sy);
        return std::abs(std::hypot(x - sx, y - sy) - r) <= 1.0;
    }
    const int margin = ShapeOf(algorithm) == ShapeKind::Ellipse ? 2 : 1;
    return std::min(sx, ex) - margin <= x && x <= std::max(sx, ex) + margin &&
           std::min(sy, ey) - margin <= y && y <= std::max(sy, ey) + margin;
}

// The main window as its rules describe it.
struct Model {
    BoardState state = BoardState::Idle;
    BoardPoint start = kResetPoint;
    BoardPoint end = kResetPoint;
    BoardPoint cursor = kResetPoint;
    bool pointerInside = false;
    bool stepPossible = false;  // from the start of a run until a step reports the end
    int algorithm = 0;          // in the list
    std::vector<COLORREF> colours = std::vector(kWindowAlgorithms.size(), kStartingColour);
    std::wstring status = kReady;
    std::wstring coordinates = L"Current:(0,23) Start:(0,23) End:(0,23)";
    bool coordinatesSnapped = false;  // written while a circle or ellipse ran
    // The figure the Parameters list shows: its number, its algorithm (-1 before the
    // first) and its steps.
    int figure = 0;
    int figureAlgorithm = -1;
    int steps = 0;
    std::vector<COLORREF> runColours;  // the drawer's colours since its run began
};

// What a rule compares across one event; the rest of the model is not copied per event.
struct Before {
    BoardState state;
    int figure;
    int steps;
};

struct Stats {
    long long events = 0, figures = 0, steps = 0, fastForwards = 0, stepsBack = 0, refusals = 0,
              disabledClicks = 0;
    std::size_t mostLines = 0;
    long long pastTheBoard = 0;  // numbers past 24 in the coordinates line, and the largest
    int farthestCell = 24;
};

class MainWindowSoak {
public:
    MainWindowSoak() {
        view.logic = &logic;
        logic.Initialise(kBoardLeft, kBoardTop);
        previousCells = logic.grid();
    }

    // Applies the event to the logic and to the model, then checks every rule.
    void Step(const Event& e) {
        view.StartOver();
        const Before before{model.state, model.figure, model.steps};
        expected.clear();
        bool cellsMayChange = false;
        const int x = PointerXOf(e.lParam), y = PointerYOf(e.lParam);
        const bool onBoard =
            kBoardLeft <= x && x < kBoardLeft + 500 && kBoardTop <= y && y < kBoardTop + 500;
        const BoardPoint pixel{x - kBoardLeft, y - kBoardTop};
        if (e.kind <= Event::RightRelease) view.pointerOnBoard = onBoard;
        switch (e.kind) {
        case Event::Move:
            logic.PointerMoved(PointerKeys(e.keys), x, y);
            ModelMove(e.keys, onBoard, pixel);
            break;
        case Event::Press:
            logic.LeftButtonPressed(x, y);
            if (onBoard && model.state != BoardState::Running) cellsMayChange = true;
            ModelPress(onBoard, pixel);
            break;
        case Event::Release:
            logic.LeftButtonReleased(x, y);
            ModelRelease(onBoard, pixel);
            break;
        case Event::RightPress:
            logic.RightButtonPressed();
            ModelReset();
            cellsMayChange = true;
            break;
        case Event::RightRelease: logic.RightButtonReleased(); break;
        case Event::NextStep:
        case Event::FastForward:
            // A disabled button cannot be clicked.
            if (!view.stepButtonsEnabled) {
                ++stats.disabledClicks;
                break;
            }
            if (e.kind == Event::NextStep)
                logic.NextStepCommand();
            else
                logic.FastForwardCommand();
            ModelSteps(e.kind == Event::FastForward);
            cellsMayChange = true;
            break;
        case Event::StepBack:
            // The page's Previous Step, offered while a step has been taken.
            if (model.state != BoardState::Running || model.steps == 0) {
                ++stats.disabledClicks;
                break;
            }
            logic.StepBack();
            ModelStepBack();
            cellsMayChange = true;
            break;
        case Event::Clear:
            logic.ClearCommand();
            ModelReset();
            cellsMayChange = true;
            break;
        case Event::Select:
            logic.SelectAlgorithm(e.index);
            if (e.index >= 0 && e.index < static_cast<int>(kWindowAlgorithms.size()))
                model.algorithm = e.index;
            ModelReset();
            cellsMayChange = true;
            break;
        case Event::Colour:
            // OK in the colour dialog: the drawer takes the colour and the window repaints.
            logic.currentDrawer().SetColor(e.colour);
            model.colours[model.algorithm] = e.colour;
            if (model.state == BoardState::Running) model.runColours.push_back(e.colour);
            view.Draw();
            break;
        case Event::Repaint: view.Draw(e.pointerOnBoard); break;
        }
        Check(before, cellsMayChange);
        ++stats.events;
    }

    // Draws the worked example afresh and checks what it gives, exactly.
    void CheckKnownFigure() {
        namespace kf = known_figure;
        logic.SelectAlgorithm(0);
        logic.currentDrawer().SetColor(kStartingColour);
        const auto at = [](int x, int y) { return std::pair{kBoardLeft + x, kBoardTop + y}; };
        const auto [fromX, fromY] = at(kf::kFromX, kf::kFromY);
        const auto [toX, toY] = at(kf::kToX, kf::kToY);
        logic.PointerMoved(PointerKeys(), fromX, fromY);
        logic.LeftButtonPressed(fromX, fromY);
        logic.PointerMoved(PointerKeys(kLeftButton), toX, toY);
        logic.LeftButtonReleased(toX, toY);
        verdict.Require(view.status == kf::kInitMessage, "the known figure initialises",
                        [&] { return Printable(view.status); });
        for (int step = 1; step <= kf::kSteps && verdict.Holds(); ++step) {
            verdict.Require(view.stepButtonsEnabled, "the known figure can take its steps");
            logic.NextStepCommand();
            const std::wstring wanted = step < kf::kSteps ? kf::kExplanation : kFinished;
            verdict.Require(view.status == wanted, "the known figure explains each step", [&] {
                return "step " + std::to_string(step) + ": " + Printable(view.status);
            });
        }
        verdict.Require(!view.stepButtonsEnabled, "the known figure ends after its last step");
        verdict.Require(
            view.parameters == std::vector<std::wstring>(kf::kLines.begin(), kf::kLines.end()),
            "the known figure gives its Parameters lines", [&] {
                std::string lines;
                for (const auto& line : view.parameters) lines += Printable(line) + " | ";
                return lines;
            });
        BoardGrid cells;
        for (const kf::Cell& c : kf::kCells) cells.PlotCell(c.x, c.y, kStartingColour);
        verdict.Require(logic.grid() == cells, "the known figure lights its cells");
    }

    Verdict verdict;
    Stats stats;

private:
    void ModelMove(unsigned keys, bool onBoard, BoardPoint pixel) {
        if (!onBoard) {
            if (model.pointerInside) expected.push_back(kRedraw);
            model.pointerInside = false;
            return;
        }
        model.pointerInside = true;
        model.cursor = pixel;
        if (keys == 0 && model.state == BoardState::Idle) model.start = model.cursor;
        if (keys == kLeftButton && model.state != BoardState::Running) {
            model.end = model.cursor;
            model.state = BoardState::Picking;
        }
        const int cells[6] = {NearestCellX(model.cursor.x), NearestCellY(model.cursor.y),
                              NearestCellX(model.start.x),  NearestCellY(model.start.y),
                              NearestCellX(model.end.x),    NearestCellY(model.end.y)};
        model.coordinates = CoordinatesText(cells);
        model.coordinatesSnapped =
            model.state == BoardState::Running && ShapeOf(model.algorithm) != ShapeKind::Line;
        expected = {kCoordinates, kRedraw};
    }

    void ModelPress(bool onBoard, BoardPoint pixel) {
        if (!onBoard) return;
        if (model.state == BoardState::Running) {
            model.status = kRefusal;
            expected = {kStatus};
            ++stats.refusals;
            return;
        }
        model.state = BoardState::Picking;
        model.start = model.end = pixel;
        expected = {kRedraw};
    }

    void ModelRelease(bool onBoard, BoardPoint pixel) {
        if (model.state == BoardState::Running) return;
        if (onBoard) model.end = pixel;
        expected = {kRedraw};
        if (model.end == model.start) {
            model.state = BoardState::Idle;
            return;
        }
        // Picked lasts only until the redraw the release asks for, which begins the run first.
        model.state = BoardState::Running;
        model.stepPossible = true;
        ++model.figure;
        model.figureAlgorithm = model.algorithm;
        model.steps = 0;
        model.status = InitialisationMessage(model.algorithm);
        model.runColours = {model.colours[model.algorithm]};
        expected.insert(expected.begin(),
                        {kEnable, kResetParameters, kStatus, kAddParameter});
        if (ShapeOf(model.algorithm) != ShapeKind::Line) {
            // A running circle or ellipse is drawn on the drawer's own points.
            model.start = FigurePixel(logic.currentDrawer().start);
            model.end = FigurePixel(logic.currentDrawer().end);
        }
        ++stats.figures;
    }

    void ModelReset() {
        model.end = kResetPoint;
        model.start = model.end;
        model.cursor = model.start;
        model.state = BoardState::Idle;
        model.stepPossible = false;
        expected = {kDisable, kRedraw};
    }

    // Next Step takes one step; Fast Forward takes steps until one reports the end. Each
    // step writes its explanation and appends its line; the one that ends the figure then
    // writes "Finished" and the buttons are disabled.
    void ModelSteps(bool toTheEnd) {
        const std::vector<std::wstring>& written = view.statuses;
        const bool finished = !written.empty() && written.back() == kFinished;
        const int steps = static_cast<int>(written.size()) - (finished ? 1 : 0);
        const int wanted = toTheEnd ? std::max(steps, 1) : 1;
        for (int i = 0; i < wanted; ++i)
            expected.insert(expected.end(), {kStatus, kAddParameter});
        if (toTheEnd || finished) expected.insert(expected.end(), {kStatus, kDisable});
        expected.push_back(kRedraw);
        verdict.Require(!toTheEnd || finished, "Fast Forward runs the figure to its end",
                        [&] { return Printable(view.status); });
        for (int i = 0; i < steps; ++i)
            verdict.Require(IsExplanation(written[i], model.figureAlgorithm == 0),
                            "every step writes its explanation",
                            [&] { return Printable(written[i]); });
        model.steps += wanted;
        if (toTheEnd || finished) model.stepPossible = false;
        model.status = view.status;
        stats.steps += wanted;
        if (toTheEnd) ++stats.fastForwards;
    }

    // The step before the last is read from the figure's run: its last Parameters line
    // goes, the status shows that step's, and the buttons are enabled again.
    void ModelStepBack() {
        --model.steps;
        model.stepPossible = true;
        model.status = view.status;
        expected = {kDropParameters, kStatus, kEnable, kRedraw};
        ++stats.stepsBack;
    }

    void Check(const Before& before, bool cellsMayChange) {
        constexpr const char* stateNames[] = {"Idle", "Picking", "Picked", "Running"};
        const auto stateName = [&](BoardState s) {
            return std::string(stateNames[static_cast<int>(s)]);
        };
        verdict.Require(logic.state() == model.state,
                        "only the transitions of the state table happen", [&] {
                            return "from " + stateName(before.state) + " expected " +
                                   stateName(model.state) + ", got " + stateName(logic.state());
                        });
        verdict.Require(
            view.calls == expected, "the event asks the window for what the rules say, in order",
            [&] { return "expected " + CallsText(expected) + ", got " + CallsText(view.calls); });
        verdict.Require(view.stepButtonsEnabled == model.stepPossible,
                        "the step buttons are enabled exactly when a step is possible", [&] {
                            return std::string("enabled ") +
                                   (view.stepButtonsEnabled ? "yes" : "no") + ", step possible " +
                                   (model.stepPossible ? "yes" : "no");
                        });
        const auto point = [](BoardPoint p) {
            std::ostringstream text;
            text << "(" << p.x << "," << p.y << ")";
            return text.str();
        };
        verdict.Require(logic.startPoint() == model.start && logic.endPoint() == model.end &&
                            logic.cursorPoint() == model.cursor,
                        "the start, end and cursor points follow the pointer", [&] {
                            return "expected " + point(model.start) + point(model.end) +
                                   point(model.cursor) + ", got " + point(logic.startPoint()) +
                                   point(logic.endPoint()) + point(logic.cursorPoint());
                        });
        verdict.Require(&logic.currentDrawer() == &kWindowAlgorithms[model.algorithm].drawer &&
                            logic.shapeKind() == kWindowAlgorithms[model.algorithm].shape &&
                            logic.algorithm() == model.algorithm,
                        "the algorithm list chooses the drawer and the shape");
        const bool running = model.state == BoardState::Running;
        verdict.Require(logic.CurrentFigure().has_value() == running &&
                            logic.StepsTaken() == (running ? model.steps : 0) &&
                            logic.StepsLeft() == model.stepPossible,
                        "the logic's figure is the one running, with the steps it took", [&] {
                            return "steps " + std::to_string(logic.StepsTaken()) + ", expected " +
                                   std::to_string(model.steps);
                        });
        for (std::size_t i = 0; i < kWindowAlgorithms.size(); ++i)
            verdict.Require(kWindowAlgorithms[i].drawer.color == model.colours[i],
                            "each drawer keeps its own colour",
                            [&] { return "drawer " + std::to_string(i); });
        CheckTexts();
        CheckParameters(before);
        CheckCells(cellsMayChange);
        CheckOverlays();
    }

    void CheckTexts() {
        const bool dda = model.figureAlgorithm == 0;
        for (const std::wstring& text : view.statuses) {
            const bool known = text == kRefusal || text == kFinished ||
                               (model.figureAlgorithm >= 0 &&
                                text == InitialisationMessage(model.figureAlgorithm)) ||
                               IsExplanation(text, dda);
            verdict.Require(known, "every status text is one of the known forms or an explanation",
                            [&] { return Printable(text); });
        }
        verdict.Require(view.status == model.status,
                        "the status box shows the last text written for the event", [&] {
                            return "expected " + Printable(model.status) + ", got " +
                                   Printable(view.status);
                        });
        verdict.Require(view.coordinates == model.coordinates,
                        "the coordinates line names the nearest cells of the three points", [&] {
                            return "expected " + Printable(model.coordinates) + ", got " +
                                   Printable(view.coordinates);
                        });
        // The line's shape needs a look only when it was written.
        if (std::find(view.calls.begin(), view.calls.end(), kCoordinates) == view.calls.end())
            return;
        int cells[6];
        const bool shaped = ReadCoordinates(view.coordinates, cells);
        verdict.Require(shaped, "the coordinates line has its format",
                        [&] { return Printable(view.coordinates); });
        if (!shaped) return;
        // The pointer is on the board, so the cursor's cell is one of 0 to 24. So are the
        // start's and end's, except where a running circle or ellipse has put them on the
        // drawer's figure: its far point may lie past the board (row 25 above it; a circle
        // that does not fit above ends below, rows under 0, which the nearest-cell rule
        // folds back to positive numbers). Those are checked exactly above.
        for (int i = 0; i < 6; ++i) {
            const bool onFigure = i >= 2 && model.coordinatesSnapped;
            if (cells[i] > 24) {
                ++stats.pastTheBoard;
                stats.farthestCell = std::max(stats.farthestCell, cells[i]);
            }
            verdict.Require(0 <= cells[i] && (onFigure || cells[i] <= 24),
                            "the coordinates line names cells 0 to 24",
                            [&] { return Printable(view.coordinates); });
        }
    }

    void CheckParameters(const Before& before) {
        const std::vector<std::wstring>& lines = view.parameters;
        const std::size_t wanted =
            model.figureAlgorithm < 0 ? 0 : 1 + static_cast<std::size_t>(model.steps);
        verdict.Require(lines.size() == wanted,
                        "the Parameters list holds the initialisation line and one line per step",
                        [&] {
                            return "expected " + std::to_string(wanted) + ", got " +
                                   std::to_string(lines.size());
                        });
        verdict.Require(model.steps <= kMaxFigureSteps,
                        "no figure takes more steps than the board allows",
                        [&] { return std::to_string(model.steps) + " steps"; });
        stats.mostLines = std::max(stats.mostLines, lines.size());
        if (lines.empty() || !verdict.Holds()) return;
        // Lines already checked stay as they were; only the new ones need a look.
        const std::size_t first =
            model.figure != before.figure ? 0 : 1 + static_cast<std::size_t>(before.steps);
        const ParameterFormats formats = ParameterFormatsOf(model.figureAlgorithm);
        for (std::size_t i = first; i < lines.size(); ++i) {
            const wchar_t* format = i == 0 ? formats.init : formats.step;
            verdict.Require(
                MatchesFormat(lines[i], format), "every Parameters line has its algorithm's format",
                [&] { return "line " + std::to_string(i) + ": " + Printable(lines[i]); });
        }
    }

    void CheckCells(bool mayChange) {
        const BoardGrid& cells = logic.grid();
        if (!mayChange) {
            verdict.Require(cells == previousCells,
                            "only steps, presses and resets change the cells");
            return;
        }
        previousCells = cells;
        const bool running = model.state == BoardState::Running;
        const GeneralDrawer& drawer = logic.currentDrawer();
        const int lit = cells.LitCount();
        cells.ForEachLit([&](int x, int y, COLORREF c) {
            const auto where = [&] {
                std::ostringstream out;
                out << "cell (" << x << "," << y << ") " << Hex(c, 8) << ", algorithm "
                    << model.figureAlgorithm << " from (" << drawer.start.x << "," << drawer.start.y
                    << ") to (" << drawer.end.x << "," << drawer.end.y << ")";
                return out.str();
            };
            verdict.Require(running, "cells are lit only while a figure runs", where);
            verdict.Require(std::find(model.runColours.begin(), model.runColours.end(), c) !=
                                model.runColours.end(),
                            "a lit cell has a colour its drawer had during the run", where);
            verdict.Require(OnFigure(model.figureAlgorithm, drawer, x, y),
                            "a lit cell lies on the figure (no plot off the board wraps onto it)",
                            where);
        });
        verdict.Require(lit <= CellsPerStep(model.figureAlgorithm < 0 ? 0 : model.figureAlgorithm) *
                                   model.steps,
                        "each step lights at most its cells",
                        [&] { return std::to_string(lit) + " lit"; });
    }

    void CheckOverlays() {
        for (const SceneItem& item : view.overlays) {
            if (item.kind != SceneItem::Marker) continue;
            verdict.Require(
                MatchesFormat(item.label, L"(%d,%d) ") || MatchesFormat(item.label, L"R: %d "),
                "every label on the board is a cell or a radius",
                [&] { return Printable(item.label); });
        }
    }

    RecordingView view;
    MainWindowLogic logic{view};
    Model model;
    std::vector<Call> expected;
    BoardGrid previousCells;
};

}  // namespace

SoakResult SoakMainWindow(std::uint64_t seed, long long count) {
    MainWindowSoak soak;
    if (auto broken = FirstBrokenInvariant("main window", seed, count, soak, RandomEvent, Describe))
        return {false, *broken};
    soak.CheckKnownFigure();
    if (!soak.verdict.Holds()) {
        return {false, "main window soak FAILED after " + std::to_string(count) + " events, seed " +
                           std::to_string(seed) + ": " + soak.verdict.invariant + ": " +
                           soak.verdict.seen + "\n"};
    }
    const Stats& s = soak.stats;
    std::ostringstream out;
    out << "main window: " << s.events << " events, seed " << seed << ": " << s.figures
        << " figures, " << s.steps << " steps (" << s.fastForwards << " fast forwards), "
        << s.stepsBack << " steps back, "
        << s.refusals << " refused presses, " << s.disabledClicks
        << " clicks on disabled step buttons, " << s.pastTheBoard
        << " cells past 24 in the coordinates line (up to " << s.farthestCell << "), at most "
        << s.mostLines << " Parameters lines; known figure exact\n";
    return {true, out.str()};
}

}  // namespace gridwell::soak
