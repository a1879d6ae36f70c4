// What the board draws above its cells, state by state, as the one list of drawings that
// the window, the web page and the trace tool's pictures all play.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "board/BoardScene.h"

namespace gridwell {

// GoogleTest finds this through argument-dependent lookup when an expectation fails. Lookup of
// that kind does not see into an unnamed namespace, so the function has to stand outside the one
// below.
void PrintTo(const SceneItem& item, std::ostream* os) {
    // Indexed by item.kind, so the names must keep the order of the kinds' values.
    constexpr const char* kinds[] = {"Line", "Circle", "Ellipse", "Marker"};
    *os << kinds[item.kind] << (item.pen == ScenePen::Figure ? " figure" : " rubber band") << " ("
        << item.a.x << ',' << item.a.y << ")-(" << item.b.x << ',' << item.b.y << ") r "
        << item.radius << " style " << static_cast<int>(item.style) << " \"";
    // Each character is narrowed on its own, which is enough for the plain ASCII labels used here.
    for (wchar_t c : item.label) *os << static_cast<char>(c);
    *os << '"';
}

namespace {

constexpr auto Line = SceneItem::MakeLine;
constexpr auto Circle = SceneItem::MakeCircle;
constexpr auto Ellipse = SceneItem::MakeEllipse;
SceneItem Marker(BoardPoint at, MarkerStyle style, const wchar_t* label) {
    return SceneItem::MakeMarker(at, style, label);
}

// Builds a snapshot with the cursor placed on the end point. The figure's points are in cells,
// while start and end are in pixels; only the running cases below pass them.
BoardSnapshot Board(BoardState state, ShapeKind shape, BoardPoint start, BoardPoint end,
                    CellPoint figureStart = {}, CellPoint figureEnd = {}) {
    BoardSnapshot board;
    board.state = state;
    board.shape = shape;
    board.start = start;
    board.end = end;
    board.cursor = end;
    board.figureStart = figureStart;
    board.figureEnd = figureEnd;
    return board;
}

// The second case puts start at (250, 250) and both end and cursor at (24, 24), which shows that
// the hover marker follows start. Its label is the nearest cell: (250 - 20) / 20 = 11.5 gives 12,
// and (480 - 250) / 20 = 11.5 gives 12 as well.
TEST(BoardScene, IdleShowsTheHoverMarkerOnlyWhileThePointerIsOnTheBoard) {
    const BoardSnapshot reset = Board(BoardState::Idle, ShapeKind::Line, {24, 24}, {24, 24});
    EXPECT_EQ(ComposeOverlays(reset, false), Overlays{});
    EXPECT_EQ(ComposeOverlays(reset, true),
              (Overlays{Marker({24, 24}, MarkerStyle::Plain, L"(0,23) ")}));
    const BoardSnapshot hover = Board(BoardState::Idle, ShapeKind::Line, {250, 250}, {24, 24});
    EXPECT_EQ(ComposeOverlays(hover, true),
              (Overlays{Marker({250, 250}, MarkerStyle::Plain, L"(12,12) ")}));
}

TEST(BoardScene, PickingDrawsTheRubberBandOfTheShape) {
    // Each case lists just the drawings particular to its shape; the two end markers are added in
    // the loop. The radius marker sits halfway along the radius in whole pixels: 100 and 129 give
    // 114. The ellipse has neither a radius line nor a radius marker.
    const struct {
        ShapeKind shape;
        BoardPoint to;
        const wchar_t* endLabel;
        Overlays figure;
    } cases[] = {
        {ShapeKind::Line, {130, 100}, L"(6,19) ",
         {Line(ScenePen::RubberBand, {100, 100}, {130, 100})}},
        // r 30 is 1.5 cells, shown as 2; r 29 as 1.
        {ShapeKind::Circle, {130, 100}, L"(6,19) ",
         {Line(ScenePen::RubberBand, {100, 100}, {130, 100}),
          Circle(ScenePen::RubberBand, {100, 100}, 30),
          Marker({115, 100}, MarkerStyle::Radius, L"R: 2 ")}},
        {ShapeKind::Circle, {129, 100}, L"(5,19) ",
         {Line(ScenePen::RubberBand, {100, 100}, {129, 100}),
          Circle(ScenePen::RubberBand, {100, 100}, 29),
          Marker({114, 100}, MarkerStyle::Radius, L"R: 1 ")}},
        {ShapeKind::Ellipse, {160, 40}, L"(7,22) ",
         {Ellipse(ScenePen::RubberBand, {100, 100}, {160, 40})}},
    };
    for (const auto& c : cases) {
        // The figure comes first and the markers after it, start before end. The order is part of
        // what is compared, since the list is played from front to back.
        Overlays expected = c.figure;
        expected.push_back(Marker({100, 100}, MarkerStyle::Start, L"(4,19) "));
        expected.push_back(Marker(c.to, MarkerStyle::Plain, c.endLabel));
        // Picking does not mark the pointer.
        EXPECT_EQ(ComposeOverlays(Board(BoardState::Picking, c.shape, {100, 100}, c.to), true),
                  expected);
    }
}

// The pointer is on the board here and both points are set, yet neither a marker nor a rubber band
// is expected.
TEST(BoardScene, PickedShowsNothingAboveTheCells) {
    EXPECT_EQ(ComposeOverlays(Board(BoardState::Picked, ShapeKind::Circle, {100, 100}, {130, 100}),
                              true),
              Overlays{});
}

// The figure's ends are turned into pixels at cell centres: (2, 3.96) belongs to cell (2, 4), at
// pixel (60, 400). The line case passes true for the pointer and expects two equal markers at its
// end, where the cursor is too; the circle and ellipse cases pass false and expect one. The
// circle's radius of 5 cells becomes 5 * 20 = 100 pixels.
TEST(BoardScene, RunningShowsTheIdealFigureBetweenTheDrawersRoundedPoints) {
    // A line keeps its dragged points and adds the drawer's line between rounded ends,
    // DDA from (2.3, 4.1) to (10.7, 7.9): start (2, 3.96), end (11, 8.04).
    EXPECT_EQ(ComposeOverlays(Board(BoardState::Running, ShapeKind::Line, {66, 398}, {234, 322},
                                    {2.0f, 3.96f}, {11.0f, 8.04f}),
                              true),
              (Overlays{Line(ScenePen::RubberBand, {66, 398}, {234, 322}),
                        Line(ScenePen::Figure, {60, 400}, {240, 320}),
                        Marker({66, 398}, MarkerStyle::Start, L"(2,4) "),
                        Marker({234, 322}, MarkerStyle::Plain, L"(11,8) "),
                        Marker({234, 322}, MarkerStyle::Plain, L"(11,8) ")}));

    // A circle round (12, 12) with radius 5 cells, its points already on the centre and
    // the top.
    EXPECT_EQ(ComposeOverlays(Board(BoardState::Running, ShapeKind::Circle, {260, 240},
                                    {260, 140}, {12, 12}, {12, 17}),
                              false),
              (Overlays{Line(ScenePen::Figure, {260, 240}, {260, 140}),
                        Circle(ScenePen::Figure, {260, 240}, 100),
                        Marker({260, 190}, MarkerStyle::Radius, L"R: 5 "),
                        Marker({260, 240}, MarkerStyle::Start, L"(12,12) "),
                        Marker({260, 140}, MarkerStyle::Plain, L"(12,17) ")}));

    // The ellipse's box from the drawer's corners (5, 6) and (15, 12).
    EXPECT_EQ(ComposeOverlays(Board(BoardState::Running, ShapeKind::Ellipse, {120, 360},
                                    {320, 240}, {5, 6}, {15, 12}),
                              false),
              (Overlays{Ellipse(ScenePen::Figure, {120, 360}, {320, 240}),
                        Marker({120, 360}, MarkerStyle::Start, L"(5,6) "),
                        Marker({320, 240}, MarkerStyle::Plain, L"(15,12) ")}));
}

// A mapping without a SetBoardSize call already has cells of 20 pixels, so a disc reaches 10
// pixels to each side of its centre. Cell (0, 24) is centred on pixel (20, 0) and cell (24, 0) on
// (500, 480), so these discs reach past the board's edge.
TEST(BoardScene, CellDiscsAreCentredOnTheGridIntersections) {
    BoardMapping mapping;
    const PixelBox topLeft = CellDisc(0, 24, mapping);
    EXPECT_EQ((std::array{topLeft.left, topLeft.top, topLeft.right, topLeft.bottom}),
              (std::array{10, -10, 30, 10}));
    const PixelBox bottomRight = CellDisc(24, 0, mapping);
    EXPECT_EQ((std::array{bottomRight.left, bottomRight.top, bottomRight.right, bottomRight.bottom}),
              (std::array{490, 470, 510, 490}));
}

}  // namespace
}  // namespace gridwell
