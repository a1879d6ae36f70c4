// Times one board rendering in three typical pictures, each against one plain 500 x 500
// BitBlt measured in the same run, under the same conditions. On the board every
// pointer move redraws, so every rendering here follows a pointer move (not timed), and
// so does every yardstick copy: the two take turns, and the medians are compared.
// Google Benchmark is not available to the Windows build, so this is a small timer of
// our own on QueryPerformanceCounter.
//
// Prints one line per picture, then "figure NAME RATIO" lines for tools/run-benchmarks.sh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/Seconds.h"
#include "win32/BoardRenderer.h"
#include "win32/framework/Gdi.h"
#include "tests/support/RecordingView.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"

namespace gridwell {
namespace {

constexpr int kBoardLeft = 10;
constexpr int kBoardTop = 30;
constexpr unsigned kLeftButton = PointerKeys::Left;

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Timing {
    double drawing;    // microseconds, median
    double yardstick;  // the plain copy, likewise
};

using Step = std::function<void()>;

// For about half a second, `drawing` and `yardstick` take turns, each after an untimed
// `prepare(i)` with a new i.
Timing Compare(const std::function<void(int)>& prepare, const Step& drawing,
               const Step& yardstick) {
    const auto timed = [](const Step& step) {
        const double start = Seconds();
        step();
        return 1e6 * (Seconds() - start);
    };
    prepare(0);
    drawing();  // warm-up
    std::vector<double> drawings, yardsticks;
    int i = 0;
    for (const double end = Seconds() + 0.5; Seconds() < end;) {
        prepare(++i);
        yardsticks.push_back(timed(yardstick));
        prepare(++i);
        drawings.push_back(timed(drawing));
    }
    return {Median(drawings), Median(yardsticks)};
}

// Hands on whatever the pointer moves made Wine queue, as a message loop would.
void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

void Print(const char* picture, const Timing& t) {
    std::printf("%-34s %8.1f us, BitBlt %6.1f us: %5.2f x\n", picture, t.drawing, t.yardstick,
                t.drawing / t.yardstick);
}

int Run() {
    HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 100, 100, 600, 600, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    RecordingView view;
    MainWindowLogic logic(view);
    logic.Initialise(kBoardLeft, kBoardTop);
    BoardRenderer renderer;
    renderer.CreateBoardBuffers(ScreenBoard{kBoardLeft, kBoardTop, kDefaultDpi});
    renderer.CreateLabelFont();

    // Stands in for the window: a bitmap of the board buffer's format with room for the board.
    gdi::MemoryDC targetDC(renderer.BoardDC());
    gdi::Bitmap targetBitmap(CreateCompatibleBitmap(renderer.BoardDC(), kBoardLeft + kBoardPixels,
                                                    kBoardTop + kBoardPixels));
    gdi::Selection targetKeep(targetDC.get(), targetBitmap.get());
    HDC target = targetDC.get();

    const Step render = [&] {
        renderer.RenderBoard(window, target, logic);
        GdiFlush();
    };
    const Step plainBlit = [&] {
        BitBlt(target, kBoardLeft, kBoardTop, kBoardPixels, kBoardPixels, renderer.BoardDC(), 0, 0,
               SRCCOPY);
        GdiFlush();
    };
    // The pointer goes to board pixel (x, y) and the window hears of it.
    const auto movePointer = [&](unsigned keys, int x, int y) {  // keys: PointerKeys flags
        POINT screen{kBoardLeft + x, kBoardTop + y};
        ClientToScreen(window, &screen);
        SetCursorPos(screen.x, screen.y);
        PumpMessages();
        logic.PointerMoved(PointerKeys(keys), kBoardLeft + x, kBoardTop + y);
    };
    const auto alongARow = [&](int i) { movePointer(0, 200 + i % 80, 260); };

    // Idle, the marker following the pointer to and fro along a row of cells.
    const Timing idle = Compare(alongARow, render, plainBlit);
    // The same picture again and again with the pointer at rest: Wine then asks the X
    // server where the pointer is on every drawing.
    movePointer(0, 240, 260);
    Sleep(200);
    const Timing resting = Compare([](int) {}, render, plainBlit);

    // Picking with a circle, its end dragged along a row: radii from 120 to 143.
    logic.SelectAlgorithm(3);
    logic.LeftButtonPressed(kBoardLeft + 250, kBoardTop + 250);
    const Timing picking =
        Compare([&](int i) { movePointer(kLeftButton, 250 + i % 80, 370); }, render, plainBlit);
    logic.LeftButtonReleased(kBoardLeft + 250, kBoardTop + 370);

    // Running a line with every cell lit, the pointer marker moving along a row.
    logic.SelectAlgorithm(0);
    logic.LeftButtonPressed(kBoardLeft + 30, kBoardTop + 470);
    logic.LeftButtonReleased(kBoardLeft + 470, kBoardTop + 30);
    render();  // starts the run
    for (int y = 0; y < kGridCells; ++y)
        for (int x = 0; x < kGridCells; ++x)
            logic.PlotCell(x, y, 0x00309CEE + 0x010101 * ((x + y) % 8));
    const Timing running = Compare(alongARow, render, plainBlit);

    std::printf("one drawing after a pointer move, against one 500x500 BitBlt after one:\n");
    Print("Idle with the marker", idle);
    Print("Picking with a circle", picking);
    Print("Running with 625 cells lit", running);
    std::printf("with the pointer at rest:\n");
    Print("Idle with the marker", resting);
    std::printf("figure idle_redraw_vs_bitblt %.3f\n", idle.drawing / idle.yardstick);
    std::printf("figure picking_circle_vs_bitblt %.3f\n", picking.drawing / picking.yardstick);
    std::printf("figure running_625_vs_bitblt %.3f\n", running.drawing / running.yardstick);

    renderer.DestroyBoardBuffers();
    DestroyWindow(window);
    return 0;
}

}  // namespace
}  // namespace gridwell

int main() { return gridwell::Run(); }
