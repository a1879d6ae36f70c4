// The window logic with the page's list of algorithms: a polygon picked vertex by vertex,
// a fill's seed from one click on the board the figure before left, and both opened whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingView.h"
#include "trace/Trace.h"
#include "ui/MainWindowLogic.h"

namespace gridwell {
namespace {

constexpr int kBoardLeft = 13;
constexpr int kBoardTop = 37;
constexpr int kPolygon = 6;
constexpr int kFill4 = 7;
constexpr int kFill8 = 8;
constexpr int kCircle = 2;

// A main window offering every algorithm, as the page's does.
struct Window {
    Window() {
        for (const Algorithm& algorithm : kAlgorithms) algorithm.drawer.SetColor(kDefaultDrawerColour);
        logic.Initialise(kBoardLeft, kBoardTop);
        view.logic = &logic;
    }
    void Press(BoardPoint p) { logic.LeftButtonPressed(kBoardLeft + p.x, kBoardTop + p.y); }
    void Release(BoardPoint p) { logic.LeftButtonReleased(kBoardLeft + p.x, kBoardTop + p.y); }
    void Move(BoardPoint p, unsigned keys = 0) {
        logic.PointerMoved(PointerKeys(keys), kBoardLeft + p.x, kBoardTop + p.y);
    }
    void Click(BoardPoint p) {
        Press(p);
        Release(p);
    }
    void Drag(BoardPoint from, BoardPoint to) {
        Press(from);
        Move(to, PointerKeys::Left);
        Release(to);
    }
    void ToTheEnd() { logic.GoToStep(logic.TotalSteps()); }

    RecordingView view;
    MainWindowLogic logic{view, kAlgorithms};
};

CellPoint CellsOf(BoardPoint p) {
    BoardMapping mapping;
    return {mapping.FractionalCellX(p.x), mapping.FractionalCellY(p.y)};
}

trace::Run Traced(const trace::Request& request) { return trace::RunFigure(request); }

const std::vector<BoardPoint> kNotch{{60, 440}, {260, 440}, {262, 278}, {160, 380}, {58, 281}};

trace::Request NotchRequest() {
    trace::Request request{"scanline-fill", CellsOf(kNotch[0]), CellsOf(kNotch[1])};
    for (const BoardPoint& p : kNotch) request.vertices.push_back(CellsOf(p));
    return request;
}

// Each release adds a vertex, the next edge following the pointer; a press on the first
// vertex closes the polygon and its run is the trace tool's for the same cells.
TEST(PolygonPick, AVertexAReleaseAndAPressOnTheFirstCloses) {
    Window w;
    w.logic.SelectAlgorithm(kPolygon);
    for (const BoardPoint& p : kNotch) w.Click(p);
    EXPECT_EQ(w.logic.state(), BoardState::Picking);
    EXPECT_EQ(w.logic.PolygonPoints(), kNotch);
    w.Move({300, 100});
    // Five edges so far and the one to the pointer, then a marker on each point.
    ASSERT_EQ(w.view.overlays.size(), 5u + 6u);
    EXPECT_EQ(w.view.overlays[4], SceneItem::MakeLine(ScenePen::RubberBand, kNotch[4], {300, 100}));
    EXPECT_FALSE(w.logic.CurrentFigure());

    w.Press({65, 435});  // the first vertex's cell
    ASSERT_EQ(w.logic.state(), BoardState::Running);
    w.Release({65, 435});
    EXPECT_EQ(w.logic.PolygonPoints(), kNotch) << "the release after the closing press adds none";
    const trace::Run traced = Traced(NotchRequest());
    EXPECT_EQ(w.logic.CurrentFigure()->vertices, NotchRequest().vertices);
    EXPECT_EQ(w.logic.TotalSteps(), static_cast<int>(traced.steps.size()));
    w.ToTheEnd();
    EXPECT_EQ(w.logic.grid(), traced.grid);
    EXPECT_EQ(w.view.status, L"Finished\r\n");
    // The closed polygon in the figure's pen.
    EXPECT_EQ(w.view.overlays[4], SceneItem::MakeLine(ScenePen::Figure, kNotch[4], kNotch[0]));
}

TEST(PolygonPick, ADoubleClickEnterOrTheMostVerticesClose) {
    {
        Window w;  // the second click of a double click falls on the last vertex
        w.logic.SelectAlgorithm(kPolygon);
        w.Click({60, 440});
        w.Click({260, 440});
        w.Click({260, 440});
        EXPECT_EQ(w.logic.state(), BoardState::Picking) << "two vertices close nothing";
        EXPECT_EQ(w.logic.PolygonPoints().size(), 2u);
        w.logic.FinishPick();
        EXPECT_EQ(w.logic.state(), BoardState::Picking);
        w.Click({160, 300});
        w.Click({161, 301});
        EXPECT_EQ(w.logic.state(), BoardState::Running);
        EXPECT_EQ(w.logic.PolygonPoints().size(), 3u);
    }
    {
        Window w;
        w.logic.SelectAlgorithm(kPolygon);
        for (const BoardPoint& p : {BoardPoint{60, 440}, {260, 440}, {160, 300}}) w.Click(p);
        w.logic.FinishPick();
        EXPECT_EQ(w.logic.state(), BoardState::Running);
    }
    {
        Window w;
        w.logic.SelectAlgorithm(kPolygon);
        for (int i = 0; i < 32; ++i) w.Click({20 + 14 * (i % 2), 20 + 14 * i});
        EXPECT_EQ(w.logic.state(), BoardState::Running);
        EXPECT_EQ(w.logic.CurrentFigure()->vertices.size(), 32u);
    }
}

TEST(PolygonPick, EscapeOrARightClickDropsIt) {
    for (const bool escape : {true, false}) {
        Window w;
        w.logic.SelectAlgorithm(kPolygon);
        w.Click({60, 440});
        w.Click({260, 440});
        if (escape) w.logic.CancelPick();
        else w.logic.RightButtonPressed();
        EXPECT_EQ(w.logic.state(), BoardState::Idle);
        EXPECT_TRUE(w.logic.PolygonPoints().empty());
        w.Click({100, 100});
        EXPECT_EQ(w.logic.PolygonPoints(), (std::vector<BoardPoint>{{100, 100}}));
    }
    // Enter and Escape pick nothing of the others.
    Window w;
    w.logic.SelectAlgorithm(kCircle);
    w.Press({100, 100});
    w.Move({140, 100}, PointerKeys::Left);
    w.logic.CancelPick();
    w.logic.FinishPick();
    EXPECT_EQ(w.logic.state(), BoardState::Picking);
}

// A circle, then a fill: choosing it draws the circle to its end and keeps its cells, the
// boundary; a click picks the seed, and the fill's run starts on that board.
TEST(FillPick, ChoosingAFillKeepsTheFigureDrawnToItsEndAsItsBoundary) {
    Window w;
    w.logic.SelectAlgorithm(kCircle);
    w.Drag({260, 240}, {400, 220});
    w.logic.NextStepCommand();
    const BoardGrid circle = w.logic.Run().GridAfter(w.logic.TotalSteps());
    w.logic.SelectAlgorithm(kFill8);
    EXPECT_EQ(w.logic.grid(), circle);
    EXPECT_EQ(w.logic.state(), BoardState::Idle);
    EXPECT_FALSE(w.logic.CurrentFigure());

    w.Press({262, 238});
    w.Move({265, 244}, PointerKeys::Left);
    w.Release({265, 244});
    ASSERT_EQ(w.logic.state(), BoardState::Running);
    const Figure& fill = *w.logic.CurrentFigure();
    EXPECT_EQ(fill.first, (CellPoint{12, 12}));
    ASSERT_EQ(fill.over.size(), 1u);
    EXPECT_EQ(fill.over[0].algorithm, kCircle);
    EXPECT_EQ(fill.over[0].from, (BoardPoint{260, 240}));
    EXPECT_EQ(fill.over[0].colour, kDefaultDrawerColour);
    EXPECT_EQ(w.logic.Run().StartBoard(), circle);
    EXPECT_EQ(w.logic.startPoint(), (BoardPoint{260, 240})) << "the seed's marker on its cell";

    trace::Request request{"flood-fill-8", {12, 12}, {12, 12}};
    request.over.push_back({"bresenham-circle", CellsOf({260, 240}), CellsOf({400, 220})});
    const trace::Run traced = Traced(request);
    EXPECT_EQ(w.logic.TotalSteps(), static_cast<int>(traced.steps.size()));
    w.ToTheEnd();
    EXPECT_EQ(w.logic.grid(), traced.grid);
    w.logic.StepBack();
    EXPECT_EQ(w.logic.grid(), trace::GridAfter(traced, w.logic.TotalSteps() - 1));

    // Another fill starts again from the boundary; a press while one runs is refused.
    w.Press({30, 30});
    EXPECT_EQ(w.view.status, L"Please Right Click Mouse or Click the [Clear] Button first.");
    w.logic.SelectAlgorithm(kFill4);
    EXPECT_EQ(w.logic.grid(), circle);
    w.Click({30, 470});
    EXPECT_EQ(w.logic.CurrentFigure()->over, fill.over);
    // Any other algorithm empties the board, as ever.
    w.logic.SelectAlgorithm(kCircle);
    EXPECT_EQ(w.logic.grid().LitCount(), 0);
    w.logic.SelectAlgorithm(kFill4);
    EXPECT_EQ(w.logic.grid().LitCount(), 0);
}

TEST(FillPick, APressAndReleaseOnTwoCellsPickNoSeed) {
    Window w;
    w.logic.SelectAlgorithm(kCircle);
    w.Drag({260, 240}, {400, 220});
    w.logic.SelectAlgorithm(kFill4);
    const BoardGrid boundary = w.logic.grid();
    w.Drag({100, 100}, {140, 100});
    EXPECT_EQ(w.logic.state(), BoardState::Idle);
    EXPECT_FALSE(w.logic.CurrentFigure());
    EXPECT_EQ(w.logic.grid(), boundary);
    w.logic.ClearCommand();
    w.Click({100, 100});
    EXPECT_TRUE(w.logic.CurrentFigure()->over.empty());
    EXPECT_EQ(w.logic.TotalSteps(), kGridCells * kGridCells + 1) << "an empty board fills whole";
}

// Opening a fill is drawing its figure to the end, choosing the fill and clicking the seed;
// the board before goes whatever it held.
TEST(FillPick, OpeningAFillIsDoingItByHand) {
    Window byHand;
    byHand.logic.SelectAlgorithm(kCircle);
    byHand.logic.SetDrawingColour(0x00FF00);
    byHand.Drag({260, 240}, {400, 220});
    byHand.logic.SelectAlgorithm(kFill4);
    byHand.logic.SetDrawingColour(0xFF0000);
    byHand.Click({262, 238});
    byHand.logic.GoToStep(30);

    Window opened;
    opened.logic.SelectAlgorithm(kPolygon);
    for (const BoardPoint& p : kNotch) opened.Click(p);
    FigureOrder circle{kCircle, 0x00FF00, false, {260, 240}, {400, 220}, {}, {}, 0, {}, {}};
    FigureOrder fill{kFill4, 0xFF0000, true, {}, {}, {12, 12}, {12, 12}, 30, {}, {circle}};
    ASSERT_TRUE(opened.logic.OpenFigure(fill));
    EXPECT_EQ(opened.logic.algorithm(), kFill4);
    EXPECT_EQ(opened.logic.grid(), byHand.logic.grid());
    EXPECT_EQ(opened.view.parameters, byHand.view.parameters);
    EXPECT_EQ(opened.logic.CurrentFigure()->over[0].colour, 0x00FF00u);

    // A polygon by its cells; one that would take too many steps changes nothing.
    FigureOrder notch{kPolygon, kDefaultDrawerColour, true, {}, {}, {}, {}, 8, NotchRequest().vertices, {}};
    notch.first = notch.vertices[0];
    notch.second = notch.vertices[1];
    ASSERT_TRUE(opened.logic.OpenFigure(notch));
    EXPECT_EQ(opened.logic.grid(), trace::GridAfter(Traced(NotchRequest()), 8));
    EXPECT_EQ(opened.logic.PolygonPoints(), kNotch) << "the pixels nearest the cells";
    FigureOrder tall = notch;
    tall.vertices[2].y = 500000;
    opened.view.calls.clear();
    EXPECT_FALSE(opened.logic.OpenFigure(tall));
    EXPECT_TRUE(opened.view.calls.empty());
}

TEST(PolygonPick, TheDesktopsListHasOnlyTheFive) {
    RecordingView view;
    MainWindowLogic logic(view);
    logic.Initialise(0, 0);
    ASSERT_EQ(logic.Algorithms().size(), 5u);
    logic.SelectAlgorithm(4);
    logic.SelectAlgorithm(kPolygon);
    EXPECT_EQ(logic.algorithm(), 4);
    EXPECT_EQ(logic.shapeKind(), ShapeKind::Ellipse);
}

}  // namespace
}  // namespace gridwell
