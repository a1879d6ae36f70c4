// The board's picture, read back pixel by pixel from the board buffer: grid, lit cells,
// markers, rubber bands and ideal figures; and no GDI object left behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "win32/BoardRenderer.h"
#include "win32/framework/Gdi.h"
#include "res/resource.h"
#include "tests/support/RecordingView.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"

namespace gridwell {
namespace {

// Feeds pointer input and commands to a MainWindowLogic, has a BoardRenderer draw the resulting
// state, and compares the pixels with computed geometry, with a label drawn separately or with the
// picture of a new renderer. The BoardPicture fixture holds the window, logic, renderer and target
// canvas, and its helpers convert board points to client and screen coordinates. A change of state
// shows in Pixel and Count only after a Render. Drawing also moves the state on, since a render in
// Picked starts the run, so the number and order of renders matter. The last tests count GDI
// objects.
constexpr COLORREF kGrey = kGridLineColour;
constexpr PointerKeys kLeftButton{PointerKeys::Left};
// Positions in the algorithm list, as SelectAlgorithm takes them; FigureDistance chooses its
// formula by the same numbers.
constexpr int kCircleAlgorithm = 3;  // "Circule:Mid-Point"
constexpr int kEllipseAlgorithm = 4;
constexpr int kLineAlgorithm = 1;  // "Line:Bresenham"

// A 32-bit bitmap in its own memory DC, to draw into and read back.
class Canvas {
public:
    Canvas(int width, int height)
        : dc(nullptr), bitmap(MakeBitmap(width, height)), keep(dc.get(), bitmap.get()) {}
    HDC get() const { return dc.get(); }

private:
    static HBITMAP MakeBitmap(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height asks for a top-down bitmap, with its first row at the top.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // The address of the pixels is dropped, since the canvas is read back with GetPixel
        // through its DC.
        return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    // Keep this order of members. They are built from top to bottom and destroyed in reverse, so
    // the selection goes before the bitmap and the DC it refers to.
    gdi::MemoryDC dc;
    gdi::Bitmap bitmap;
    gdi::Selection keep;
};

// A label drawn on its own as the board draws it: white 7-point Small Fonts on `colour`.
struct LabelImage {
    SIZE size{};
    // Row by row from the top: pixel (x, y) is at y * size.cx + x, which LabelShows relies on.
    std::vector<COLORREF> pixels;
};

// The expected label comes from GDI itself, so a comparison holds whichever glyphs the system
// supplies for the font name. The text must fit into 200 by 50 pixels, because GetPixel gives
// CLR_INVALID beyond the bitmap.
LabelImage DrawLabelAlone(const std::wstring& text, COLORREF colour) {
    Canvas canvas(200, 50);
    // Converts points, 72 to the inch, to pixels; the minus sign asks for character height instead
    // of cell height. At 96 dpi, 7 * 96 / 72 = 9.33 rounds to 9 and gives -9.
    const int height = -MulDiv(7, GetDeviceCaps(canvas.get(), LOGPIXELSY), 72);
    gdi::Font font(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, L"Small Fonts"));
    gdi::Selection selected(canvas.get(), font.get());
    SetTextColor(canvas.get(), kWhite);
    // A new DC has an opaque background mode, so TextOutW also fills the space around the glyphs
    // with this colour.
    SetBkColor(canvas.get(), colour);
    LabelImage label;
    GetTextExtentPoint32W(canvas.get(), text.c_str(), static_cast<int>(text.size()), &label.size);
    TextOutW(canvas.get(), 0, 0, text.c_str(), static_cast<int>(text.size()));
    for (int y = 0; y < label.size.cy; ++y)
        for (int x = 0; x < label.size.cx; ++x)
            label.pixels.push_back(GetPixel(canvas.get(), x, y));
    return label;
}

// Projects the point onto the line through a and b and clamps the position t to the segment. For a
// = (0, 0), b = (10, 0) and the point (13, 4), t is 1.3, becomes 1, and the distance is hypot(3,
// 4) = 5. A segment of length zero gives the distance to a.
double SegmentDistance(double x, double y, BoardPoint a, BoardPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 == 0 ? 0 : ((x - a.x) * dx + (y - a.y) * dy) / length2;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// Distance to the outline of the ellipse that GDI inscribes in the box of two corners.
double EllipseDistance(double x, double y, BoardPoint corner, BoardPoint opposite) {
    // GDI leaves out the right and bottom edges of the box, hence the - 1. Corners at x = 91 and
    // 388 cover the pixels 91 to 387, so cx is 239 and a is 148.
    const double cx = (corner.x + opposite.x - 1) / 2.0, cy = (corner.y + opposite.y - 1) / 2.0;
    const double a = std::abs(opposite.x - corner.x - 1) / 2.0;
    const double b = std::abs(opposite.y - corner.y - 1) / 2.0;
    const double u = (x - cx) / a, v = (y - cy) / b;
    // f is 0 on the outline, and f divided by its gradient approximates the distance in pixels.
    // With a = 148, a point 150 to the right of the centre has f = 0.0272 and a gradient of
    // 0.0137, which gives about 1.99 for a true distance of 2.
    const double f = u * u + v * v - 1;
    const double gradient = std::hypot(2 * u / a, 2 * v / b);
    // The gradient vanishes only at the centre, where the division would be by zero.
    return gradient == 0 ? a : std::abs(f) / gradient;
}

using Distance = std::function<double(double x, double y)>;

class BoardPicture : public ::testing::Test {
protected:
    // Where the board sits in the window's client area.
    static constexpr int kLeft = 30;
    static constexpr int kTop = 40;

    void SetUp() override {
        window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 200, 100, 600, 600, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        logic.Initialise(kLeft, kTop);
        renderer.CreateBoardBuffers(ScreenBoard{kLeft, kTop, kDefaultDpi});
        renderer.CreateLabelFont();
        PointerOffBoard();
    }
    void TearDown() override {
        renderer.DestroyBoardBuffers();
        DestroyWindow(window);
    }

    void PointerAt(BoardPoint p) {
        pointer = {kLeft + p.x, kTop + p.y};
        ClientToScreen(window, &pointer);
        test::PlacePointer(pointer.x, pointer.y);
    }
    void PointerOffBoard() { PointerAt({-20, -20}); }

    // Moves the system's pointer and also informs the logic: the first decides whether the pointer
    // counts as on the board, the second supplies the point that gets the marker.
    void Hover(BoardPoint p) {
        PointerAt(p);
        logic.PointerMoved(PointerKeys(), kLeft + p.x, kTop + p.y);
    }
    // Presses on `from` and drags to `to` with the algorithm of the list's `index`.
    void Drag(int algorithm, BoardPoint from, BoardPoint to) {
        logic.SelectAlgorithm(algorithm);
        logic.LeftButtonPressed(kLeft + from.x, kTop + from.y);
        // The button stays down, so the logic remains in Picking. The system's pointer is not
        // moved here.
        logic.PointerMoved(kLeftButton, kLeft + to.x, kTop + to.y);
    }
    // Releasing the button leads only to Picked; the run starts with the next Render.
    void Pick(int algorithm, BoardPoint from, BoardPoint to) {
        Drag(algorithm, from, to);
        logic.LeftButtonReleased(kLeft + to.x, kTop + to.y);
    }

    void Render() { RenderWith(renderer); }
    void RenderWith(BoardRenderer& drawing) {
        test::DrawWithPointerAt(pointer, [&] {
            drawing.RenderBoard(window, target.get(), logic);
            GdiFlush();
        });
    }
    // Straight from the buffer: rows bottom-up, each pixel 0x00RRGGBB.
    COLORREF Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= kBoardPixels || y >= kBoardPixels) return CLR_INVALID;
        const std::uint32_t v = renderer.Pixels()[(kBoardPixels - 1 - y) * kBoardPixels + x];
        return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    }
    COLORREF Pixel(BoardPoint p) const { return Pixel(p.x, p.y); }

    int Count(COLORREF colour, const std::function<bool(int, int)>& where) const {
        int count = 0;
        for (int y = 0; y < kBoardPixels; ++y)
            for (int x = 0; x < kBoardPixels; ++x)
                if (where(x, y) && Pixel(x, y) == colour) ++count;
        return count;
    }
    int CountAll(COLORREF colour) const {
        return Count(colour, [](int, int) { return true; });
    }
    // Every pixel in `colour` lies on the figure, and the figure shows in at least
    // `coverage` of its `length` pixels (dotted pens and the labels over it leave gaps).
    void ExpectFigure(COLORREF colour, const Distance& distance, double length, double coverage) {
        // GDI's arcs may stray up to about 1.6 pixels from the true circle.
        const int away = Count(colour, [&](int x, int y) { return distance(x, y) > 2.0; });
        const int on = Count(colour, [&](int x, int y) { return distance(x, y) <= 2.0; });
        EXPECT_EQ(away, 0) << "pixels off the figure";
        // Only a lower bound, because the band reaches 2 pixels to either side of the figure and a
        // stroke may cover more than `length` pixels.
        EXPECT_GE(on, coverage * length) << "of about " << length << " figure pixels";
    }
    void ExpectCross(BoardPoint p) const {
        // The two diagonals of five pixels share their centre, so a whole cross has 9 pixels. The
        // checks after the loop make sure that the arms end there.
        for (int d = -2; d <= 2; ++d) {
            EXPECT_EQ(Pixel(p.x + d, p.y + d), kMarkerCrossColour) << d;
            EXPECT_EQ(Pixel(p.x - d, p.y + d), kMarkerCrossColour) << d;
        }
        EXPECT_NE(Pixel(p.x + 3, p.y + 3), kMarkerCrossColour);
        EXPECT_NE(Pixel(p.x - 3, p.y + 3), kMarkerCrossColour);
        EXPECT_NE(Pixel(p.x, p.y - 1), kMarkerCrossColour);
    }
    // The label above `p` is exactly `text` in white on `colour`.
    bool LabelShows(BoardPoint p, const std::wstring& text, COLORREF colour) const {
        const LabelImage label = DrawLabelAlone(text, colour);
        // The label is centred on the point and ends 3 rows clear of it: its last row is p.y - 4,
        // while the cross begins at p.y - 2, so a marker does not touch its own label.
        const int left = p.x - label.size.cx / 2;
        const int top = p.y - label.size.cy - 3;
        for (int y = 0; y < label.size.cy; ++y)
            for (int x = 0; x < label.size.cx; ++x)
                if (Pixel(left + x, top + y) != label.pixels[y * label.size.cx + x] &&
                    Pixel(left + x, top + y) != kMarkerCrossColour) {  // a later marker's cross
                    return false;
                }
        return true;
    }

    HWND window = nullptr;
    POINT pointer{};  // where the pointer was put, in screen pixels
    RecordingView view;
    // Built with `view`, which therefore has to stay declared above it.
    MainWindowLogic logic{view};
    BoardRenderer renderer;
    // Room on the right for the colour swatch.
    static constexpr int kCanvasWidth = kLeft + kBoardPixels + 70;
    static constexpr int kCanvasHeight = kTop + kBoardPixels + 20;
    Canvas target{kCanvasWidth, kCanvasHeight};
};

TEST_F(BoardPicture, EmptyBoardShowsDottedGridLinesAt20To480Only) {
    Render();
    // Grey is tallied by row and by column. A grid line fills about half of its own row, while a
    // row between the lines only meets the 24 lines of the other direction and collects at most
    // 24.
    std::vector<int> greyInRow(kBoardPixels), greyInColumn(kBoardPixels);
    int others = 0;
    for (int y = 0; y < kBoardPixels; ++y) {
        for (int x = 0; x < kBoardPixels; ++x) {
            const COLORREF c = Pixel(x, y);
            if (c == kGrey)
                ++greyInRow[y], ++greyInColumn[x];
            else if (c != kWhite)
                ++others;
        }
    }
    std::vector<int> rows, columns, expected;
    for (int i = 0; i < kBoardPixels; ++i) {
        // A dotted line fills about half its row; crossing lines add only a few dots.
        if (greyInRow[i] > 100) rows.push_back(i);
        if (greyInColumn[i] > 100) columns.push_back(i);
        EXPECT_LT(greyInRow[i], 400) << "dotted, row " << i;
    }
    for (int i = 20; i <= 480; i += 20) expected.push_back(i);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(others, 0) << "only white and grey";
}

// The page and the trace tool's pictures draw dotted lines in runs of kDottedRun, which
// must be what the program's PS_DOT pen draws: along a grid line, from its start, runs of
// grey and white by turns (the crossing lines aside).
TEST_F(BoardPicture, DottedLinesAreRunsOfTheScenesLength) {
    Render();
    for (int x = 0; x < kBoardPixels; ++x) {
        // At these positions a crossing line may put its own dot into a gap.
        if (x % 20 == 0) continue;
        // With a run of 3, for example, x = 0 to 2 divides to 0 and is grey, 3 to 5 divides to 1
        // and is white, and 6 begins the next grey run.
        const bool drawn = (x / kDottedRun) % 2 == 0;
        EXPECT_EQ(Pixel(x, 40), drawn ? kGrey : kWhite) << "x " << x;
        EXPECT_EQ(Pixel(40, x), drawn ? kGrey : kWhite) << "y " << x;
    }
}

TEST_F(BoardPicture, ReachesTheTargetAtTheBoardsCorner) {
    // Cell y counts upwards, so cell (0, 23) is centred near the top left, on pixel (20, 20). The
    // four points are opposite corners of the board, that centre and a point on the disc.
    logic.PlotCell(0, 23, 0x00FF00);
    Render();
    for (BoardPoint p :
         {BoardPoint{0, 0}, BoardPoint{20, 20}, BoardPoint{25, 20}, BoardPoint{499, 499}})
        EXPECT_EQ(GetPixel(target.get(), kLeft + p.x, kTop + p.y), Pixel(p)) << p.x << "," << p.y;
    // Comparing buffer and target alone would also succeed if the cell were missing from both.
    EXPECT_EQ(GetPixel(target.get(), kLeft + 20, kTop + 20), 0x00FF00u);
}

struct LitCellCase {
    int x, y;
    COLORREF colour;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second Test base
// beside the one from BoardPicture.
class LitCell : public BoardPicture, public ::testing::WithParamInterface<LitCellCase> {};

TEST_P(LitCell, IsACircleOnTheCellCentreWithABlackOutline) {
    const LitCellCase cell = GetParam();
    logic.PlotCell(cell.x, cell.y, cell.colour);
    Render();
    const BoardPoint c{logic.mapping().CellPixelX(cell.x), logic.mapping().CellPixelY(cell.y)};
    // Diameter 20: the pixels from c - 10 to c + 9 on each axis.
    auto distance = [&](int x, int y) { return std::hypot(x + 0.5 - c.x, y + 0.5 - c.y); };
    const int fill = CountAll(cell.colour);
    // Distances are measured from pixel centres, because an even diameter puts the disc's centre
    // on a corner between pixels: c - 10 and c + 9 are both 9.5 away.
    EXPECT_EQ(Count(cell.colour, [&](int x, int y) { return distance(x, y) >= 9.5; }), 0);
    EXPECT_GT(Count(0x000000,
                    [&](int x, int y) { return distance(x, y) > 8.5 && distance(x, y) < 10.5; }),
              0);
    EXPECT_EQ(
        Count(0x000000, [&](int x, int y) { return distance(x, y) < 8 || distance(x, y) > 11; }),
        0);
    // All of it inside the board, half on the right or top edge, a quarter in the corner;
    // the quarter below and left of the centre always shows.
    const int quarter = Count(cell.colour, [&](int x, int y) { return x < c.x && y >= c.y; });
    // A cell in column 24 is centred at the right end, just past the last pixel, and loses its
    // right half; one in row 24 is centred on y = 0 and loses its upper half. Cell (24, 5) thus
    // shows 1 * 2 = 2 quarters and cell (24, 24) shows 1.
    const int visibleQuarters = (c.x < kBoardPixels ? 2 : 1) * (c.y > 0 ? 2 : 1);
    EXPECT_NEAR(fill, quarter * visibleQuarters, visibleQuarters);
    // Keeps the comparison of quarters from succeeding with little or no fill.
    EXPECT_GT(quarter, 40);
    EXPECT_EQ(Pixel(c.x - 5, c.y + 5), cell.colour);
}

INSTANTIATE_TEST_SUITE_P(Cells, LitCell,
                         ::testing::Values(LitCellCase{5, 7, 0x2040E0}, LitCellCase{0, 0, 0x11AA22},
                                           LitCellCase{24, 5, 0xAA3377},
                                           LitCellCase{3, 24, 0x33AACC},
                                           LitCellCase{24, 24, 0x7788FF}));

// Black is the colour value 0, which must not be confused with a cell that is not lit.
TEST_F(BoardPicture, BlackCellIsDrawnAndUnlitCellIsNot) {
    const BoardPoint centre{logic.mapping().CellPixelX(10), logic.mapping().CellPixelY(10)};
    Render();
    EXPECT_EQ(CountAll(0x000000), 0);
    logic.PlotCell(10, 10, 0x000000);
    Render();
    EXPECT_EQ(Pixel(centre.x - 4, centre.y + 4), 0x000000u);
    // A disc of diameter 20 has about 314 pixels, so an outline alone would not reach 250.
    EXPECT_GT(CountAll(0x000000), 250);  // the whole disc, rim and fill
    EXPECT_EQ(
        Count(0x000000, [&](int x, int y) { return std::hypot(x - centre.x, y - centre.y) > 11; }),
        0);
}

TEST_F(BoardPicture, IdleMarkerFollowsThePointerOnlyWhileItIsOnTheBoard) {
    const BoardPoint p{217, 333};
    Hover(p);
    Render();
    ExpectCross(p);
    EXPECT_TRUE(LabelShows(p, CellLabel(p, logic.mapping()), kPlainLabelColour));
    EXPECT_EQ(CountAll(kMarkerCrossColour), 9);

    PointerOffBoard();
    Render();
    EXPECT_EQ(CountAll(kMarkerCrossColour), 0);
    EXPECT_EQ(CountAll(kPlainLabelColour), 0);
}

TEST_F(BoardPicture, AfterAResetTheMarkerSitsOnTheResetPoint) {
    Hover({300, 300});
    // The pointer itself stays at (300, 300), yet the marker has to appear at the reset point: its
    // position comes from the logic, not from the pointer.
    logic.RightButtonPressed();
    Render();
    const BoardPoint reset{24, 24};
    ExpectCross(reset);
    EXPECT_EQ(CellLabel(reset, logic.mapping()), L"(0,23) ");
    EXPECT_TRUE(LabelShows(reset, L"(0,23) ", kPlainLabelColour));
}

TEST_F(BoardPicture, MarkerOnTheTopEdgeShowsTheLowerHalfOfItsCross) {
    Hover({250, 0});
    Render();
    for (int d = 0; d <= 2; ++d) {
        EXPECT_EQ(Pixel(250 + d, d), kMarkerCrossColour);
        EXPECT_EQ(Pixel(250 - d, d), kMarkerCrossColour);
    }
    // Of the 9 pixels of a cross, the two rows above the centre, with two pixels each, fall off
    // the board.
    EXPECT_EQ(CountAll(kMarkerCrossColour), 5);
}

TEST(BoardLabels, NameTheNearestCellAndTheRadiusInCells) {
    const BoardMapping m;
    EXPECT_EQ(CellLabel({24, 24}, m), L"(0,23) ");
    EXPECT_EQ(CellLabel({499, 0}, m), L"(24,24) ");
    struct Case {
        BoardPoint centre, through;
        float radius;
        const wchar_t* label;
    };
    // The radius is rounded twice, first to whole pixels and then to cells of 20 pixels. 30 / 20 =
    // 1.5 gives 2, 29 / 20 = 1.45 gives 1, 14 / 20 = 0.7 gives 1 and 5 / 20 = 0.25 gives 0.
    for (const Case& c : {Case{{100, 100}, {130, 100}, 30.0f, L"R: 2 "},
                          Case{{100, 100}, {129, 100}, 29.0f, L"R: 1 "},
                          Case{{100, 100}, {100, 129}, 29.0f, L"R: 1 "},
                          Case{{100, 100}, {110, 110}, 14.0f, L"R: 1 "},  // 14.14 rounds to 14
                          Case{{100, 100}, {95, 100}, 5.0f, L"R: 0 "}}) {
        EXPECT_EQ(CircleRadius(c.centre, c.through), c.radius);
        EXPECT_EQ(RadiusLabel(c.radius, m), c.label);
    }
}

struct RadiusCase {
    BoardPoint through;
    const wchar_t* label;
    const wchar_t* other;
};

class RadiusLabelPicture : public BoardPicture, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(RadiusLabelPicture, ShowsTheRadiusInCellsAtTheMiddleOfTheRadius) {
    // Dragged straight down, so the radius label clears the two point labels.
    const BoardPoint centre{100, 100};
    Drag(kCircleAlgorithm, centre, GetParam().through);
    Render();
    // Integer division: dragging to y = 130 puts the middle at 115, and dragging to 129 puts it at
    // 114.
    const BoardPoint middle{100, (100 + GetParam().through.y) / 2};
    EXPECT_TRUE(LabelShows(middle, GetParam().label, kStartLabelColour));
    // Shows that the comparison can tell the two labels apart; a single pixel of radius separates
    // the two cases.
    EXPECT_FALSE(LabelShows(middle, GetParam().other, kStartLabelColour));
}

INSTANTIATE_TEST_SUITE_P(Radii, RadiusLabelPicture,
                         ::testing::Values(RadiusCase{{100, 130}, L"R: 2 ", L"R: 1 "},
                                           RadiusCase{{100, 129}, L"R: 1 ", L"R: 2 "}));

struct ShapeCase {
    const char* name;
    int algorithm;
    BoardPoint from, to;
};

std::string ShapeName(const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; }

// Returns the distance function and sets `length` to the approximate number of pixels in the
// figure. The points are captured by copy, so the function may outlive the arguments. An algorithm
// that is neither line nor circle is measured as an ellipse.
Distance FigureDistance(int algorithm, BoardPoint from, BoardPoint to, double& length) {
    if (algorithm == kLineAlgorithm) {
        length = std::hypot(to.x - from.x, to.y - from.y);
        return [=](double x, double y) { return SegmentDistance(x, y, from, to); };
    }
    if (algorithm == kCircleAlgorithm) {
        const double r = CircleRadius(from, to);
        // The circle is drawn together with its radius, so both count, and the distance is the
        // smaller of the two. A radius of 107 gives about 672 + 107 = 779.
        length = 2 * 3.14159 * r + r;
        return [=](double x, double y) {
            return std::min(std::abs(std::hypot(x - from.x, y - from.y) - r),
                            SegmentDistance(x, y, from, to));
        };
    }
    const double a = std::abs(to.x - from.x) / 2.0, b = std::abs(to.y - from.y) / 2.0;
    // Ramanujan's approximation of an ellipse's perimeter. Half axes of 148.5 and 92.5 give about
    // 767.
    length = 3.14159 * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    return [=](double x, double y) { return EllipseDistance(x, y, from, to); };
}

class RubberBand : public BoardPicture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RubberBand, IsTheDottedFigureOfTheShapeKindWithBothPointsMarked) {
    const ShapeCase shape = GetParam();
    Drag(shape.algorithm, shape.from, shape.to);
    ASSERT_EQ(logic.state(), BoardState::Picking);
    Render();
    double length = 0;
    const Distance distance = FigureDistance(shape.algorithm, shape.from, shape.to, length);
    ExpectFigure(kRubberBandColour, distance, length, 0.3);
    // Dotted: well under the whole figure.
    EXPECT_LT(CountAll(kRubberBandColour), 0.8 * length);
    // The figure colour belongs to the running state and must not appear while the button is down.
    EXPECT_EQ(CountAll(kFigureColour), 0);
    ExpectCross(shape.from);
    ExpectCross(shape.to);
    EXPECT_TRUE(LabelShows(shape.from, CellLabel(shape.from, logic.mapping()), kStartLabelColour));
    EXPECT_TRUE(LabelShows(shape.to, CellLabel(shape.to, logic.mapping()), kPlainLabelColour));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RubberBand,
    ::testing::Values(ShapeCase{"Line", kLineAlgorithm, {103, 311}, {392, 147}},
                      ShapeCase{"Circle", kCircleAlgorithm, {250, 260}, {250, 367}},
                      ShapeCase{"Ellipse", kEllipseAlgorithm, {91, 120}, {388, 305}}),
    ShapeName);

class IdealFigure : public BoardPicture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(IdealFigure, RunningShowsTheDrawersFigureInTheFigureColour) {
    const ShapeCase shape = GetParam();
    Pick(shape.algorithm, shape.from, shape.to);
    ASSERT_EQ(logic.state(), BoardState::Running);
    Render();
    const BoardPoint first = logic.mapping().FigurePixel(logic.Run().Start());
    const BoardPoint second = logic.mapping().FigurePixel(logic.Run().End());
    double length = 0;
    ExpectFigure(kFigureColour, FigureDistance(shape.algorithm, first, second, length), length,
                 0.7);
    if (shape.algorithm == kLineAlgorithm) {
        // The line as dragged stays, dotted, under the solid one; the points stay as dragged.
        ExpectFigure(kRubberBandColour,
                     FigureDistance(kLineAlgorithm, shape.from, shape.to, length), length, 0.2);
        EXPECT_EQ(logic.startPoint(), shape.from);
        EXPECT_EQ(logic.endPoint(), shape.to);
    } else {
        EXPECT_EQ(CountAll(kRubberBandColour), 0);
        // The points move onto grid intersections, the drawer's rounded points.
        EXPECT_EQ(logic.startPoint(), first);
        EXPECT_EQ(logic.endPoint(), second);
        EXPECT_EQ(first.x % 20 + first.y % 20 + second.x % 20 + second.y % 20, 0);
    }
    ExpectCross(logic.startPoint());
    ExpectCross(logic.endPoint());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, IdealFigure,
    ::testing::Values(ShapeCase{"Line", kLineAlgorithm, {103, 311}, {392, 147}},
                      ShapeCase{"Circle", kCircleAlgorithm, {247, 262}, {251, 369}},
                      ShapeCase{"Ellipse", kEllipseAlgorithm, {91, 127}, {388, 305}}),
    ShapeName);

TEST_F(BoardPicture, RunningMarksThePointerOnlyWhileItIsOnTheBoard) {
    Pick(kLineAlgorithm, {100, 100}, {300, 300});
    Hover({150, 400});
    Render();
    // Three crosses of 9 pixels: the two ends of the line and the pointer. With the pointer off
    // the board, 18 remain.
    EXPECT_EQ(CountAll(kMarkerCrossColour), 27);
    ExpectCross({150, 400});
    PointerOffBoard();
    Render();
    EXPECT_EQ(CountAll(kMarkerCrossColour), 18);
}

TEST_F(BoardPicture, DrawingOnlyReadsTheRunThatBegan) {
    Pick(kCircleAlgorithm, {200, 200}, {200, 260});
    EXPECT_EQ(logic.state(), BoardState::Running);
    view.calls.clear();
    Render();
    Render();
    EXPECT_TRUE(view.calls.empty()) << "a drawing asks nothing of the window";
    EXPECT_EQ(logic.state(), BoardState::Running);
}

TEST_F(BoardPicture, PaintBackgroundErasesWithWhiteAndPaintsSwatchAndBoard) {
    HWND swatch = CreateWindowExW(0, L"Static", L"", WS_CHILD, 540, 20, 30, 12, window,
                                  reinterpret_cast<HMENU>(IDC_COLOUR_SWATCH),
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(swatch, nullptr) << "error " << GetLastError();
    const RECT all{0, 0, kCanvasWidth, kCanvasHeight};
    // Covers the target with a colour that is not expected anywhere, so white afterwards proves
    // that the background was really erased.
    gdi::Brush dirt(CreateSolidBrush(0x123456));
    FillRect(target.get(), &all, dirt.get());
    logic.PlotCell(2, 2, 0x0000FF);

    // Nonzero is the answer to WM_ERASEBKGND that says the background has been erased.
    EXPECT_EQ(renderer.PaintBackground(window, target.get(), logic), 1);
    GdiFlush();
    const COLORREF swatchColour = logic.currentDrawer().color;
    EXPECT_EQ(GetPixel(target.get(), 540, 20), swatchColour);
    // The swatch starts at (540, 20) and is 30 by 12, so (569, 31) is its last pixel and (570, 31)
    // lies just outside.
    EXPECT_EQ(GetPixel(target.get(), 569, 31), swatchColour);
    EXPECT_EQ(GetPixel(target.get(), 570, 31), kWhite);
    EXPECT_EQ(GetPixel(target.get(), 5, 5), kWhite);
    EXPECT_EQ(GetPixel(target.get(), all.right - 1, all.bottom - 1), kWhite);
    const BoardPoint cell{logic.mapping().CellPixelX(2), logic.mapping().CellPixelY(2)};
    EXPECT_EQ(GetPixel(target.get(), kLeft + cell.x, kTop + cell.y), 0x0000FFu);
}

struct PictureStep {
    const char* what;
    std::function<void()> change;
    bool changesThePicture = true;  // so that a step that failed to happen shows
};

// The renderer keeps grid and cells in a base layer and restores only what the last
// overlays covered. Picture after picture, its pixels must be those of a brand-new
// renderer drawing the same state for the first time, which draws everything afresh.
class RetainedPicture : public BoardPicture {
protected:
    std::vector<PictureStep> Steps();

    using Pixels = std::vector<std::uint32_t>;

    static Pixels Copy(const std::uint32_t* pixels) {
        return Pixels(pixels, pixels + kBoardPixels * kBoardPixels);
    }
    Pixels Afresh() {
        BoardRenderer fresh;
        fresh.CreateBoardBuffers(ScreenBoard{kLeft, kTop, kDefaultDpi});
        fresh.CreateLabelFont();
        RenderWith(fresh);
        return Copy(fresh.Pixels());
    }
    // Draws the present state with the long-lived renderer, then afresh.
    ::testing::AssertionResult SameAsAfresh() {
        Render();
        kept = Copy(renderer.Pixels());
        const Pixels fresh = Afresh();
        int differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != fresh[i] && differing++ == 0) first = i;
        if (differing == 0) return ::testing::AssertionSuccess();
        const int x = static_cast<int>(first % kBoardPixels);
        const int y = kBoardPixels - 1 - static_cast<int>(first / kBoardPixels);
        return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << x
                                             << ", " << y << "): " << std::hex << kept[first]
                                             << " instead of " << fresh[first];
    }
    Pixels kept;  // the last picture the long-lived renderer drew

    // Cells side by side or one above the other get different colours, since a step in x adds 7
    // and a step in y adds 3, modulo 11. A patch restored from the wrong cell would therefore
    // show.
    void LightEveryCell(COLORREF base) {
        for (int y = 0; y < kGridCells; ++y)
            for (int x = 0; x < kGridCells; ++x)
                logic.PlotCell(x, y, base + 0x010203 * ((x * 7 + y * 3) % 11));
    }
};


// Pictures of every state and overlay, one after another on the same renderer.
std::vector<PictureStep> RetainedPicture::Steps() {
    return {
        {"empty board, pointer off it", [] {}},
        {"the same again", [] {}, false},
        {"Idle, pointer on the board", [this] { Hover({217, 333}); }},
        {"Idle, pointer moved a little", [this] { Hover({223, 338}); }},
        {"Idle, marker on the top edge", [this] { Hover({250, 0}); }},
        {"Idle, marker in the bottom right corner", [this] { Hover({499, 499}); }},
        {"Idle, marker on the left edge", [this] { Hover({0, 250}); }},
        {"Idle, pointer off the board", [this] { PointerOffBoard(); }},
        {"cells in the corners and on the edges",
         [this] {
             for (BoardPoint c : {BoardPoint{0, 0}, BoardPoint{24, 0}, BoardPoint{0, 24},
                                  BoardPoint{24, 24}, BoardPoint{12, 24}, BoardPoint{24, 12},
                                  BoardPoint{0, 12}, BoardPoint{12, 0}})
                 logic.PlotCell(c.x, c.y, 0x2040E0 + 0x1000 * c.x);
         }},
        {"a black cell among them", [this] { logic.PlotCell(10, 10, 0x000000); }},
        {"the black cell turns green, pointer on it",
         [this] {
             logic.PlotCell(10, 10, 0x00FF00);
             Hover({logic.mapping().CellPixelX(10), logic.mapping().CellPixelY(10)});
         }},
        {"every cell lit", [this] { LightEveryCell(0x00309CEE); }},
        {"every cell lit, one colour changed", [this] { logic.PlotCell(7, 16, 0x123456); }},
        {"every cell lit, pointer moved", [this] { Hover({31, 478}); }},
        {"reset: the marker on the reset point", [this] { logic.RightButtonPressed(); }},
        {"Picking a line", [this] { Drag(kLineAlgorithm, {103, 311}, {392, 147}); }},
        {"Picking a line, its end moved",
         [this] { logic.PointerMoved(kLeftButton, kLeft + 380, kTop + 160); }},
        {"Picking a circle", [this] { Drag(kCircleAlgorithm, {250, 260}, {250, 367}); }},
        {"Picking a circle, its end moved",
         [this] { logic.PointerMoved(kLeftButton, kLeft + 262, kTop + 371); }},
        {"Picking a circle larger than the board",
         [this] { logic.PointerMoved(kLeftButton, kLeft + 490, kTop + 495); }},
        {"Picking a circle, back to a small one",
         [this] { logic.PointerMoved(kLeftButton, kLeft + 255, kTop + 270); }},
        {"Picking an ellipse", [this] { Drag(kEllipseAlgorithm, {91, 120}, {388, 305}); }},
        {"Picking an ellipse dragged up and left",
         [this] { Drag(kEllipseAlgorithm, {400, 420}, {12, 3}); }},
        {"Running a line", [this] { Pick(kLineAlgorithm, {103, 311}, {392, 147}); }},
        {"Running a line, three steps",
         [this] {
             for (int i = 0; i < 3; ++i) logic.NextStepCommand();
         }},
        {"Running a line, pointer on the board", [this] { Hover({150, 400}); }},
        {"Running a line, pointer moved", [this] { Hover({163, 404}); }},
        {"Running a line, to the end", [this] { logic.FastForwardCommand(); }},
        {"Running a line, pointer off the board", [this] { PointerOffBoard(); }},
        {"Running a circle", [this] { Pick(kCircleAlgorithm, {247, 262}, {251, 369}); }},
        {"Running a circle, in a new colour, to the end",
         [this] {
             logic.currentDrawer().SetColor(0xA03070);
             logic.FastForwardCommand();
             Hover({480, 20});
         }},
        {"Running an ellipse", [this] { Pick(kEllipseAlgorithm, {91, 127}, {388, 305}); }},
        {"Running an ellipse, every cell lit",
         [this] {
             LightEveryCell(0x0050A020);
             Hover({300, 200});
         }},
        {"Running an ellipse over the corner cells",
         [this] { Pick(kEllipseAlgorithm, {0, 0}, {499, 499}); }},
        {"Running an ellipse to the end", [this] { logic.FastForwardCommand(); }},
        {"cleared, pointer on the board",
         [this] {
             logic.ClearCommand();
             Hover({330, 120});
         }},
    };
}

TEST_F(RetainedPicture, EveryPictureInASequenceIsTheOneDrawnAfresh) {
    for (const PictureStep& step : Steps()) {
        const Pixels before = kept;
        step.change();
        ASSERT_TRUE(SameAsAfresh()) << step.what;
        if (step.changesThePicture) {
            EXPECT_NE(kept, before) << step.what;
        }
    }
}

// FNV-1a, 64 bits, over the pixels of every picture in turn.
std::uint64_t Digest(std::uint64_t digest, const std::uint32_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        for (int byte = 0; byte < 4; ++byte) {
            digest ^= (pixels[i] >> (8 * byte)) & 0xFF;
            digest *= 0x100000001B3ull;
        }
    }
    return digest;
}

// At 96 DPI the board is drawn exactly as it always was: the pictures of the whole
// sequence, pixel for pixel, come to the digest they had before the board learnt to scale.
TEST_F(RetainedPicture, At96DpiEveryPictureIsTheOneItAlwaysWas) {
    std::uint64_t digest = 0xCBF29CE484222325ull;
    for (const PictureStep& step : Steps()) {
        step.change();
        Render();
        digest = Digest(digest, renderer.Pixels(), kBoardPixels * kBoardPixels);
    }
    EXPECT_EQ(digest, 0x739A06AFEA196D5Cull) << std::hex << digest;
}

// GDI objects that exist process-wide, where the system counts them (Wine answers 0).
DWORD SystemGdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// Where the system keeps no count, the handle table tells: a new object gets a free slot,
// and only when none is free one above every slot in use. The highest slot of a burst of
// new objects therefore stays put, unless objects left behind have used up the free
// slots and pushed it up by the thousands. (Wine's handles carry the slot in the low word.)
unsigned HighestSlotOfNewObjects() {
    // Holding on to all the pens makes each one take a slot of its own; they are released together
    // on return.
    std::vector<gdi::Pen> burst;
    unsigned highest = 0;
    for (int i = 0; i < 256; ++i) {
        burst.emplace_back(CreatePen(PS_SOLID, 1, 0));
        highest = std::max(
            highest, static_cast<unsigned>(LOWORD(reinterpret_cast<UINT_PTR>(burst.back().get()))));
    }
    return highest;
}

TEST_F(BoardPicture, ThousandsOfRenderingsLeaveNoGdiObjectBehind) {
    Hover({200, 200});
    Render();  // the one-time grid layer
    const long live = gdi::LiveObjects();
    const DWORD system = SystemGdiObjects();
    const unsigned highestSlot = HighestSlotOfNewObjects();
    for (int round = 0; round < 500; ++round) {
        logic.ResetBoard();
        Hover({200 + round % 50, 210});
        Render();                             // Idle with the marker
        renderer.RedrawBoard(window, logic);  // through the window's DC and a clip region
        Drag(kCircleAlgorithm, {100, 100}, {150, 170});
        Render();  // Picking with a circle
        logic.LeftButtonReleased(kLeft + 150, kTop + 170);
        Render();  // Running
        logic.FastForwardCommand();
        for (int i = 0; i < 4; ++i) Render();  // Running with lit cells
        Pick(kEllipseAlgorithm, {50, 60}, {300, 200});
        Render();
        EXPECT_EQ(renderer.PaintBackground(window, target.get(), logic), 1);
        ASSERT_EQ(gdi::LiveObjects(), live) << "round " << round;
    }
    EXPECT_EQ(SystemGdiObjects(), system);
    if (system == 0) {
        EXPECT_LT(HighestSlotOfNewObjects(), highestSlot + 1000);
    }
}

// The board at other resolutions: the grid, the cells and the overlays at 25 cells of
// MulDiv(20, dpi, 96) pixels, drawn from the logic's 500 x 500 board pixels, and every
// picture of a sequence the one a new renderer draws afresh (the restored boxes grow
// with the pens and labels).
class ScaledBoard : public ::testing::TestWithParam<int> {
protected:
    // The board of 192 DPI, 1000 pixels, and the pointer's places off it fit the screen.
    static constexpr int kLeft = 10;
    static constexpr int kTop = 10;
    static constexpr BoardPoint kOffTheBoard{520, 10};

    void SetUp() override {
        window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1200, 1200, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        logic.Initialise(kLeft, kTop);
        renderer.CreateBoardBuffers(screen);
        renderer.CreateLabelFont();
        PointerAt(kOffTheBoard);
    }
    void TearDown() override {
        renderer.DestroyBoardBuffers();
        DestroyWindow(window);
    }
    // The pointer over the screen pixel that shows board pixel p.
    void PointerAt(BoardPoint p) {
        pointer = {kLeft + screen.ToScreen(p.x), kTop + screen.ToScreen(p.y)};
        ClientToScreen(window, &pointer);
        test::PlacePointer(pointer.x, pointer.y);
    }
    void Hover(BoardPoint p) {
        PointerAt(p);
        logic.PointerMoved(PointerKeys(), kLeft + p.x, kTop + p.y);
    }
    std::vector<std::uint32_t> Render(BoardRenderer& r) {
        test::DrawWithPointerAt(pointer, [&] {
            r.RenderBoard(window, target.get(), logic);
            GdiFlush();
        });
        return {r.Pixels(), r.Pixels() + screen.Size() * screen.Size()};
    }
    COLORREF Pixel(int x, int y) {
        const std::uint32_t v = renderer.Pixels()[(screen.Size() - 1 - y) * screen.Size() + x];
        return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    }

    const ScreenBoard screen{kLeft, kTop, GetParam()};
    HWND window = nullptr;
    POINT pointer{};
    RecordingView view;
    MainWindowLogic logic{view};
    BoardRenderer renderer;
    Canvas target{kLeft + 1000 + 10, kTop + 1000 + 10};
};

TEST_P(ScaledBoard, GridLinesLieOnEveryCellAndCellsAreDiscsOfOneCell) {
    const int cell = screen.Cell();
    EXPECT_EQ(screen.Size(), 25 * MulDiv(20, GetParam(), 96));
    logic.PlotCell(5, 7, 0x2040E0);
    Render(renderer);
    std::vector<int> rows;
    for (int y = 0; y < screen.Size(); ++y) {
        int grey = 0;
        for (int x = 0; x < screen.Size(); ++x) grey += Pixel(x, y) == kGridLineColour;
        if (grey > screen.Size() / 5) rows.push_back(y);
    }
    std::vector<int> expected;
    for (int i = 1; i < 25; ++i) expected.push_back(i * cell);
    EXPECT_EQ(rows, expected);
    // Cell (5, 7): centred on its grid intersection, one cell across, ringed in black.
    const int cx = 6 * cell, cy = 17 * cell;
    EXPECT_EQ(Pixel(cx - cell / 4, cy + cell / 4), 0x2040E0u);
    EXPECT_EQ(Pixel(cx - cell / 2 + screen.Scaled(1) / 2, cy), 0x000000u);
    EXPECT_NE(Pixel(cx - cell / 2 - 1, cy), 0x2040E0u);
    EXPECT_NE(Pixel(cx, cy + cell / 2 + 1), 0x2040E0u);
}

TEST_P(ScaledBoard, EveryPictureInASequenceIsTheOneDrawnAfresh) {
    const std::vector<std::function<void()>> steps = {
        [] {},
        [this] { Hover({217, 333}); },
        [this] { Hover({250, 0}); },
        [this] { Hover({499, 499}); },
        [this] {
            logic.SelectAlgorithm(1);
            logic.LeftButtonPressed(kLeft + 103, kTop + 311);
            logic.PointerMoved(kLeftButton, kLeft + 392, kTop + 147);
        },
        [this] {
            logic.SelectAlgorithm(3);
            logic.LeftButtonPressed(kLeft + 250, kTop + 260);
            logic.PointerMoved(kLeftButton, kLeft + 262, kTop + 371);
        },
        [this] { logic.LeftButtonReleased(kLeft + 262, kTop + 371); },
        [this] { logic.FastForwardCommand(); },
        [this] { Hover({300, 200}); },
        [this] {
            logic.SelectAlgorithm(4);
            logic.LeftButtonPressed(kLeft + 91, kTop + 127);
            logic.LeftButtonReleased(kLeft + 388, kTop + 305);
        },
        [this] { logic.FastForwardCommand(); },
        [this] { logic.ClearCommand(); },
    };
    int step = 0;
    for (const auto& change : steps) {
        change();
        const std::vector<std::uint32_t> kept = Render(renderer);
        BoardRenderer fresh;
        fresh.CreateBoardBuffers(screen);
        fresh.CreateLabelFont();
        EXPECT_TRUE(kept == Render(fresh)) << "step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, ScaledBoard, ::testing::Values(120, 144, 192),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(BoardBuffers, AreReleasedWithTheirDeviceContexts) {
    const long live = gdi::LiveObjects();
    {
        BoardRenderer renderer;
        renderer.CreateBoardBuffers(ScreenBoard{});
        renderer.CreateLabelFont();
        const HDC dc = renderer.BoardDC();
        EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
        const HGDIOBJ buffer = GetCurrentObject(dc, OBJ_BITMAP);
        EXPECT_EQ(GetObjectType(buffer), static_cast<DWORD>(OBJ_BITMAP));
        EXPECT_EQ(gdi::LiveObjects(), live + 7);  // three DCs, three bitmaps, the font

        renderer.DestroyBoardBuffers();
        EXPECT_EQ(GetObjectType(dc), 0u);
        EXPECT_EQ(GetObjectType(buffer), 0u);
        EXPECT_EQ(gdi::LiveObjects(), live + 1);  // the font lives with the renderer
        EXPECT_EQ(renderer.BoardDC(), nullptr);
    }
    EXPECT_EQ(gdi::LiveObjects(), live);
}

}  // namespace
}  // namespace gridwell
