// Times one board rendering in three typical pictures, each against one plain 500 x 500
// BitBlt measured in the same run. Every rendering follows a pointer move, as on the
// board, where each move redraws; the move itself is not timed. Google Benchmark is not
// available to the Windows build, so this is a small timer of our own on
// QueryPerformanceCounter.
//
// Prints one line per picture, then "figure NAME RATIO" lines for tools/run-benchmarks.sh.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "board/BoardRenderer.h"
#include "framework/Gdi.h"
#include "ui/MainWindowLogic.h"
#include "ui/MainWindowView.h"

namespace gridwell {
namespace {

constexpr int kBoardLeft = 10;
constexpr int kBoardTop = 30;
constexpr unsigned kLeftButton = 0x0001;

class SilentView : public MainWindowView {
public:
    void SetStatusText(const std::wstring&) override {}
    void SetCoordinatesText(const std::wstring&) override {}
    void ResetParameters() override {}
    void AddParameter(const std::wstring&) override {}
    void EnableStepButtons(bool) override {}
    void RedrawBoard() override {}
};

double Seconds() {
    static const double ticksPerSecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    return static_cast<double>(ticks.QuadPart) / ticksPerSecond;
}

// Mean time of one `call` in microseconds, over about half a second of calls, each after
// an untimed `prepare(i)`.
double MicrosecondsPerCall(const std::function<void(int)>& prepare,
                           const std::function<void()>& call) {
    prepare(0);
    call();  // warm-up
    double timed = 0;
    int calls = 0;
    const double end = Seconds() + 0.5;
    while (Seconds() < end) {
        prepare(++calls);
        const double start = Seconds();
        call();
        timed += Seconds() - start;
    }
    return 1e6 * timed / calls;
}

double MicrosecondsPerCall(const std::function<void()>& call) {
    return MicrosecondsPerCall([](int) {}, call);
}

// Hands on whatever the pointer moves made Wine queue, as a message loop would.
void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

int Run() {
    HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 100, 100, 600, 600, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SilentView view;
    MainWindowLogic logic(view);
    logic.Initialise(kBoardLeft, kBoardTop);
    BoardRenderer renderer;
    renderer.CreateBoardBuffers(kBoardPixels, kBoardPixels);
    renderer.CreateLabelFont();

    // Stands in for the window: a bitmap of the board buffer's format with room for the board.
    gdi::MemoryDC targetDC(renderer.BoardDC());
    gdi::Bitmap targetBitmap(CreateCompatibleBitmap(renderer.BoardDC(), kBoardLeft + kBoardPixels,
                                                    kBoardTop + kBoardPixels));
    gdi::Selection targetKeep(targetDC.get(), targetBitmap.get());
    HDC target = targetDC.get();

    const auto render = [&] {
        renderer.RenderBoard(window, target, logic);
        GdiFlush();
    };
    const double blit = MicrosecondsPerCall([&] {
        BitBlt(target, kBoardLeft, kBoardTop, kBoardPixels, kBoardPixels, renderer.BoardDC(), 0, 0,
               SRCCOPY);
        GdiFlush();
    });

    // The pointer goes to board pixel (x, y) and the window hears of it.
    const auto movePointer = [&](unsigned keys, int x, int y) {
        POINT screen{kBoardLeft + x, kBoardTop + y};
        ClientToScreen(window, &screen);
        SetCursorPos(screen.x, screen.y);
        PumpMessages();
        logic.PointerMoved(keys, kBoardLeft + x, kBoardTop + y);
    };

    // Idle, the marker following the pointer to and fro along a row of cells.
    const double idle =
        MicrosecondsPerCall([&](int i) { movePointer(0, 200 + i % 80, 260); }, render);
    // The same picture again and again with the pointer at rest: Wine then asks the X
    // server where the pointer is on every drawing.
    movePointer(0, 240, 260);
    Sleep(200);
    const double resting = MicrosecondsPerCall(render);

    // Picking with a circle of radius 120, its end point wobbling by a pixel.
    logic.SelectAlgorithm(3);
    logic.LeftButtonPressed(kBoardLeft + 250, kBoardTop + 250);
    const double picking =
        MicrosecondsPerCall([&](int i) { movePointer(kLeftButton, 250 + i % 2, 370); }, render);
    logic.LeftButtonReleased(kBoardLeft + 250, kBoardTop + 370);

    // Running a line with every cell lit, the pointer marker moving along a row.
    logic.SelectAlgorithm(0);
    logic.LeftButtonPressed(kBoardLeft + 30, kBoardTop + 470);
    logic.LeftButtonReleased(kBoardLeft + 470, kBoardTop + 30);
    render();  // starts the run
    for (int y = 0; y < kGridCells; ++y)
        for (int x = 0; x < kGridCells; ++x)
            logic.PlotCell(x, y, 0x00309CEE + 0x010101 * ((x + y) % 8));
    const double running =
        MicrosecondsPerCall([&](int i) { movePointer(0, 200 + i % 80, 260); }, render);

    std::printf("plain 500x500 BitBlt                     %9.1f us\n", blit);
    std::printf("Idle with the marker                     %9.1f us  %6.1f x BitBlt\n", idle,
                idle / blit);
    std::printf("  the same with the pointer at rest      %9.1f us  %6.1f x BitBlt\n", resting,
                resting / blit);
    std::printf("Picking with a circle                    %9.1f us  %6.1f x BitBlt\n", picking,
                picking / blit);
    std::printf("Running with 625 cells lit               %9.1f us  %6.1f x BitBlt\n", running,
                running / blit);
    std::printf("figure idle_redraw_vs_bitblt %.3f\n", idle / blit);
    std::printf("figure picking_circle_vs_bitblt %.3f\n", picking / blit);
    std::printf("figure running_625_vs_bitblt %.3f\n", running / blit);

    renderer.DestroyBoardBuffers();
    DestroyWindow(window);
    return 0;
}

}  // namespace
}  // namespace gridwell

int main() { return gridwell::Run(); }
