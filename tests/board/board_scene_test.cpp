// What the board draws above its cells, state by state, as the one list of drawings that
// the window, the web page and the trace tool's pictures all play.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "board/BoardScene.h"
#include "tests/ui/RecordingView.h"
#include "ui/MainWindowLogic.h"

namespace gridwell {

void PrintTo(const SceneItem& item, std::ostream* os) {
    constexpr const char* kinds[] = {"Line", "Circle", "Ellipse", "Marker"};
    *os << kinds[item.kind] << (item.pen == ScenePen::Figure ? " figure" : " rubber band") << " ("
        << item.a.x << ',' << item.a.y << ")-(" << item.b.x << ',' << item.b.y << ") r "
        << item.radius << " style " << static_cast<int>(item.style) << " \"";
    for (wchar_t c : item.label) *os << static_cast<char>(c);
    *os << '"';
}

namespace {

constexpr int kLeft = 7;
constexpr int kTop = 11;
constexpr unsigned kLeftButton = 0x0001;

constexpr auto Line = SceneItem::MakeLine;
constexpr auto Circle = SceneItem::MakeCircle;
constexpr auto Ellipse = SceneItem::MakeEllipse;
SceneItem Marker(BoardPoint at, MarkerStyle style, const wchar_t* label) {
    return SceneItem::MakeMarker(at, style, label);
}

struct Board {
    explicit Board(int algorithm) {
        logic.Initialise(kLeft, kTop);
        view.renderer = &logic;
        logic.SelectAlgorithm(algorithm);
    }
    void Drag(BoardPoint from, BoardPoint to) {
        logic.LeftButtonPressed(kLeft + from.x, kTop + from.y);
        logic.PointerMoved(kLeftButton, kLeft + to.x, kTop + to.y);
    }
    void Hover(BoardPoint at) { logic.PointerMoved(0, kLeft + at.x, kTop + at.y); }
    RecordingView view;
    MainWindowLogic logic{view};
};

TEST(BoardScene, IdleShowsTheHoverMarkerOnlyWhileThePointerIsOnTheBoard) {
    Board board(0);
    EXPECT_EQ(ComposeOverlays(board.logic, false), Overlays{});
    EXPECT_EQ(ComposeOverlays(board.logic, true),
              (Overlays{Marker({24, 24}, MarkerStyle::Plain, L"(0,23) ")}));
    board.Hover({250, 250});
    EXPECT_EQ(ComposeOverlays(board.logic, true),
              (Overlays{Marker({250, 250}, MarkerStyle::Plain, L"(12,12) ")}));
}

TEST(BoardScene, PickingDrawsTheRubberBandOfTheShape) {
    const struct {
        int algorithm;
        BoardPoint to;
        const wchar_t* endLabel;
        Overlays figure;
    } cases[] = {
        {1, {130, 100}, L"(6,19) ", {Line(ScenePen::RubberBand, {100, 100}, {130, 100})}},
        // r 30 is 1.5 cells, shown as 2; r 29 as 1.
        {2, {130, 100}, L"(6,19) ",
         {Line(ScenePen::RubberBand, {100, 100}, {130, 100}),
          Circle(ScenePen::RubberBand, {100, 100}, 30),
          Marker({115, 100}, MarkerStyle::Radius, L"R: 2 ")}},
        {3, {129, 100}, L"(5,19) ",
         {Line(ScenePen::RubberBand, {100, 100}, {129, 100}),
          Circle(ScenePen::RubberBand, {100, 100}, 29),
          Marker({114, 100}, MarkerStyle::Radius, L"R: 1 ")}},
        {4, {160, 40}, L"(7,22) ", {Ellipse(ScenePen::RubberBand, {100, 100}, {160, 40})}},
    };
    for (const auto& c : cases) {
        Board board(c.algorithm);
        board.Drag({100, 100}, c.to);
        Overlays expected = c.figure;
        expected.push_back(Marker({100, 100}, MarkerStyle::Start, L"(4,19) "));
        expected.push_back(Marker(c.to, MarkerStyle::Plain, c.endLabel));
        EXPECT_EQ(ComposeOverlays(board.logic, true), expected) << c.algorithm;
        EXPECT_EQ(board.logic.state(), BoardState::Picking);
    }
}

TEST(BoardScene, TheFirstPictureAfterAPickStartsTheRunOnce) {
    Board board(0);
    board.Drag({66, 398}, {234, 322});
    board.logic.LeftButtonReleased(kLeft + 234, kTop + 322);  // the view's redraw starts it
    EXPECT_EQ(board.logic.state(), BoardState::Running);
    EXPECT_EQ(board.view.parameters, (std::vector<std::wstring>{L"[Init]:dx:8.40, dy:0.45, Length:09"}));

    Board picked(0);
    picked.view.renderer = nullptr;  // leave Picked for the composition below
    picked.Drag({66, 398}, {234, 322});
    picked.logic.LeftButtonReleased(kLeft + 234, kTop + 322);
    ASSERT_EQ(picked.logic.state(), BoardState::Picked);
    const Overlays first = ComposeOverlays(picked.logic, false);
    EXPECT_EQ(picked.logic.state(), BoardState::Running);
    EXPECT_EQ(first, ComposeOverlays(picked.logic, false));
    EXPECT_EQ(picked.view.parameters.size(), 1u);
}

TEST(BoardScene, RunningShowsTheIdealFigureBetweenTheDrawersRoundedPoints) {
    // A line keeps its dragged points and adds the drawer's line between rounded ends,
    // DDA from (2.3, 4.1) to (10.7, 7.9): start (2, 3.96), end (11, 8.04).
    Board line(0);
    line.Drag({66, 398}, {234, 322});
    line.logic.LeftButtonReleased(kLeft + 234, kTop + 322);
    EXPECT_EQ(ComposeOverlays(line.logic, true),
              (Overlays{Line(ScenePen::RubberBand, {66, 398}, {234, 322}),
                        Line(ScenePen::Figure, {60, 400}, {240, 320}),
                        Marker({66, 398}, MarkerStyle::Start, L"(2,4) "),
                        Marker({234, 322}, MarkerStyle::Plain, L"(11,8) "),
                        Marker({234, 322}, MarkerStyle::Plain, L"(11,8) ")}));

    // A circle's points go onto its centre and its top, radius 5 cells around (12, 12).
    Board circle(2);
    circle.Drag({260, 240}, {360, 240});
    circle.logic.LeftButtonReleased(kLeft + 360, kTop + 240);
    EXPECT_EQ(ComposeOverlays(circle.logic, false),
              (Overlays{Line(ScenePen::Figure, {260, 240}, {260, 140}),
                        Circle(ScenePen::Figure, {260, 240}, 100),
                        Marker({260, 190}, MarkerStyle::Radius, L"R: 5 "),
                        Marker({260, 240}, MarkerStyle::Start, L"(12,12) "),
                        Marker({260, 140}, MarkerStyle::Plain, L"(12,17) ")}));
    EXPECT_EQ(circle.logic.startPoint(), (BoardPoint{260, 240}));
    EXPECT_EQ(circle.logic.endPoint(), (BoardPoint{260, 140}));

    // The ellipse's box from the drawer's corners (5, 6) and (15, 12).
    Board ellipse(4);
    ellipse.Drag({121, 359}, {319, 241});
    ellipse.logic.LeftButtonReleased(kLeft + 319, kTop + 241);
    EXPECT_EQ(ComposeOverlays(ellipse.logic, false),
              (Overlays{Ellipse(ScenePen::Figure, {120, 360}, {320, 240}),
                        Marker({120, 360}, MarkerStyle::Start, L"(5,6) "),
                        Marker({320, 240}, MarkerStyle::Plain, L"(15,12) ")}));
}

TEST(BoardScene, CellDiscsAreCentredOnTheGridIntersections) {
    BoardMapping mapping;
    const PixelBox topLeft = CellDisc(0, 0, mapping);
    EXPECT_EQ((std::array{topLeft.left, topLeft.top, topLeft.right, topLeft.bottom}),
              (std::array{10, -10, 30, 10}));
    const PixelBox bottomRight = CellDisc(24, 24, mapping);
    EXPECT_EQ((std::array{bottomRight.left, bottomRight.top, bottomRight.right, bottomRight.bottom}),
              (std::array{490, 470, 510, 490}));
}

}  // namespace
}  // namespace gridwell
