// Times one board rendering in three typical pictures, each against one plain 500 x 500
// BitBlt measured in the same run. Google Benchmark is not available to the Windows
// build, so this is a small timer of our own on QueryPerformanceCounter.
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

// Mean time of one call in microseconds, over enough calls to fill about half a second.
double MicrosecondsPerCall(const std::function<void()>& call) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    call();  // warm-up
    long long calls = 0;
    QueryPerformanceCounter(&start);
    do {
        for (int i = 0; i < 10; ++i) call();
        calls += 10;
        QueryPerformanceCounter(&now);
    } while (now.QuadPart - start.QuadPart < frequency.QuadPart / 2);
    return 1e6 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart) / static_cast<double>(calls);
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

    const auto render = [&] { renderer.RenderBoard(window, target, logic); };
    const double blit = MicrosecondsPerCall([&] {
        BitBlt(target, kBoardLeft, kBoardTop, kBoardPixels, kBoardPixels, renderer.BoardDC(), 0, 0,
               SRCCOPY);
        GdiFlush();
    });

    // Idle with the pointer, and so the marker, on the board.
    POINT pointer{kBoardLeft + 240, kBoardTop + 260};
    ClientToScreen(window, &pointer);
    SetCursorPos(pointer.x, pointer.y);
    logic.PointerMoved(0, kBoardLeft + 240, kBoardTop + 260);
    const double idle = MicrosecondsPerCall(render);

    // Picking with a circle.
    logic.SelectAlgorithm(3);
    logic.LeftButtonPressed(kBoardLeft + 250, kBoardTop + 250);
    logic.PointerMoved(kLeftButton, kBoardLeft + 250, kBoardTop + 370);
    const double picking = MicrosecondsPerCall(render);

    // Running a line with every cell lit.
    logic.SelectAlgorithm(0);
    logic.LeftButtonPressed(kBoardLeft + 30, kBoardTop + 470);
    logic.LeftButtonReleased(kBoardLeft + 470, kBoardTop + 30);
    render();  // starts the run
    for (int y = 0; y < kGridCells; ++y)
        for (int x = 0; x < kGridCells; ++x)
            logic.PlotCell(x, y, 0x00309CEE + 0x010101 * ((x + y) % 8));
    const double running = MicrosecondsPerCall(render);

    std::printf("plain 500x500 BitBlt            %9.1f us\n", blit);
    std::printf("Idle with the marker            %9.1f us  %6.1f x BitBlt\n", idle, idle / blit);
    std::printf("Picking with a circle           %9.1f us  %6.1f x BitBlt\n", picking,
                picking / blit);
    std::printf("Running with 625 cells lit      %9.1f us  %6.1f x BitBlt\n", running,
                running / blit);

    renderer.DestroyBoardBuffers();
    DestroyWindow(window);
    return 0;
}

}  // namespace
}  // namespace gridwell

int main() { return gridwell::Run(); }
